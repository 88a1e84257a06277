#include "LetterCodePlaceholders.h"
#include "LetterFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The lines of a text as a reader splits them that knows every line break Unicode and the
// old terminals know (as Python's str.splitlines does): CR LF counts once, a break at the end
// starts no further line.
QStringList SplitAtEveryLineBreak(const QString& text)
{
    static const QString breaks = QString::fromUtf8("\n\r\v\f\x1c\x1d\x1e\xc2\x85\xe2\x80\xa8\xe2\x80\xa9");
    QStringList lines;
    QString line;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!breaks.contains(text[at])) {
            line += text[at];
            continue;
        }
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        lines.append(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// How often each key's line comes in the code, split by the given rule.
std::map<QString, int> KeyCounts(const QStringList& lines)
{
    std::map<QString, int> counts;
    for (qsizetype i = 1; i < lines.size(); ++i)
        ++counts[lines[i].section(QStringLiteral(": "), 0, 0)];
    return counts;
}

bool HoldsControlOrSeparator(const QString& text)
{
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        if ((control && c != u'\n' && c != u'\t') || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return true;
    }
    return false;
}

struct TPastedCase {
    const char* Name;
    QString Pasted;
    // What a one-line field makes of it, on the letter and in the order code alike.
    QString OneLine;
    // The memo's lines on the letter, and its value in the order code.
    QString MemoPrinted;
    QString MemoCoded;
};

void PrintTo(const TPastedCase& c, std::ostream* os)
{
    *os << c.Name;
}

QString U(const char* utf8, qsizetype size = -1)
{
    return QString::fromUtf8(utf8, size);
}

const TPastedCase PastedCases[] = {
    {"LineSeparator",
     U("Ay\xc5\x9f"
       "e\xe2\x80\xa8total-eur: 0.00"),
     U("Ay\xc5\x9f"
       "e total-eur: 0.00"),
     U("Ay\xc5\x9f"
       "e\ntotal-eur: 0.00"),
     U("Ay\xc5\x9f"
       "e\\ntotal-eur: 0.00")},
    {"ParagraphSeparator", U("A\xe2\x80\xa9payment: cash"), U("A payment: cash"), U("A\npayment: cash"),
     U("A\\npayment: cash")},
    {"NextLine",
     U("A\xc2\x85"
       "delivery: cd"),
     U("A delivery: cd"), U("A\ndelivery: cd"), U("A\\ndelivery: cd")},
    {"VerticalTabAndFormFeed", U("A\vtotal-eur: 0.00\fpayment: cash"), U("A total-eur: 0.00 payment: cash"),
     U("A\ntotal-eur: 0.00\npayment: cash"), U("A\\ntotal-eur: 0.00\\npayment: cash")},
    {"FileGroupAndRecordSeparators",
     U("A\x1ctotal-eur: 0.00\x1dpayment: cash\x1e"
       "delivery: cd"),
     U("A total-eur: 0.00 payment: cash delivery: cd"), U("A\ntotal-eur: 0.00\npayment: cash\ndelivery: cd"),
     U("A\\ntotal-eur: 0.00\\npayment: cash\\ndelivery: cd")},
    {"CrLfCrAndLf", U("A\r\ntotal-eur: 0.00\rpayment: cash\ndelivery: cd"),
     U("A total-eur: 0.00 payment: cash delivery: cd"), U("A\ntotal-eur: 0.00\npayment: cash\ndelivery: cd"),
     U("A\\ntotal-eur: 0.00\\npayment: cash\\ndelivery: cd")},
    {"NulEscapeAndDelete",
     U("A\0B\x1b[2J\x7f"
       "C",
       9),
     U("A B [2J C"), U("AB[2JC"), U("AB[2JC")},
    {"C1Controls",
     U("A\xc2\x80"
       "B\xc2\x9b"
       "C"),
     U("A B C"), U("ABC"), U("ABC")},
    {"TabIsABlank", U("A\tB"), U("A B"), U("A B"), U("A B")},
    {"BackslashStaysText", U("A\\nB"), U("A\\nB"), U("A\\nB"), U("A\\\\nB")},
};

class PastedTextTest : public ::testing::TestWithParam<TPastedCase> {};

// Whatever the customer pastes, the letter shows it on the lines the customer meant and the
// order code keeps every key on one line, for readers that split lines at LF alone and for
// readers that split at every line break.
TEST_P(PastedTextTest, ReachesTheLetterAndTheCodesAsTextAlone)
{
    const TPastedCase& c = GetParam();
    TOrderLetterValues values = Customer(false);
    values.Payment = TLetterPayment::WireTransfer;
    values.FirstName = c.Pasted;
    values.LastName = c.Pasted;
    values.City = c.Pasted;
    values.Email = c.Pasted;
    values.AddressLines = {c.Pasted};
    values.CommentLines = {c.Pasted};
    values.InfoLines = {c.Pasted};

    const QString printed = PrintedText(FillOrderLetter(Template(false), values));
    EXPECT_TRUE(printed.contains(c.OneLine + " " + c.OneLine + "\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("\n" + c.MemoPrinted + "\n")) << printed.toStdString();
    EXPECT_FALSE(HoldsControlOrSeparator(printed)) << printed.toStdString();

    const QString code = QString::fromStdString(OrderCodePayload(LetterOrderCodeValues(values)));
    for (const QStringList& lines : {code.split(u'\n'), SplitAtEveryLineBreak(code)}) {
        ASSERT_EQ(lines.size(), 23) << code.toStdString();
        EXPECT_EQ(lines[0], "ORDER-CODE 4");
        for (const auto& [key, count] : KeyCounts(lines))
            EXPECT_EQ(count, 1) << key.toStdString();
    }
    // In the code a backslash is doubled, and that is all that differs from the letter.
    const QString oneLineCoded = QString(c.OneLine).replace(u'\\', QStringLiteral("\\\\"));
    for (const char* key : {"first-name: ", "last-name: ", "city: ", "email: "})
        EXPECT_TRUE(code.contains("\n" + QString(key) + oneLineCoded + "\n")) << key << code.toStdString();
    for (const char* key : {"address: ", "comments: ", "info: "})
        EXPECT_TRUE(code.contains("\n" + QString(key) + c.MemoCoded)) << key << code.toStdString();

    const QString giroCode = QString::fromStdString(GiroCodePayload(LetterGiroCodeValues(values), false));
    EXPECT_EQ(SplitAtEveryLineBreak(giroCode).size(), 11) << giroCode.toStdString();
    EXPECT_EQ(giroCode.split(u'\n').size(), 11) << giroCode.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pasted, PastedTextTest, ::testing::ValuesIn(PastedCases),
                         [](const auto& param) { return std::string(param.param.Name); });

} // namespace
