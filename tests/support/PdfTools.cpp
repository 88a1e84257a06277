/*
 * Turns what poppler's command-line tools and zbarimg report into Qt values. Each function gets
 * its data through RunProgram or RunProgramForBytes, whose exceptions pass straight to the caller.
 * The text functions parse standard output, while rendering leaves files in a directory that is
 * listed afterwards. The word functions build on one another, down to PdfPageWords, which does the
 * parsing.
 */
#include "PdfTools.h"

#include "RunProgram.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// zbarimg's exit code when it read the images and found no code.
constexpr int NoCodeFound = 4;

} // namespace

QString PdfText(const QString& pdf)
{
    return RunProgram("pdftotext", {"-enc", "UTF-8", pdf, "-"});
}

QMap<QString, QString> PdfInfo(const QString& pdf)
{
    QMap<QString, QString> fields;
    for (const QString& line :
         RunProgram("pdfinfo", {"-enc", "UTF-8", pdf}).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(':');
        // The split is at the first colon, so a value such as "10:30:00" keeps its own. Lines with
        // no colon, or with nothing before it, are skipped.
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

std::vector<QRectF> PdfFirstPageWordBoxes(const QString& pdf)
{
    std::vector<QRectF> boxes;
    for (const auto& [box, text] : PdfFirstPageWords(pdf))
        boxes.push_back(box);
    return boxes;
}

std::vector<std::pair<QRectF, QString>> PdfFirstPageWords(const QString& pdf)
{
    return PdfPageWords(pdf, 1);
}

std::vector<std::pair<QRectF, QString>> PdfPageWords(const QString& pdf, int page)
{
    // Static, so the pattern is compiled once. The fifth capture is text from pdftotext's markup,
    // so an ampersand in a word arrives as "&amp;".
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<std::pair<QRectF, QString>> words;
    auto matches = word.globalMatch(RunProgram(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        words.emplace_back(QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                  QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                           match.captured(5));
    }
    return words;
}

QStringList PdfPageImages(const QString& pdf, int dotsPerInch, const QString& directory)
{
    RunProgramForBytes("pdftoppm",
                       {"-r", QString::number(dotsPerInch), "-png", pdf, QDir(directory).filePath("page")});
    QStringList images;
    // pdftoppm pads page numbers with zeros to equal width, so sorting by name gives page order.
    // Older files matching the pattern would be listed too, so the directory should hold none.
    for (const QString& name : QDir(directory).entryList({"page*.png"}, QDir::Files, QDir::Name))
        images << QDir(directory).filePath(name);
    return images;
}

QByteArray ScannedCodes(const QStringList& images)
{
    // QR codes only: the letter's text now and then reads as a short linear barcode, whose
    // digits would run into the code before them.
    return RunProgramForBytes("zbarimg",
                              QStringList{"--raw", "-q", "-Sdisable", "-Sqrcode.enable", "-Sbinary"} + images,
                              NoCodeFound);
}
