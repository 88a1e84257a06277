#include "PdfTools.h"

#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + " " + arguments.join(' ') +
                                  " failed: " + QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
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
