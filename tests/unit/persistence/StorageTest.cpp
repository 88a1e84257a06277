/*
 * Covers saving and loading of persistent objects as plain or encrypted text, from strings and
 * from files. Encrypted text carries the marker enc10 in front of the ciphertext, and the fixture
 * builds such texts with its own cipher and the shared test key. The main subject is what a failed
 * load leaves behind: with restoring, the earlier values return and the result is false; without
 * it, an exception is raised; a file load reports false. The remaining tests pin how blanks,
 * control characters and zero bytes around or inside the text are treated.
 */
#include "BlowfishErrors.h"
#include "ErrorMessage.h"
#include "TGlobalBlowFish.h"
#include "TemporaryDirectory.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const std::string TestKey = "storage test key";

class StorageTest : public ::testing::Test {
protected:
    // Builds the same form that SaveToString gives for a key, so tests can prepare encrypted input
    // without saving an object first.
    std::string Encrypted(const std::string& plain) { return "enc10" + Cipher.Encrypt(plain, TestKey); }

    TGlobalBlowFish Cipher;
    TTemporaryDirectory Directory;
};

TEST_F(StorageTest, SavesPlainOrEncryptedAndLoadsBoth)
{
    TTestObject object;
    // These are single-byte characters, not UTF-8, and must pass through unchanged. The literal is
    // split because the e would otherwise be read as part of the hex escape.
    object.Title = "Gr\xFC\xDF"
                   "e";
    object.StorePersistentInt("count", -3);
    const std::string plain = object.SaveToString("");
    EXPECT_EQ(plain, "<Outer s_title=\"Gr\xFC\xDF"
                     "e\" i_count=\"-3\" />");
    const std::string encrypted = object.SaveToString(TestKey);
    EXPECT_EQ(encrypted.substr(0, 5), "enc10");
    EXPECT_EQ(Cipher.Decrypt(encrypted.substr(5), TestKey), plain);

    // The plain text is loaded with a key as well: without the marker the key plays no part.
    for (const std::string& text : {plain, encrypted}) {
        TTestObject reloaded;
        EXPECT_TRUE(reloaded.LoadFromString(text, TestKey, true));
        EXPECT_EQ(reloaded.SaveToString(""), plain);
    }
}

TEST_F(StorageTest, EncryptionKeyErrorsReachTheCaller)
{
    TTestObject object;
    // Blowfish takes keys of at most 56 bytes, so 57 is the first length that is too long.
    EXPECT_THROW(object.SaveToString(std::string(57, 'k')), EKeyError);
}

// One row per situation: the text (also written as a file), what LoadFromString gives with
// and without RestoreOnFailure ("" for false, otherwise the raised message), and that the
// file load gives false. Every failure leaves the title "before".
struct FailureCase {
    const char* name;
    std::string text;
    std::string key;
    std::string withRestore;
    std::string withoutRestore;
};

// Test listings name the row, not its bytes.
void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.name;
}

const std::string Unhandled = "unhandled exception occurred in TPersistentObject::LoadFromString";
// Raised for encrypted text without a key even when restoring was asked for, unlike the other
// failures in the table.
const std::string NoKey = "Exception nr. 21 in TPersistentObject::LoadFromString";

class FailureTableTest : public StorageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTableTest, FailedLoadsRestoreOrRaise)
{
    // A copy, because the placeholders below are replaced in it.
    FailureCase c = GetParam();
    // The table is built before any fixture and its cipher exist, so rows name the encrypted text
    // by a placeholder that is filled in here.
    if (c.text == "ENCRYPTED")
        c.text = Encrypted("<Outer s_title='new' />");
    // Keeps the marker and 15 characters of ciphertext and then appends a dollar sign.
    if (c.text == "DAMAGED")
        c.text = Encrypted("<Outer s_title='new' />").substr(0, 20) + "$";

    TTestObject object;
    object.Title = "before";
    // Starts as true so that the check below can tell a returned false from a call that never set
    // it.
    bool result = true;
    EXPECT_EQ(ErrorMessageOf([&] { result = object.LoadFromString(c.text, c.key, true); }),
              c.withRestore.empty() ? NoError : c.withRestore);
    // If the load raised, nothing was assigned, so the result only counts when no message is
    // expected.
    if (c.withRestore.empty()) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(object.Title, "before");

    // The title is not checked after this load, because without restoring, attributes read before
    // the failure may already have been applied.
    EXPECT_EQ(ErrorMessageOf([&] { object.LoadFromString(c.text, c.key, false); }),
              c.withoutRestore.empty() ? NoError : c.withoutRestore);

    TTestObject fromFile;
    fromFile.Title = "before";
    // Loading from a file turns even the missing key into false instead of an exception.
    EXPECT_FALSE(fromFile.LoadFromFile(Directory.Write("document", c.text), c.key));
    EXPECT_EQ(fromFile.Title, "before");
}

const FailureCase FailureCases[] = {
    {"Empty", "", TestKey, "", Unhandled},
    {"Whitespace", " \r\n\t ", TestKey, "", Unhandled},
    {"EncryptedWithoutKey", "ENCRYPTED", "", NoKey, NoKey},
    {"WrongKey", "ENCRYPTED", "another key", "", Unhandled},
    {"DamagedCiphertext", "DAMAGED", TestKey, "", Unhandled},
    {"ParseError", "<Outer s_title='new'", TestKey, "", Unhandled},
    {"NoElement", "<!-- none -->", TestKey, "", Unhandled},
    {"WrongElementName", "<Other s_title='new' />", TestKey, "", Unhandled},
    {"RejectedAttributeAfterApplied", "<Outer s_title='new' q_x='1' />", TestKey, "", Unhandled},
    {"RejectedChild", "<Outer s_title='new'><Inner /></Outer>", TestKey, "", Unhandled},
};

// GoogleTest builds test names from these, so a row's name must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Situations, FailureTableTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StorageTest, MissingFileFailsAndChangesNothing)
{
    TTestObject object;
    object.Title = "before";
    EXPECT_FALSE(object.LoadFromFile(Directory.Path + "missing", TestKey));
    // The path of the directory itself stands for something that exists but cannot be read as a
    // file.
    EXPECT_FALSE(object.LoadFromFile(Directory.Path, TestKey));
    EXPECT_EQ(object.Title, "before");
}

TEST_F(StorageTest, ExceptionsOfHooksPassLoadFromStringAndFailLoadFromFile)
{
    TThrowingObject object;
    object.Title = "before";
    // Restoring does not cover an exception from a hook: it passes through, and the title applied
    // before the hook ran stays. The file load below catches the same exception and puts the old
    // title back.
    EXPECT_THROW(object.LoadFromString("<Outer s_title='new' />", "", true), std::runtime_error);
    EXPECT_EQ(object.Title, "new");

    object.Title = "before";
    EXPECT_FALSE(object.LoadFromFile(Directory.Write("document", "<Outer s_title='new' />"), ""));
    EXPECT_EQ(object.Title, "before");
}

TEST_F(StorageTest, RestoreKeepsAutomaticValuesThatTheFailedLoadIntroduced)
{
    TTestObject object;
    object.Title = "before";
    object.StorePersistentInt("count", 1);
    // The load applies title, count and extra before i_bad fails on a value that is no integer.
    // Title and count return to their old values, but extra had none and therefore stays.
    EXPECT_FALSE(
        object.LoadFromString("<Outer s_title='new' i_count='2' s_extra='e' i_bad='x' />", "", true));
    EXPECT_EQ(object.SaveToString(""), "<Outer s_extra=\"e\" s_title=\"before\" i_count=\"1\" />");
}

// A file's words are joined by single blanks before parsing, so any run of whitespace becomes one
// blank, even inside a value, and blanks before the marker vanish. In the trailing case the
// closing quote is a word of its own, which leaves "a " as the title. A break inside the
// ciphertext turns into a blank there, and the load fails.
TEST_F(StorageTest, FilesAreReadWordByWord)
{
    const struct {
        const char* name;
        std::string content;
        bool loads;
        std::string title;
    } cases[] = {
        {"SpreadOverLines", "\r\n  <Outer\r\n\ts_title='x'\n  />\r\n", true, "x"},
        {"WhitespaceInValue", "<Outer s_title='a\r\nb  c\td' />", true, "a b c d"},
        {"TrailingWhitespaceIsOneSpace", "<Outer s_title='a \n' />", true, "a "},
        {"MarkerAndCiphertextOnTwoLines",
         "enc10\r\n" + Cipher.Encrypt("<Outer s_title='x' />", TestKey) + "\r\n", true, "x"},
        {"LeadingBlankBeforeMarker", "  \n" + Encrypted("<Outer s_title='x' />"), true, "x"},
        {"CiphertextBrokenOverLines",
         "enc10" + Cipher.Encrypt("<Outer s_title='x' />", TestKey).insert(10, "\r\n"), false, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestObject object;
        object.Title = "before";
        EXPECT_EQ(object.LoadFromFile(Directory.Write("document", c.content), TestKey), c.loads);
        EXPECT_EQ(object.Title, c.title);
    }
}

TEST_F(StorageTest, ALeadingBlankMakesAStringPlain)
{
    TTestObject object;
    // A string must begin with the marker itself. With a blank before it the text is parsed as XML
    // and fails, while the same content in a file loads.
    EXPECT_FALSE(object.LoadFromString(" " + Encrypted("<Outer s_title='x' />"), TestKey, true));
}

TEST_F(StorageTest, TrailingBlanksAndControlsAroundTheCiphertextAreTrimmed)
{
    TTestObject object;
    const std::string ciphertext = Cipher.Encrypt("<Outer s_title='x' />", TestKey);
    EXPECT_TRUE(object.LoadFromString("enc10 \t\x01" + ciphertext + "\r\n\x1F", TestKey, false));
    EXPECT_EQ(object.Title, "x");
}

TEST_F(StorageTest, DecryptedTextEndsAtItsFirstZeroByte)
{
    TTestObject object;
    // The length of 23 counts the 21 characters of the element, the zero byte and the stray
    // bracket after it, which must not reach the parser.
    const std::string plain = std::string("<Outer s_title='x' />\0<", 23);
    EXPECT_TRUE(object.LoadFromString("enc10" + Cipher.Encrypt(plain, TestKey), TestKey, false));
    EXPECT_EQ(object.Title, "x");
}

} // namespace
