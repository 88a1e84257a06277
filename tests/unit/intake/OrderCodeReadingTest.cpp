// Order codes read back from letters: the formats, the escapes, cut codes and the checks a
// vendor relies on before taking an order over.
#include "OrderCheck.h"
#include "OrderCodeReading.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The base text from which Format2, Format4 and most cases are made. Some literals stop right
// after an escape because the next letter, e, a or d, is a hexadecimal digit and would be read as
// part of it. In the address, a backslash with n reads back as a line break and a doubled
// backslash as a single one. Nothing follows "info: ", so a case that appends a line must begin it
// with a line break. It has to stay above Format2 and Format4, which are built from it at program
// start.
const std::string Format3 = "BELMOTH-ORDER 3\n"
                            "product: Belmoth\n"
                            "licences: 3\n"
                            "total-eur: 35.00\n"
                            "total-usd: 34.85\n"
                            "payment: wire-transfer\n"
                            "delivery: postal\n"
                            "order-id: T42\n"
                            "reference: RF18539007547034\n"
                            "language: de\n"
                            "date: 2024-05-17\n"
                            "first-name: Ay\xc5\x9f"
                            "e\n"
                            "last-name: \xc5\x9e"
                            "ahin-Dvo\xc5\x99\xc3\xa1k\n"
                            "address: ul. \xc5\x81\xc3\xb3"
                            "dzka 5\\nc/o \\\\Backslash\n"
                            "zip: 90-001\n"
                            "city: \xc5\x81\xc3\xb3\xc5\xba\n"
                            "state: \n"
                            "country: Polska\n"
                            "email: a.sahin@example.org\n"
                            "phone: +48 42 000\n"
                            "fax: \n"
                            "comments: a: b\\\\n not a break\n"
                            "info: ";

// One code and what must come out of it. Values holds just the keys a case cares about; a key
// paired with "" is absent from the code or empty in it, since both read back alike. Check is the
// complete verdict: "ok", or the reasons joined by semicolons in a fixed order.
struct TReadCase {
    const char* Name;
    std::string Code;
    std::vector<std::pair<std::string, std::string>> Values;
    std::string Check;
};

// Works on its own copy, so the shared formats stay unchanged, and replaces the first match alone.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // If from is not in the text, find returns npos and replace throws std::out_of_range. A case
    // that no longer fits its format therefore fails loudly instead of quietly testing an
    // unchanged code.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The code before the edition's language was added to it.
const std::string Format2 =
    Replaced(Replaced(Format3, "BELMOTH-ORDER 3", "BELMOTH-ORDER 2"), "language: de\n", "");

// The keys of format 3 under the format's own name, as the wizard writes it now.
const std::string Format4 = Replaced(Format3, "BELMOTH-ORDER 3", "ORDER-CODE 4");

std::vector<TReadCase> ReadCases()
{
    // The totals follow from the price rule: the first licence costs 15.00 euros and each further
    // one 10.00, so three cost 35.00, and a CD adds 8.95 in either currency, giving 43.95 and
    // 43.80. One wrong total is enough for total-mismatch. Keys missing after a cut leave the
    // format known, while an extra key makes it unknown. In the UTF-8 case each stray byte becomes
    // one U+FFFD and the d between them is kept.
    return {
        {"format 3 as the letter writes it",
         Format3,
         {{"reference", "RF18539007547034"}, {"language", "de"}, {"date", "2024-05-17"}},
         "ok"},
        {"format 4 as the letter writes it",
         Format4,
         {{"product", "Belmoth"}, {"reference", "RF18539007547034"}, {"language", "de"}, {"info", ""}},
         "ok"},
        {"format 3 of the English edition",
         Replaced(Format3, "language: de", "language: en"),
         {{"language", "en"}},
         "ok"},
        {"format 2 has no language",
         Format2,
         {{"product", "Belmoth"},
          {"licences", "3"},
          {"payment", "wire-transfer"},
          {"reference", "RF18539007547034"},
          {"language", ""},
          {"date", "2024-05-17"},
          {"last-name", "\xc5\x9e"
                        "ahin-Dvo\xc5\x99\xc3\xa1k"},
          {"address", "ul. \xc5\x81\xc3\xb3"
                      "dzka 5\nc/o \\Backslash"},
          {"state", ""},
          {"comments", "a: b\\n not a break"},
          {"info", ""}},
         "ok"},
        {"format 1 has no reference",
         Replaced(Replaced(Format2, "BELMOTH-ORDER 2", "BELMOTH-ORDER 1"), "reference: RF18539007547034\n",
                  ""),
         {{"order-id", "T42"}, {"reference", ""}, {"language", ""}, {"date", "2024-05-17"}},
         "ok"},
        {"a cut code keeps the start of the value it was cut in",
         "BELMOTH-ORDER 2\nproduct: Belmoth\nlicences: 1\ntotal-eur: 15.00\ntotal-usd: 14.95\npayment: cash\n"
         "delivery: email\norder-id: \nreference: RF401001\ndate: 2024-05-17\nfirst-name: Jo\ntruncated: yes",
         {{"first-name", "Jo"}, {"last-name", ""}, {"info", ""}},
         "truncated"},
        {"a CD costs its surcharge in both currencies",
         Replaced(Replaced(Replaced(Format2, "delivery: postal", "delivery: cd"), "35.00", "43.95"), "34.85",
                  "43.80"),
         {{"delivery", "cd"}},
         "ok"},
        {"a total that is not the price",
         Replaced(Format2, "total-eur: 35.00", "total-eur: 25.00"),
         {{"total-eur", "25.00"}},
         "total-mismatch"},
        {"a dollar total that is not the price",
         Replaced(Format2, "total-usd: 34.85", "total-usd: 35.00"),
         {},
         "total-mismatch"},
        {"a licence count that is no number",
         Replaced(Format2, "licences: 3", "licences: three"),
         {{"licences", "three"}},
         "total-mismatch"},
        {"a later format, read as far as its keys are known",
         Replaced(Format3, "BELMOTH-ORDER 3", "ORDER-CODE 5"),
         {{"reference", "RF18539007547034"}, {"language", "de"}},
         "unknown-format"},
        {"every reason at once",
         "BELMOTH-ORDER 9\nproduct: Belmoth\nlicences: 2\ntotal-eur: 1.00\ntruncated: yes",
         {{"licences", "2"}},
         "total-mismatch;truncated;unknown-format"},
        {"bytes that are not UTF-8 become replacement characters",
         Replaced(Format2, "city: \xc5\x81\xc3\xb3\xc5\xba",
                  "city: \xff"
                  "d\xc5"),
         {{"city", "\xef\xbf\xbd"
                   "d\xef\xbf\xbd"}},
         "ok"},
        {"unknown keys and lines without a key are passed over and make the format unknown",
         Replaced(Format2, "zip: 90-001\n", "zip: 90-001\nfloor: 3\nno key here\n"),
         {{"zip", "90-001"}, {"city", "\xc5\x81\xc3\xb3\xc5\xba"}},
         "unknown-format"},
    };
}

TEST(OrderCodeReading, ReadsValuesAndChecksEachCase)
{
    for (const TReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.Name);
        // A failed ASSERT leaves the whole test, so the cases after it do not run, whereas the
        // EXPECT lines below let the loop go on to the next code.
        ASSERT_TRUE(IsOrderCode(c.Code));
        const TOrderRecord order = ReadOrderCode(c.Code);
        for (const auto& [key, value] : c.Values)
            EXPECT_EQ(order.Value(key), value) << key;
        // The second argument says whether the order is a duplicate, which a single code cannot
        // show, so the caller has to supply it. Comparing the whole text also proves that no
        // further reason was given.
        EXPECT_EQ(OrderCheck(order, false).Text(), c.Check);
    }
}

// Codes that do not keep to their format, whoever made them: a code says nothing about
// itself that is taken on trust.
std::vector<TReadCase> HostileCases()
{
    using namespace std::string_literals;
    // A faulty code is still read: its values come back and the verdict carries the objection.
    // Raising the check digits from 18 to 19 makes the reference leave 2 instead of 1 when divided
    // by 97, yet it is returned as written. Of a repeated key the first value counts, so an
    // appended "licences: 100" cannot change the 3. The control character case needs the s suffix,
    // because a plain literal would end at its \0.
    return {
        {"a reference whose check digits fail",
         Replaced(Format2, "RF18539007547034", "RF19539007547034"),
         {{"reference", "RF19539007547034"}},
         "bad-reference"},
        {"a reference that is none", Replaced(Format2, "RF18539007547034", "12345"), {}, "bad-reference"},
        {"no reference in format 2", Replaced(Format2, "RF18539007547034", ""), {}, "bad-reference"},
        {"no reference in format 3", Replaced(Format3, "RF18539007547034", ""), {}, "bad-reference"},
        {"no reference in format 4", Replaced(Format4, "RF18539007547034", ""), {}, "bad-reference"},
        {"a reference in lower case with blanks, written canonically",
         Replaced(Format2, "RF18539007547034", "rf18 5390 0754 7034"),
         {{"reference", "RF18539007547034"}},
         "ok"},
        {"a key given twice keeps its first value",
         Replaced(Format2, "info: ", "info: \nlicences: 100"),
         {{"licences", "3"}},
         "unknown-format"},
        {"a key given twice in its place",
         Replaced(Format2, "licences: 3\n", "licences: 3\nlicences: 4\n"),
         {{"licences", "3"}},
         "unknown-format"},
        {"keys out of their order",
         Replaced(Format2, "zip: 90-001\n", "") + "\nzip: 90-001",
         {{"zip", "90-001"}},
         "unknown-format"},
        {"an unknown key", Format2 + "\npriority: high", {}, "unknown-format"},
        {"a reference in a code of format 1",
         Replaced(Format2, "BELMOTH-ORDER 2", "BELMOTH-ORDER 1"),
         {{"reference", ""}},
         "unknown-format"},
        {"a language in a code of format 2",
         Replaced(Format3, "BELMOTH-ORDER 3", "BELMOTH-ORDER 2"),
         {{"language", ""}, {"date", "2024-05-17"}},
         "unknown-format"},
        {"a language before the reference",
         Replaced(Format3, "reference: RF18539007547034\nlanguage: de",
                  "language: de\nreference: RF18539007547034"),
         {{"language", "de"}},
         "unknown-format"},
        {"a line after the end of a cut code",
         Format2 + "\ntruncated: yes\ninfo: more",
         {},
         "truncated;unknown-format"},
        {"a cut mark that says no", Format2 + "\ntruncated: no", {}, "unknown-format"},
        {"a delivery the wizard never writes has no price to hold the totals against",
         Replaced(Format2, "delivery: postal", "delivery: CD"),
         {{"delivery", "CD"}},
         "total-mismatch;unknown-format"},
        {"a payment the wizard never writes, which would be taken for a transfer",
         Replaced(Format2, "payment: wire-transfer", "payment: Cash"),
         {{"payment", "Cash"}},
         "total-mismatch;unknown-format"},
        {"control characters are kept for the writer to escape",
         Replaced(Format2, "city: \xc5\x81\xc3\xb3\xc5\xba", "city: N\0L\x1b[2J\x7f"s),
         {{"city", "N\0L\x1b[2J\x7f"s}},
         "ok"},
        {"a claimed total of 0.01 for 100 licences is not the price",
         Replaced(Replaced(Format2, "licences: 3", "licences: 100"), "total-eur: 35.00", "total-eur: 0.01"),
         {{"total-eur", "0.01"}},
         "total-mismatch"},
    };
}

// Runs the same steps as the test above without asking IsOrderCode first, so the verdict rests on
// ReadOrderCode and OrderCheck alone.
TEST(OrderCodeReading, TrustsNothingACodeSaysAboutItself)
{
    for (const TReadCase& c : HostileCases()) {
        SCOPED_TRACE(c.Name);
        const TOrderRecord order = ReadOrderCode(c.Code);
        for (const auto& [key, value] : c.Values)
            EXPECT_EQ(order.Value(key), value) << key;
        EXPECT_EQ(OrderCheck(order, false).Text(), c.Check);
    }
}

TEST(OrderCodeReading, ThePriceIsTheProductsPriceRuleNotTheClaimedTotal)
{
    // The code claims 0.01 for 100 licences, so a price taken from its total would show at once in
    // the next line.
    const TOrderRecord claimed = ReadOrderCode(
        Replaced(Replaced(Format2, "licences: 3", "licences: 100"), "total-eur: 35.00", "total-eur: 0.01"));
    // One licence at 1500 cents and 99 further ones at 1000 make 100500 cents, whatever the code
    // claims.
    EXPECT_EQ(OrderPriceEuroCents(claimed), 1500 + 99 * 1000);
    EXPECT_EQ(OrderPriceEuroCents(ReadOrderCode(Replaced(Format2, "delivery: postal", "delivery: cd"))),
              3500 + 895);
    EXPECT_EQ(OrderPriceEuroCents(ReadOrderCode(Replaced(Format2, "licences: 3", "licences: 0"))),
              std::nullopt);
    // The delivery must match a known word exactly: capitals, a trailing blank, an empty value and
    // another spelling give no price at all, rather than the price without a surcharge.
    for (const char* delivery : {"delivery: CD", "delivery: cd ", "delivery: ", "delivery: e-mail"})
        EXPECT_EQ(OrderPriceEuroCents(ReadOrderCode(Replaced(Format2, "delivery: postal", delivery))),
                  std::nullopt)
            << delivery << " is priced as no delivery";
    // An unknown payment also leaves the order without a price, although the known ways of paying
    // do not change the amount. That is why such a code is reported as total-mismatch as well as
    // unknown-format.
    for (const char* payment : {"payment: Cash", "payment: cash ", "payment: ", "payment: bitcoin"})
        EXPECT_EQ(OrderPriceEuroCents(ReadOrderCode(Replaced(Format2, "payment: wire-transfer", payment))),
                  std::nullopt)
            << payment << " is priced as no payment";
    // Email costs the same 3500 cents as postal delivery; the surcharge belongs to the CD.
    EXPECT_EQ(OrderPriceEuroCents(ReadOrderCode(Replaced(Format2, "delivery: postal", "delivery: email"))),
              3500);
    EXPECT_FALSE(IsPaidInsideLetter(ReadOrderCode(Format2)));
    // Cash and cheques travel in the envelope with the letter and a transfer does not, which
    // decides whether the vendor has to confirm what arrived.
    EXPECT_TRUE(IsPaidInsideLetter(ReadOrderCode(Replaced(Format2, "wire-transfer", "cash"))));
    EXPECT_TRUE(IsPaidInsideLetter(ReadOrderCode(Replaced(Format2, "wire-transfer", "check"))));
}

TEST(OrderCodeReading, ADuplicateIsNamedAmongTheOtherReasons)
{
    EXPECT_EQ(OrderCheck(ReadOrderCode(Format2), true).Text(), "duplicate");
    // Four licences would cost 45.00 while the code still says 35.00, hence the mismatch. The
    // appended line adds the cut mark, and the true adds the duplicate.
    const TOrderCheck several =
        OrderCheck(ReadOrderCode(Replaced(Format2, "licences: 3", "licences: 4") + "\ntruncated: yes"), true);
    // The reasons appear in their own fixed order, not in the order in which they were found or
    // passed in.
    EXPECT_EQ(several.Text(), "total-mismatch;truncated;duplicate");
    EXPECT_TRUE(several.Has(TCheckReason::Truncated));
    EXPECT_FALSE(several.Has(TCheckReason::BadReference));
}

TEST(OrderCodeReading, ACheckKeptAsTextReadsBackAsItWasAndAnythingElseIsNeverOk)
{
    const struct {
        const char* Text;
        const char* ReadBack;
    } cases[] = {
        {"ok", "ok"},
        {"duplicate", "duplicate"},
        {"total-mismatch;bad-reference;truncated;duplicate;unknown-format",
         "total-mismatch;bad-reference;truncated;duplicate;unknown-format"},
        // Texts this program never writes: a changed book's, or an empty one.
        {"", "unknown-format"},
        {"OK", "unknown-format"},
        {"truncated;fine", "truncated;unknown-format"},
        {"ok;duplicate", "duplicate;unknown-format"},
    };
    // Known words are kept and anything else turns into unknown-format. In "ok;duplicate" the ok
    // counts as an unknown word, because it stands for the absence of reasons and cannot be listed
    // beside one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TOrderCheck check = TOrderCheck::FromText(c.Text);
        EXPECT_EQ(check.Text(), c.ReadBack);
        // Ok must agree with the text, so an empty or altered entry cannot pass for a checked
        // order.
        EXPECT_EQ(check.Ok(), std::string(c.ReadBack) == "ok");
    }
}

// Formats 1 to 3 were only ever written under the early name, and 4 under its own.
TEST(OrderCodeReading, KnowsEachFormatByItsFirstLineOnly)
{
    // Name and number must fit together as a pair, and the line must match to its last character:
    // "ORDER-CODE 40" and a trailing blank both give 0, the number for an unknown format.
    const std::pair<const char*, int> firstLines[] = {
        {"BELMOTH-ORDER 1", 1}, {"BELMOTH-ORDER 2", 2}, {"BELMOTH-ORDER 3", 3}, {"ORDER-CODE 4", 4},
        {"BELMOTH-ORDER 4", 0}, {"ORDER-CODE 3", 0},    {"ORDER-CODE 1", 0},    {"ORDER-CODE 5", 0},
        {"ORDER-CODE 40", 0},   {"ORDER-CODE 4 ", 0},   {"order-code 4", 0},    {"ORDER-CODE", 0},
    };
    for (const auto& [firstLine, format] : firstLines) {
        SCOPED_TRACE(firstLine);
        // The keys every format has.
        const std::string code =
            std::string(firstLine) +
            Replaced(Replaced(Format3, "reference: RF18539007547034\n", ""), "language: de\n", "")
                .substr(Format3.find('\n'));
        // Reference and language were taken out because format 1 has neither and would be called
        // unknown with them. Cutting at Format3's first line break is right for the shortened text
        // too, as both removed lines come after it.
        const TOrderRecord order = ReadOrderCode(code);
        EXPECT_EQ(order.Format, format);
        // Formats 2 to 4 stay known here without their reference; its absence is OrderCheck's
        // business and shows there as bad-reference.
        EXPECT_EQ(order.UnknownFormat, format == 0);
        // The values are read even when the format is 0, so the vendor still sees what the
        // customer ordered.
        EXPECT_EQ(order.Value("licences"), "3");
        EXPECT_EQ(order.Value("info"), "");
    }
}

TEST(OrderCodeReading, OtherCodesOnTheLetterAreNoOrderCodes)
{
    // This is the start of a bank transfer code, which can stand on the same letter and must not
    // be taken for an order.
    EXPECT_FALSE(IsOrderCode("BCD\n002\n1\nSCT\nCOBADEFFXXX\n"));
    EXPECT_FALSE(IsOrderCode(""));
    EXPECT_FALSE(IsOrderCode("BELMOTH-ORDER"));
    // A number that no format has is still accepted here. The code then gets as far as OrderCheck,
    // which reports unknown-format, instead of being passed over as something else.
    EXPECT_TRUE(IsOrderCode("BELMOTH-ORDER 7"));
    EXPECT_FALSE(IsOrderCode("ORDER-CODE"));
    EXPECT_FALSE(IsOrderCode("ORDER-CODES 4"));
    EXPECT_TRUE(IsOrderCode("ORDER-CODE 4\nproduct: Belmoth"));
    EXPECT_TRUE(IsOrderCode("ORDER-CODE 9"));
}

} // namespace
