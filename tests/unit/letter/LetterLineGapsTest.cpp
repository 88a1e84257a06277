// The letter as the customer holds it: printed to PDF as the preview prints, on A4 and on US
// Letter, its words read back with their places on the page. A justified line whose words
// cannot fill it shows wide gaps between them.
#include "CreditorReference.h"
#include "Iban.h"
#include "LetterCodePlaceholders.h"
#include "LetterFixture.h"
#include "PdfTools.h"
#include "PrintDocument.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

struct TPrintedWord {
    QRectF Box;
    QString Text;
};

// The words of the letter's first page printed on the paper.
std::vector<TPrintedWord> PrintedWords(const TOrderLetterValues& values, QPageSize::PageSizeId paper)
{
    QTextDocument document;
    ReadRtf(FillOrderLetter(Template(values.IsEnglish), values), document);
    const QTemporaryDir directory;
    const QString path = directory.filePath("letter.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(DocumentPdf(document, QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF()),
                               "Order")) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.close();
    std::vector<TPrintedWord> words;
    for (const auto& [box, text] : PdfFirstPageWords(path))
        words.push_back({box, text});
    return words;
}

// The words one line after the other, each line from left to right: words of one line share
// their base line.
std::vector<std::vector<TPrintedWord>> Lines(std::vector<TPrintedWord> words)
{
    std::map<long, std::vector<TPrintedWord>> lines;
    for (const TPrintedWord& word : words)
        lines[std::lround(word.Box.bottom())].push_back(word);
    std::vector<std::vector<TPrintedWord>> sorted;
    for (auto& [bottom, line] : lines) {
        std::sort(line.begin(), line.end(),
                  [](const TPrintedWord& a, const TPrintedWord& b) { return a.Box.left() < b.Box.left(); });
        sorted.push_back(line);
    }
    return sorted;
}

// The line's words as text, a no-break space read as the blank it shows.
QString Joined(const std::vector<TPrintedWord>& line)
{
    QStringList texts;
    for (const TPrintedWord& word : line)
        texts << word.Text;
    return texts.join(' ').replace(QChar(0x00A0), u' ');
}

// The gap between words that the letter's lines show most: one blank of its body text.
double UsualGap(const std::vector<std::vector<TPrintedWord>>& lines)
{
    std::map<int, int> counts;
    for (const auto& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            ++counts[static_cast<int>(std::lround(10 * (line[i].Box.left() - line[i - 1].Box.right())))];
    const auto usual = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    return usual == counts.end() ? 0 : usual->first / 10.0;
}

// A justified line spreads what is left of it over all its gaps alike, while a tab jumps once:
// a line is stretched when even its narrowest gap is wide. A line of two words is left out, as
// a tab between them and a stretch look alike.
double NarrowestGap(const std::vector<TPrintedWord>& line)
{
    double narrowest = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < line.size(); ++i)
        narrowest = std::min(narrowest, line[i].Box.left() - line[i - 1].Box.right());
    return narrowest;
}

TEST(LetterLineGaps, NoLineIsStretchedWiderThanTwoBlanksBetweenWords)
{
    constexpr double WidestGapInBlanks = 2.25;
    for (const bool english : {false, true})
        for (const TLetterPayment payment :
             {TLetterPayment::Cash, TLetterPayment::Check, TLetterPayment::WireTransfer})
            for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
                SCOPED_TRACE(std::string(english ? "English" : "German") + " letter, payment " +
                             std::to_string(static_cast<int>(payment)) + ", " +
                             QPageSize::name(paper).toStdString());
                TOrderLetterValues values = Customer(english);
                values.Payment = payment;
                values.RichTextPlaceholders = LetterCodePlaceholders(values);
                const std::vector<std::vector<TPrintedWord>> lines = Lines(PrintedWords(values, paper));
                ASSERT_GT(lines.size(), 30u);
                const double blank = UsualGap(lines);
                EXPECT_GT(blank, 2.0);
                for (const auto& line : lines) {
                    if (line.size() > 2) {
                        EXPECT_LE(NarrowestGap(line), WidestGapInBlanks * blank)
                            << Joined(line).toStdString();
                    }
                }
            }
}

// References of every length a letter can carry: a body of one to twenty digits, so that the
// last group has one to four characters and falls anywhere on the line.
std::vector<std::string> ReferencesOfEveryLength()
{
    std::vector<std::string> references;
    std::uint64_t number = 7;
    for (int digits = 1; digits <= 20; ++digits) {
        references.push_back(CreditorReference(number));
        number = number * 10 + static_cast<std::uint64_t>(digits % 10);
    }
    return references;
}

// The lines of the payment paragraph: from the one that begins it to the one that ends it.
std::vector<std::vector<TPrintedWord>> PaymentLines(const std::vector<std::vector<TPrintedWord>>& lines,
                                                    bool english)
{
    const QString start = english ? "Payment:" : "Die Gesamtsumme";
    const QString end = english ? "as the payment reference." : QString::fromUtf8("überwiesen.");
    std::vector<std::vector<TPrintedWord>> paragraph;
    for (const auto& line : lines) {
        if (paragraph.empty() && !Joined(line).startsWith(start))
            continue;
        paragraph.push_back(line);
        if (Joined(line).endsWith(end))
            break;
    }
    return paragraph;
}

TEST(LetterLineGaps, TheReferencesShortLastGroupNeverBeginsALine)
{
    for (const bool english : {false, true})
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter})
            for (const std::string& reference : ReferencesOfEveryLength()) {
                SCOPED_TRACE(std::string(english ? "English" : "German") + " letter, " +
                             QPageSize::name(paper).toStdString() + ", " + reference);
                TOrderLetterValues values = Customer(english);
                values.Payment = TLetterPayment::WireTransfer;
                values.PaymentReference = reference;
                const std::string grouped = InGroupsOfFour(reference);
                const QString lastGroup = QString::fromStdString(grouped.substr(grouped.rfind(' ') + 1));
                const QString beforeLast =
                    QString::fromStdString(grouped.substr(0, grouped.rfind(' '))).section(' ', -1);
                const std::vector<std::vector<TPrintedWord>> paragraph =
                    PaymentLines(Lines(PrintedWords(values, paper)), english);
                ASSERT_FALSE(paragraph.empty());
                QString text;
                for (const auto& line : paragraph)
                    text += Joined(line) + "\n";
                EXPECT_TRUE(text.contains(QString::fromStdString(grouped).section(' ', 0, 0)))
                    << text.toStdString();
                if (lastGroup.size() < 4) {
                    EXPECT_TRUE(text.contains(beforeLast + " " + lastGroup + " ") ||
                                text.contains(beforeLast + " " + lastGroup + "\n"))
                        << text.toStdString();
                }
            }
}

// The payment paragraph reads as the others do, whatever the reference's length: no line of it
// spreads its words far apart to fill the line.
TEST(LetterLineGaps, ThePaymentSentenceKeepsTheUsualSpacing)
{
    constexpr double WidestGapInBlanks = 1.6;
    for (const bool english : {false, true})
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter})
            for (const std::string& reference : ReferencesOfEveryLength()) {
                SCOPED_TRACE(std::string(english ? "English" : "German") + " letter, " +
                             QPageSize::name(paper).toStdString() + ", " + reference);
                TOrderLetterValues values = Customer(english);
                values.Payment = TLetterPayment::WireTransfer;
                values.PaymentReference = reference;
                const std::vector<std::vector<TPrintedWord>> lines = Lines(PrintedWords(values, paper));
                const double blank = UsualGap(lines);
                const std::vector<std::vector<TPrintedWord>> paragraph = PaymentLines(lines, english);
                ASSERT_GE(paragraph.size(), 2u);
                for (const auto& line : paragraph)
                    EXPECT_LE(NarrowestGap(line), WidestGapInBlanks * blank) << Joined(line).toStdString();
            }
}

} // namespace
