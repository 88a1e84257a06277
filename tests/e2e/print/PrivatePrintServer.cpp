#include "PrivatePrintServer.h"

#include "PdfTools.h"
#include "RunProgram.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <stdexcept>

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QStringList SystemBinDirectories = {"/usr/sbin", "/sbin", "/usr/local/sbin"};

QString Program(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, SystemBinDirectories);
    return path;
}

void WriteFile(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    file.close();
    file.setPermissions(permissions);
}

// Runs a client program of the print server; raises with its output when it fails.
QString Run(const QString& program, const QStringList& arguments)
{
    return RunProgram(Program(program), arguments);
}

} // namespace

bool PrivatePrintServer::Available()
{
    return !Program("cupsd").isEmpty();
}

PrivatePrintServer::PrivatePrintServer()
{
    if (!Root.isValid())
        throw std::runtime_error("cannot create the print server's directory");
    WriteConfiguration();
    qputenv("CUPS_SERVER", QFile::encodeName(Path("cups.sock")));
    // In the foreground, so that the process id we hold is the server's own.
    Daemon.setProcessChannelMode(QProcess::MergedChannels);
    Daemon.start(Program("cupsd"), {"-f", "-c", Path("etc/cupsd.conf"), "-s", Path("etc/cups-files.conf")});
    if (!Daemon.waitForStarted(10000))
        throw std::runtime_error("cupsd did not start: " + Daemon.errorString().toStdString());
    WaitUntilRunning();
}

PrivatePrintServer::~PrivatePrintServer()
{
    const qint64 id = Daemon.processId();
    if (id > 0) {
        ::kill(static_cast<pid_t>(id), SIGTERM);
        if (!Daemon.waitForFinished(10000))
            ::kill(static_cast<pid_t>(id), SIGKILL);
        Daemon.waitForFinished(5000);
    }
}

void PrivatePrintServer::WriteConfiguration() const
{
    QDir root(Root.path());
    for (const char* directory :
         {"etc", "bin", "bin/backend", "spool", "tmp", "cache", "state", "log", "kept"})
        root.mkpath(directory);
    // The server's own programs come from the installation; only the backend is ours.
    for (const char* directory : {"daemon", "filter", "cgi-bin", "notifier", "monitor"})
        QFile::link(QString("/usr/lib/cups/") + directory, Path(QString("bin/") + directory));

    WriteFile(Path("etc/cupsd.conf"),
              "Listen " + Path("cups.sock") +
                  "\n"
                  "WebInterface No\nBrowsing No\nLogLevel info\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
              QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(Path("etc/cups-files.conf"),
              "ServerRoot " + Path("etc") + "\nServerBin " + Path("bin") +
                  "\nDataDir /usr/share/cups\nRequestRoot " + Path("spool") + "\nTempDir " + Path("tmp") +
                  "\nCacheDir " + Path("cache") + "\nStateDir " + Path("state") + "\nAccessLog " +
                  Path("log/access_log") + "\nErrorLog " + Path("log/error_log") + "\nPageLog " +
                  Path("log/page_log") + "\nPrintcap " + Path("printcap") +
                  "\nSystemGroup root\nFileDevice No\n",
              QFile::ReadOwner | QFile::WriteOwner);
    // Without arguments the server asks what the backend offers; with them it hands over one
    // job: id, user, title, copies, options and the document (or standard input). The
    // document is renamed into place only when complete.
    WriteFile(Path("bin/backend/keep"),
              "#!/bin/sh\n"
              "if [ $# -eq 0 ]; then echo 'direct keep \"Unknown\" \"Keeps each job\"'; exit 0; fi\n"
              "out='" +
                  Path("kept") +
                  "'/job-$1\n"
                  "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                  "mv \"$out.part\" \"$out.pdf\"\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void PrivatePrintServer::WaitUntilRunning()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QProcess status;
        status.start(Program("lpstat"), {"-r"});
        status.waitForFinished(5000);
        if (QString::fromUtf8(status.readAllStandardOutput()).contains("scheduler is running"))
            return;
        if (Daemon.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    QFile log(Path("log/error_log"));
    log.open(QIODevice::ReadOnly);
    throw std::runtime_error("cupsd did not come up: " + QString::fromUtf8(Daemon.readAll()).toStdString() +
                             QString::fromUtf8(log.readAll()).toStdString());
}

void PrivatePrintServer::AddDefaultKeepingQueue(const QString& name)
{
    Run("lpadmin", {"-p", name, "-E", "-v", "keep:/"});
    Run("lpadmin", {"-d", name});
}

void PrivatePrintServer::RejectJobs(const QString& queue)
{
    Run("cupsreject", {queue});
}

void PrivatePrintServer::DenyThisUser(const QString& queue)
{
    // The server knows no "all" for denials: it refuses the users it is told, so this one.
    const passwd* user = getpwuid(getuid());
    Run("lpadmin", {"-p", queue, "-u", QString("deny:") + (user ? user->pw_name : "root")});
}

std::optional<PrivatePrintServer::KeptJob> PrivatePrintServer::WaitForJob(std::chrono::seconds timeout)
{
    const QString document = Path(QString("kept/job-%1.pdf").arg(NextJob));
    for (auto waited = std::chrono::milliseconds(0); waited < timeout;
         waited += std::chrono::milliseconds(100)) {
        if (QFile::exists(document))
            return KeptJob{NextJob++, document};
        QThread::msleep(100);
    }
    return std::nullopt;
}

QString PrivatePrintServer::QueueUri(const QString& queue) const
{
    // The server listens on a local socket: its path is the address's host, percent-encoded.
    return "ipp://" + QString::fromLatin1(QUrl::toPercentEncoding(Path("cups.sock"))) + "/printers/" + queue;
}

QString PrivatePrintServer::JobName(const QString& queue, int jobId) const
{
    WriteFile(Path("get-job-name.test"),
              "{\n  NAME \"Get-Job-Attributes\"\n  OPERATION Get-Job-Attributes\n"
              "  GROUP operation-attributes-tag\n  ATTR charset attributes-charset utf-8\n"
              "  ATTR naturalLanguage attributes-natural-language en\n  ATTR uri printer-uri $uri\n"
              "  ATTR integer job-id $job_id\n  ATTR name requesting-user-name $user\n"
              "  ATTR keyword requested-attributes job-name\n  STATUS successful-ok\n  DISPLAY job-name\n}\n",
              QFile::ReadOwner | QFile::WriteOwner);
    // -c prints the displayed attribute as a column: its name, then its value.
    const QStringList lines = Run("ipptool", {"-c", "-d", QString("job_id=%1").arg(jobId), QueueUri(queue),
                                              Path("get-job-name.test")})
                                  .split('\n', Qt::SkipEmptyParts);
    return lines.size() >= 2 && lines[0] == "job-name" ? lines[1] : QString();
}

QString PrivatePrintServer::PdfText(const QString& document)
{
    return ::PdfText(document);
}
