#include "PdfTools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// zbarimg's exit code when it read the images and found no code.
constexpr int NoCodeFound = 4;

QByteArray RunForBytes(const QString& program, const QStringList& arguments, int acceptedExitCode = 0)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        (process.exitCode() != 0 && process.exitCode() != acceptedExitCode))
        throw std::runtime_error((program + " " + arguments.join(' ') +
                                  " failed: " + QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString Run(const QString& program, const QStringList& arguments)
{
    return QString::fromUtf8(RunForBytes(program, arguments));
}

} // namespace

QString PdfText(const QString& pdf)
{
    return Run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
}

QMap<QString, QString> PdfInfo(const QString& pdf)
{
    QMap<QString, QString> fields;
    for (const QString& line : Run("pdfinfo", {"-enc", "UTF-8", pdf}).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

std::vector<QRectF> PdfFirstPageWordBoxes(const QString& pdf)
{
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re");
    std::vector<QRectF> boxes;
    auto matches = word.globalMatch(Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        boxes.push_back(QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                               QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())));
    }
    return boxes;
}

QStringList PdfPageImages(const QString& pdf, int dotsPerInch, const QString& directory)
{
    RunForBytes("pdftoppm",
                {"-r", QString::number(dotsPerInch), "-png", pdf, QDir(directory).filePath("page")});
    QStringList images;
    for (const QString& name : QDir(directory).entryList({"page*.png"}, QDir::Files, QDir::Name))
        images << QDir(directory).filePath(name);
    return images;
}

QByteArray ScannedCodes(const QStringList& images)
{
    return RunForBytes("zbarimg", QStringList{"--raw", "-q", "-Sbinary"} + images, NoCodeFound);
}
