#include "EinvoiceValidation.h"

#include "FileBytes.h"
#include "TemporaryDirectory.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <filesystem>
#include <stdexcept>

namespace {

const std::string Artefacts = BELMOTH_TEST_DATA_DIR "/einvoice/";
const std::string Rules = BELMOTH_EINVOICE_RULES_DIR "/";
const QString SaxonJar = "/usr/share/java/Saxon-HE.jar";

// Runs the program to its end; its standard output and error together.
QString Run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error((program + " could not run: " + process.errorString()).toStdString());
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

// xmllint names every file it checked: "<path> validates" or "<path> fails to validate", and
// its complaints before that, each starting with the path.
void CheckSchema(const std::string& folder, const std::map<std::string, std::string>& invoices,
                 std::map<std::string, TEinvoiceVerdict>& verdicts)
{
    QStringList arguments{
        "--noout", "--nonet", "--schema",
        QString::fromStdString(Rules + "cii-d16b-schema/CrossIndustryInvoice_100pD16B.xsd")};
    for (const auto& [name, xml] : invoices)
        arguments << QString::fromStdString(folder + name);
    int exitCode = 0;
    const QString output = Run("xmllint", arguments, &exitCode);
    for (const auto& [name, xml] : invoices) {
        const QString path = QString::fromStdString(folder + name);
        if (output.contains(path + " validates"))
            continue;
        QStringList complaints;
        for (const QString& line : output.split('\n'))
            if (line.startsWith(path) && !line.endsWith("fails to validate"))
                complaints << line.mid(path.size());
        verdicts[name].SchemaErrors =
            complaints.isEmpty() ? "not validated" : complaints.join(" | ").toStdString();
    }
    if (exitCode != 0 && exitCode != 3)
        throw std::runtime_error("xmllint could not check the invoices: " + output.toStdString());
}

// The fatal failed assertions of one SVRL report. A report with a document type declaration is
// refused rather than read, as any XML from outside would be.
void ReadReport(const std::string& bytes, TEinvoiceVerdict& verdict)
{
    QXmlStreamReader report(QByteArray::fromStdString(bytes));
    bool root = false;
    while (!report.atEnd()) {
        const QXmlStreamReader::TokenType token = report.readNext();
        if (token == QXmlStreamReader::DTD) {
            verdict.ReportError = "the report declares a document type";
            return;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        root = root || report.name() == QStringLiteral("schematron-output");
        if (report.name() == QStringLiteral("failed-assert") &&
            report.attributes().value("flag") == QStringLiteral("fatal"))
            verdict.BrokenRules.insert(report.attributes().value("id").toString().toStdString());
    }
    if (report.hasError() || !root)
        verdict.ReportError = "no SVRL report: " + report.errorString().toStdString();
}

void CheckRules(const std::string& folder, const std::string& reports,
                const std::map<std::string, std::string>& invoices,
                std::map<std::string, TEinvoiceVerdict>& verdicts)
{
    int exitCode = 0;
    const QString output =
        Run("java",
            {"-cp", SaxonJar, "net.sf.saxon.Transform", QString::fromStdString("-s:" + folder),
             QString::fromStdString("-xsl:" + Rules + "en16931-cii-xslt/EN16931-CII-validation.xslt"),
             QString::fromStdString("-o:" + reports)},
            &exitCode);
    if (exitCode != 0)
        throw std::runtime_error("Saxon could not check the invoices: " + output.toStdString());
    for (const auto& [name, xml] : invoices) {
        const std::string report = FileBytes(reports + name);
        if (report.empty())
            verdicts[name].ReportError = "Saxon wrote no report";
        else
            ReadReport(report, verdicts[name]);
    }
}

} // namespace

std::string TEinvoiceVerdict::Text() const
{
    if (Valid())
        return "valid";
    std::string text;
    for (const std::string& rule : BrokenRules)
        text += (text.empty() ? "breaks " : ", ") + rule;
    if (!SchemaErrors.empty())
        text += (text.empty() ? "" : "; ") + std::string("schema: ") + SchemaErrors;
    if (!ReportError.empty())
        text += (text.empty() ? "" : "; ") + ReportError;
    return text;
}

std::map<std::string, TEinvoiceVerdict> ValidateEinvoices(const std::map<std::string, std::string>& invoices)
{
    const TTemporaryDirectory directory;
    const std::string folder = directory.Path + "invoices/";
    const std::string reports = directory.Path + "reports/";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(reports);
    std::map<std::string, TEinvoiceVerdict> verdicts;
    for (const auto& [name, xml] : invoices) {
        directory.Write("invoices/" + name, xml);
        verdicts[name];
    }
    CheckSchema(folder, invoices, verdicts);
    CheckRules(folder, reports, invoices, verdicts);
    return verdicts;
}

std::map<std::string, std::string> OfficialExampleInvoices()
{
    std::map<std::string, std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(Artefacts + "en16931-cii-examples"))
        if (entry.path().extension() == ".xml")
            examples[entry.path().filename().string()] = FileBytes(entry.path().string());
    return examples;
}

std::string EmbeddedEinvoice(const std::string& pdf)
{
    const TTemporaryDirectory folder;
    const std::string saved = folder.Path + "factur-x.xml";
    int exitCode = 0;
    const QString output =
        Run("pdfdetach", {"-save", "1", "-o", QString::fromStdString(saved), QString::fromStdString(pdf)},
            &exitCode);
    if (exitCode != 0)
        throw std::runtime_error("pdfdetach saved no invoice from " + pdf + ": " + output.toStdString());
    return FileBytes(saved);
}
