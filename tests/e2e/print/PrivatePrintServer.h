#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

// A print server of the test's own: cupsd with a private configuration, spool and socket in
// a temporary directory, reached through CUPS_SERVER, so that nothing of the machine's own
// printing is used or changed. Its queues keep each job's document as the program sent it.
class PrivatePrintServer {
public:
    struct KeptJob {
        int Id = 0;
        QString Document;
    };

    // False when cupsd is not installed.
    static bool Available();

    // Starts the server and points this process's printing at it; raises std::runtime_error
    // when it does not come up.
    PrivatePrintServer();
    // Stops the server by its process id.
    ~PrivatePrintServer();

    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Adds a queue that keeps its jobs' documents and makes it the default destination.
    void AddDefaultKeepingQueue(const QString& name);

    // The queue refuses every new job from now on, as cupsreject leaves it.
    void RejectJobs(const QString& queue);

    // The queue takes jobs, but not from the user running the test.
    void DenyThisUser(const QString& queue);

    // The next job whose document has been kept, or nothing when none arrives in time.
    std::optional<KeptJob> WaitForJob(std::chrono::seconds timeout);

    // The job's title as the server records it (its "job-name"), asked over IPP.
    QString JobName(const QString& queue, int jobId) const;

    // The text of a kept PDF document, as pdftotext reads it.
    static QString PdfText(const QString& document);

private:
    QString Path(const QString& name) const { return Root.filePath(name); }
    void WriteConfiguration() const;
    void WaitUntilRunning();
    QString QueueUri(const QString& queue) const;

    QTemporaryDir Root;
    QProcess Daemon;
    int NextJob = 1;
};
