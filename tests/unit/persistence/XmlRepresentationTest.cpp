/*
 * Pins the XML dialect that persistent objects write and read. Values go out without escaping and
 * are read back without decoding entities, so a round trip keeps their bytes. Names carry a prefix
 * for their type, s, i or f, and floats are printed with the current decimal separator but read
 * with either one. A table of small documents fixes which departures from strict XML load and what
 * a failed load has already applied. The last tests call ParseDocument directly to check its
 * bounds on nesting and attributes.
 */
#include "Conversions.h"
#include "DecimalSeparatorScope.h"
#include "Exceptions.h"
#include "ParseFloatText.h"
#include "TestObjects.h"
#include "XmlDocumentReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

TEST(XmlRepresentationTest, NestedObjectsPrintOnIndentedLines)
{
    TTestObject outer;
    outer.Title = "a";
    TTestObject inner("Inner");
    // Removes the declared title from the map, so the inner element prints nothing but its count.
    inner.Strings.erase("title");
    inner.StorePersistentInt("count", 5);
    outer.AddPersistentChild(&inner);
    EXPECT_EQ(outer.SaveToString(""), "<Outer s_title=\"a\">\n    <Inner i_count=\"5\" />\n</Outer>");
}

// An ampersand is written as it stands, and a value that contains a double quote is wrapped in
// single quotes. A value with both kinds has no readable form, as a row of the reading table
// shows.
TEST(XmlRepresentationTest, ValuesAreWrittenUnescapedAndQuotedByTheirContent)
{
    const struct {
        std::string value;
        std::string printed;
    } cases[] = {
        {"a&amp;b<>", "<Outer s_title=\"a&amp;b<>\" />"},
        {"say \"hi\"", "<Outer s_title='say \"hi\"' />"},
        {"it's", "<Outer s_title=\"it's\" />"},
        {"line\r\nbreak", "<Outer s_title=\"line\r\nbreak\" />"},
    };
    for (const auto& c : cases) {
        TTestObject object;
        object.Title = c.value;
        const std::string printed = object.SaveToString("");
        EXPECT_EQ(printed, c.printed);
        TTestObject reloaded;
        EXPECT_TRUE(reloaded.LoadFromString(printed, "", false)) << printed;
        EXPECT_EQ(reloaded.Title, c.value);
    }
}

TEST(XmlRepresentationTest, FloatsAreWrittenInTheGeneralFormatAndReadBackExactly)
{
    // The texts show up to 15 significant digits of the stored float, which is why 0.1 ends in
    // 1490116. The rows lie on both sides of the change to exponent form: 0.00005 is still written
    // out and 0.000001 is not, and likewise for 1e15 and 1e16.
    const struct {
        float value;
        const char* point;
        const char* comma;
    } cases[] = {
        {1.5f, "1.5", "1,5"},
        {100.0f, "100", "100"},
        {-2.75f, "-2.75", "-2,75"},
        {0.1f, "0.100000001490116", "0,100000001490116"},
        {19.99f, "19.9899997711182", "19,9899997711182"},
        {0.000001f, "9.99999997475243E-7", "9,99999997475243E-7"},
        {0.00005f, "0.0000499999987368938", "0,0000499999987368938"},
        {0.0005f, "0.000500000023748726", "0,000500000023748726"},
        {1e15f, "999999986991104", "999999986991104"},
        {1e16f, "1.00000002725642E16", "1,00000002725642E16"},
        {0.0f, "0", "0"},
    };
    for (const char separator : {'.', ','}) {
        // Sets the separator for one pass of the loop, so both columns of the table are exercised.
        const TDecimalSeparatorScope scope(separator);
        for (const auto& c : cases) {
            const std::string expected = separator == '.' ? c.point : c.comma;
            TTestObject object;
            object.StorePersistentFloat("rate", c.value);
            EXPECT_EQ(object.SaveToString(""), "<Outer s_title=\"\" f_rate=\"" + expected + "\" />");
            // The longest fraction in the table has 19 digits, so the limit of 20 cuts none of
            // them.
            const float reread = ParseFloatText(expected, 20);
            // Comparing the bytes demands the identical float and would also tell zero from
            // negative zero, which == does not.
            EXPECT_EQ(std::memcmp(&reread, &c.value, sizeof reread), 0) << expected;
        }
    }
}

// Text that is no number gives zero, not an error, and so does one whose exponent is out of range,
// such as 1e99. A second separator spoils the number, so thousands separators are not accepted.
// Digits must come before the separator but need not follow it: "2." is 2 and ".5" is 0.
TEST(XmlRepresentationTest, FloatTextsAreReadWithEitherSeparator)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1,5", 1.5f},     {"1.5", 1.5f},   {"-0.5", -0.5f}, {"-0.25", -0.25f},
        {"2.", 2.0f},      {".5", 0.0f},    {"abc", 0.0f},   {"", 0.0f},
        {"-", 0.0f},       {"12", 12.0f},   {"+7", 7.0f},    {"1.5E2", 150.0f},
        {"25e-1", 2.5f},   {"1E", 0.0f},    {"1E1.5", 0.0f}, {"1e99", 0.0f},
        {"-1e99", 0.0f},   {"1.5x", 0.0f},  {"1 ", 0.0f},    {"1,000.5", 0.0f},
        {"1.000,5", 0.0f}, {"3,25.", 0.0f}, {"0.5.", 0.0f},  {"1e-99999999999", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloatText(c.text, 20), c.value) << c.text;
}

TEST(XmlRepresentationTest, FractionDigitsBeyondTheLimitAreIgnored)
{
    // After two fraction digits the rest is not looked at, so the letters do no harm. With a limit
    // of 20, "1.5x" gives zero.
    EXPECT_EQ(ParseFloatText("1.25xyz", 2), 1.25f);
    EXPECT_EQ(ParseFloatText("0.1234567890123456789099999", 20), 0.12345678901234567890f);
}

// Loading one document into an object whose title was "before", with the result and the
// title afterwards (without restoring: what the load itself applied).
struct ReadingCase {
    const char* name;
    std::string document;
    // False stands both for a load that returns false and for one that raises, as the test treats
    // them alike.
    bool loads;
    std::string title;
};

// Test listings name the row, not its bytes.
void PrintTo(const ReadingCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReadingRulesTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingRulesTest, LoadsByTheReadingRules)
{
    const ReadingCase& c = GetParam();
    TTestObject object;
    object.Title = "before";
    bool loaded = false;
    try {
        // Nothing is restored here, so the title shows how far the load came before it failed.
        loaded = object.LoadFromString(c.document, "", false);
    } catch (const Exception& error) {
        // Only Exception is caught, so any other type would fail the test, and a raised one must
        // carry this general message.
        EXPECT_STREQ(error.what(), "unhandled exception occurred in TPersistentObject::LoadFromString");
    }
    EXPECT_EQ(loaded, c.loads);
    EXPECT_EQ(object.Title, c.title);
}

// Attributes are applied in document order. An unknown prefix after the title therefore leaves
// "x", while a bad integer before it leaves "before"; a bad float does not stop the load. Syntax
// errors are found before anything is applied, even those after the attribute, such as a missing
// end tag. The two rows with explicit lengths need them: 38 ends the text right after the first
// byte of a character, and 25 keeps the zero byte and the junk behind it.
const ReadingCase ReadingCases[] = {
    {"ElementNameInAnyCase", "<OUTER s_title=\"x\"/>", true, "x"},
    {"AttributeNameInAnyCase", "<Outer S_TiTle=\"x\"/>", true, "x"},
    {"LaterDuplicateWins", "<Outer s_title=\"x\" S_TITLE='y' s_title=z />", true, "z"},
    {"UnquotedValue", "<Outer s_title=plain>text</Outer>", true, "plain"},
    {"QuoteInUnquotedValue", "<Outer s_title=it's />", false, "before"},
    {"SpacesAroundEquals", "<Outer s_title \n=\t'x' />", true, "x"},
    {"ValueKeepsBytesAndBreaks", "<Outer s_title=\"&amp;&#65;&foo; <a/> \r\n\t\xE4\" />", true,
     "&amp;&#65;&foo; <a/> \r\n\t\xE4"},
    {"DeclarationDoesNotSwitchTheEncoding",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Outer s_title=\"\xC3\xA4\"/>", true, "\xC3\xA4"},
    {"CommentsAndUnknownNodesAround",
     "<!-- c --><!DOCTYPE x>\n<Outer s_title='x'><!-- c2 --></Outer><!-- end -->", true, "x"},
    {"LaterTopLevelElementsIgnored", "<Outer s_title='x'/><Outer s_title='y'/>", true, "x"},
    {"NoAttributesChangeNothing", "<Outer/>", true, "before"},
    {"WrongElementName", "<Other s_title='x'/>", false, "before"},
    {"UnknownPrefixAfterApplied", "<Outer s_title='x' x_name='y'/>", false, "x"},
    {"ShortAttributeName", "<Outer s='x'/>", false, "before"},
    {"BadInteger", "<Outer i_count='12a' s_title='x'/>", false, "before"},
    {"BadFloatGoesOn", "<Outer f_rate='abc' s_title='x'/>", true, "x"},
    {"ChildElementRefused", "<Outer s_title='x'><Inner/></Outer>", false, "x"},
    {"BothQuotesCannotBeRead", "<Outer s_title='a\"b'c' />", false, "before"},
    {"Empty", "", false, "before"},
    {"OnlyWhitespace", " \r\n\t", false, "before"},
    {"OnlyDeclaration", "<?xml version=\"1.0\"?>", false, "before"},
    {"OnlyComment", "<!-- nothing -->", false, "before"},
    {"TextAtTopLevel", "x<Outer s_title='x'/>", false, "before"},
    {"TextAfterElement", "<Outer s_title='x'/> x", false, "before"},
    {"ByteOrderMark", "\xEF\xBB\xBF<Outer s_title='x'/>", false, "before"},
    {"UnclosedValue", "<Outer s_title='x/>", false, "before"},
    {"UnclosedElement", "<Outer s_title='x'>", false, "before"},
    {"EndTagOtherCase", "<Outer s_title='x'></outer>", false, "before"},
    {"EndTagWithBlank", "<Outer s_title='x'></Outer >", false, "before"},
    {"AttributeWithoutValue", "<Outer s_title />", false, "before"},
    {"NameWithDot", "<Outer s_ti.tle='x' />", false, "before"},
    {"UnclosedComment", "<!-- <Outer s_title='x'/>", false, "before"},
    {"CutInsideMultiByteCharacter", std::string("<?xml version=\"1.0\"?><Outer s_title=\"\xE2", 38), false,
     "before"},
    {"ZeroByteEndsTheText", std::string("<Outer s_title='x'/>\0junk", 25), true, "x"},
};

INSTANTIATE_TEST_SUITE_P(Documents, ReadingRulesTest, ::testing::ValuesIn(ReadingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(XmlRepresentationTest, ChildrenAreCreatedByTheFactoryAndWrittenBack)
{
    const std::string document =
        "<Outer s_title=\"a\">\n    <Inner s_title=\"b\">\n        <Inner s_title=\"c\" />\n"
        "    </Inner>\n    <Inner s_title=\"d\" />\n</Outer>";
    TTreeObject object;
    ASSERT_TRUE(object.LoadFromString(document, "", false));
    // Only the direct children count; the third Inner element belongs to the first of them.
    EXPECT_EQ(object.Children.size(), 2u);
    // The document already has the writer's layout, four blanks per level and a blank before the
    // closing slash, so it must come back byte for byte.
    EXPECT_EQ(object.SaveToString(""), document);
}

std::string Nested(std::size_t depth)
{
    std::string text = "<Outer>";
    // Outer is the first level, so one Inner fewer than the depth is added: Nested(3) holds two of
    // them.
    for (std::size_t i = 1; i < depth; ++i)
        text += "<Inner>";
    for (std::size_t i = 1; i < depth; ++i)
        text += "</Inner>";
    return text + "</Outer>";
}

TEST(XmlRepresentationTest, NestingIsBounded)
{
    // The maximum itself is allowed and one level more is refused with a null result.
    EXPECT_NE(ParseDocument(Nested(MaximumNestingDepth)), nullptr);
    EXPECT_EQ(ParseDocument(Nested(MaximumNestingDepth + 1)), nullptr);
    // Deep enough to exhaust the stack of a parser that recurses per level.
    EXPECT_EQ(ParseDocument(Nested(200000)), nullptr);
}

TEST(XmlRepresentationTest, AttributesPerElementAreBounded)
{
    std::string many = "<Outer";
    // The loop includes the maximum, which makes one distinct name too many.
    for (std::size_t i = 0; i <= MaximumAttributes; ++i)
        many += " s_k" + std::to_string(i) + "='v'";
    EXPECT_EQ(ParseDocument(many + "/>"), nullptr);
    // Repeats of one name are one attribute.
    std::string repeated = "<Outer";
    // More than twice the maximum in occurrences, but all with one name, so the bound counts
    // distinct names.
    for (std::size_t i = 0; i <= 2 * MaximumAttributes; ++i)
        repeated += " s_k='" + std::to_string(i) + "'";
    EXPECT_NE(ParseDocument(repeated + "/>"), nullptr);
}

} // namespace
