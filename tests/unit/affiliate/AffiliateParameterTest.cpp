/*
 * Tests how TAffiliateParameterOverrider reads the files "tag" and "affiliate" from a program
 * directory. The tag is read during construction, so those tests build a new object after each
 * write, while LoadAffiliateFile can be called again on the same object. The fixture supplies a
 * fresh directory and the cipher for encrypted files. The cases cover character conversion, limits
 * on what is read, plain against encrypted files, and what a refused or later file does to values
 * already loaded.
 */
#include "AffiliateTestSupport.h"
#include "ProductSettings.h"
#include "TGlobalBlowFish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include <sys/stat.h>

namespace {

class AffiliateParameterTest : public ::testing::Test {
protected:
    // An encrypted file is the marker "enc10" followed directly by the cipher's output under the
    // product key.
    std::string EncryptedWithProductKey(const std::string& plain)
    {
        return "enc10" + Cipher.Encrypt(plain, std::string(ProductSettings::AffiliateKey()));
    }

    TGlobalBlowFish Cipher;
    TTemporaryDirectory Program;
};

TEST_F(AffiliateParameterTest, WithoutFilesEverythingIsEmpty)
{
    TAffiliateParameterOverrider object(Program.Path);
    EXPECT_FALSE(object.LoadAffiliateFile(Program.Path));
    // The parentheses keep the comma in the template arguments from splitting the macro's
    // arguments. The empty braces give five empty strings.
    EXPECT_EQ(DeclaredValues(object), (std::array<std::string, 5>{}));
    EXPECT_EQ(object.FileTag, "");
    EXPECT_EQ(object.SaveToString(""),
              "<AffiliateParameterOverrider s_englishordersite=\"\" s_germanordersite=\"\" "
              "s_manualenglishordersite=\"\" s_manualgermanordersite=\"\" s_trackingid=\"\" />");
}

TEST_F(AffiliateParameterTest, FileTagComesFromTheTagFile)
{
    // Expected tags are code page bytes, so the UTF-8 pair C3 B6 becomes the single byte F6. Of an
    // escape sequence just the control byte goes: "\x1b[2J" leaves "[2J". Without both tags in
    // place the result is empty, and of two tagged texts the first counts.
    const struct {
        const char* name;
        std::string content;
        std::string tag;
    } cases[] = {
        {"OneLineAnyCase", "<FILETAG>abc</FileTag>", "abc"},
        {"ThreeLinesMakeOne", "<filetag>\r\nabc\r\n</filetag>\r\n", "abc"},
        {"LineFeedsAreRemoved", "<filetag>\nabc\n</filetag>", "abc"},
        // Line breaks of every kind and control characters reach no code and no address.
        {"ControlsAreRemoved", "<filetag>CD-\r\n2024\v\x1b[2J\x0c\x1c\x7f\x81\x8d\x01x</filetag>",
         "CD-2024[2Jx"},
        {"Utf8LineSeparatorsAreRemoved", "<filetag>CD\xe2\x80\xa8-\xc2\x85\xe2\x80\xa9K\xc3\xb6ln</filetag>",
         "CD-K\xf6ln"},
        {"BlanksKept", "x <filetag> a b </filetag> y", " a b "},
        {"NoClosingTag", "<filetag>abc", ""},
        {"NoOpeningTag", "abc</filetag>", ""},
        {"FirstOfTwo", "<filetag>one</filetag><filetag>two</filetag>", "one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program.Write("tag", c.content);
        EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, c.tag);
    }
}

TEST_F(AffiliateParameterTest, UnreadableTagFileLeavesTheTagEmpty)
{
    // A directory under this name cannot be read as a file even by root, for whom removed read
    // permission would change nothing.
    std::filesystem::create_directory(Program.Path + "tag");
    EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, "");
}

// Editors save UTF-8 today, with or without a byte-order mark; the order number must still
// carry the letters as the system's code page holds them.
TEST_F(AffiliateParameterTest, TagFileSavedAsUtf8IsConverted)
{
    // Conversion is all or nothing: in MalformedUtf8 a valid pair precedes a lone C3, and the
    // bytes stay as they were. A letter the code page lacks becomes "?". Some literals are split
    // before "d" because it is a hex digit and would otherwise be taken into the escape.
    const struct {
        const char* name;
        std::string content;
        std::string tag;
    } cases[] = {
        {"Utf8", "<filetag>CD-K\xC3\xB6ln</filetag>", "CD-K\xF6ln"},
        {"Utf8WithByteOrderMark", "\xEF\xBB\xBF<filetag>CD-K\xC3\xB6ln \xE2\x82\xAC</filetag>",
         "CD-K\xF6ln \x80"},
        {"Utf8OutsideTheCodePage",
         "<filetag>\xC5\x81\xC3\xB3"
         "d\xC5\xBA</filetag>",
         "?\xF3"
         "d?"},
        {"CodePageBytes", "<filetag>CD-K\xF6ln</filetag>", "CD-K\xF6ln"},
        {"MalformedUtf8", "<filetag>\xC3\xB6\xC3</filetag>", "\xC3\xB6\xC3"},
        {"OverlongUtf8", "<filetag>\xC0\xAF\xC3\xB6</filetag>", "\xC0\xAF\xC3\xB6"},
        {"ByteOrderMarkAndAscii", "\xEF\xBB\xBF<filetag>CD-2024</filetag>", "CD-2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program.Write("tag", c.content);
        EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, c.tag);
    }
}

// Whatever lies under the two names, reading it must end at once and cost little: a FIFO must
// not hang the window, a device must not fill the memory, a huge file must not slow every page.
TEST_F(AffiliateParameterTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    // The limit is inclusive: 65536 bytes are still read, 65537 are refused.
    const std::size_t bound = 64 * 1024;
    const std::string affiliate = "<AffiliateParameterOverrider s_trackingid='second' />";
    const std::string tag = "<filetag>second</filetag>";
    // Trailing blanks leave the text valid, so the size alone decides. The size must not be below
    // the text's length, or the unsigned subtraction wraps.
    const auto padded = [](const std::string& text, std::size_t size) {
        return text + std::string(size - text.size(), ' ');
    };
    const std::function<void(const std::string&)> refused[] = {
        [](const std::string& path) { std::filesystem::create_directory(path); },
        [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
        [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
        [&](const std::string& path) {
            // Write puts the directory in front of the name itself, so that part is cut off the
            // full path first.
            Program.Write(path.substr(Program.Path.size()), padded(tag, bound + 1));
        },
    };
    TAffiliateParameterOverrider object(Program.Path);
    // Loading "first" beforehand lets the loop tell a refusal that keeps the values from one that
    // clears them.
    Program.Write("affiliate", "<AffiliateParameterOverrider s_trackingid='first' />");
    ASSERT_TRUE(object.LoadAffiliateFile(Program.Path));

    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(i);
        // The names must be free before each round: mkfifo fails on an existing one, and writing
        // through the leftover link would go to /dev/zero. remove_all deletes the link, not its
        // target.
        for (const char* name : {"affiliate", "tag"})
            std::filesystem::remove_all(Program.Path + name);
        refused[i](Program.Path + "tag");
        // The last entry writes the tag's text, which would be refused as an affiliate file for
        // its content. A valid affiliate document of the same size makes the size the reason.
        if (i + 1 == std::size(refused))
            Program.Write("affiliate", padded(affiliate, bound + 1));
        else
            refused[i](Program.Path + "affiliate");
        EXPECT_FALSE(object.LoadAffiliateFile(Program.Path));
        EXPECT_EQ(object.TrackingId, "first");
        EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, "");
    }

    // The same texts at exactly the limit are accepted, which shows that the padding was not what
    // caused the refusals.
    Program.Write("affiliate", padded(affiliate, bound));
    Program.Write("tag", padded(tag, bound));
    EXPECT_TRUE(object.LoadAffiliateFile(Program.Path));
    EXPECT_EQ(object.TrackingId, "second");
    EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, "second");
}

// The program directory's path is the file system's bytes, whatever letters name its folders.
TEST_F(AffiliateParameterTest, FilesAreFoundUnderNonAsciiFolderNames)
{
    // The folder name is UTF-8, and its last letter has no place in the Western code page the tags
    // are converted to, so passing the path through that code page would lose the folder.
    const std::string directory = Program.Path + "Bestellung f\xC3\xBCr Kunden \xC5\x82/";
    std::filesystem::create_directory(directory);
    Program.Write(directory.substr(Program.Path.size()) + "tag", "<filetag>CD</filetag>");
    Program.Write(directory.substr(Program.Path.size()) + "affiliate",
                  EncryptedWithProductKey("<AffiliateParameterOverrider s_trackingid='P17' />"));
    TAffiliateParameterOverrider object(directory);
    EXPECT_EQ(object.FileTag, "CD");
    EXPECT_TRUE(object.LoadAffiliateFile(directory));
    EXPECT_EQ(object.TrackingId, "P17");
}

TEST(ExtractTaggedTextTest, TagsAreFoundRegardlessOfCodePageCase)
{
    // E4 and C4 are the small and capital form of one letter in the code page, so comparing case
    // for ASCII alone would miss these tags. The FF in the text comes back unchanged.
    EXPECT_EQ(TAffiliateParameterOverrider::ExtractTaggedText("<\xE4tag>X\xFF</\xE4TAG>", "<\xC4TAG>",
                                                              "</\xC4tag>"),
              "X\xFF");
    // "tag>" also occurs inside the opening tag. The search for the end must start behind the
    // opening tag, where "abc" has none, so the result is empty.
    EXPECT_EQ(TAffiliateParameterOverrider::ExtractTaggedText("<tag>abc", "<tag>", "tag>"), "");
}

TEST_F(AffiliateParameterTest, PlainAndEncryptedFilesGiveTheSameValues)
{
    // Mixes letter case in the names, both kinds of quotes and a raw "<IDATA>" in a value. The
    // undeclared s_extra must not make the document fail.
    const std::string document =
        "<affiliateparameteroverrider S_GermanOrderSite=\"https://partner.example/de?d=<IDATA>\" "
        "s_englishordersite='https://partner.example/en' s_manualgermanordersite=\"m-de\" "
        "s_manualenglishordersite=\"m-en\" s_trackingid=\"P 17\" s_extra=\"kept\" />";
    TAffiliateParameterOverrider plain(Program.Path);
    Program.Write("affiliate", document);
    ASSERT_TRUE(plain.LoadAffiliateFile(Program.Path));
    EXPECT_EQ(DeclaredValues(plain),
              (std::array<std::string, 5>{"https://partner.example/de?d=<IDATA>",
                                          "https://partner.example/en", "m-de", "m-en", "P 17"}));

    // A new object, so that no value can be left over from the plain file.
    TAffiliateParameterOverrider encrypted(Program.Path);
    Program.Write("affiliate", EncryptedWithProductKey(document));
    ASSERT_TRUE(encrypted.LoadAffiliateFile(Program.Path));
    EXPECT_EQ(DeclaredValues(encrypted), DeclaredValues(plain));
}

TEST_F(AffiliateParameterTest, RejectedDocumentsChangeNoValue)
{
    TAffiliateParameterOverrider object(Program.Path);
    Program.Write("affiliate",
                  "<AffiliateParameterOverrider s_trackingid='first' s_germanordersite='site' />");
    ASSERT_TRUE(object.LoadAffiliateFile(Program.Path));
    const auto loaded = DeclaredValues(object);

    // Each document is unacceptable in one way: a child element, an attribute with another prefix,
    // a different root, a missing end, or another key. They all carry "second", so values taken
    // over before the refusal would show.
    for (const std::string& document : {
             std::string("<AffiliateParameterOverrider s_trackingid='second'><child "
                         "/></AffiliateParameterOverrider>"),
             std::string("<AffiliateParameterOverrider s_trackingid='second' n_x='1' />"),
             std::string("<Other s_trackingid='second' />"),
             std::string("<AffiliateParameterOverrider s_trackingid='second'"),
             "enc10" + Cipher.Encrypt("<AffiliateParameterOverrider s_trackingid='second' />", "another key"),
         }) {
        Program.Write("affiliate", document);
        EXPECT_FALSE(object.LoadAffiliateFile(Program.Path)) << document;
        EXPECT_EQ(DeclaredValues(object), loaded) << document;
    }
}

TEST_F(AffiliateParameterTest, ALaterFileOverlaysTheEarlierOne)
{
    TAffiliateParameterOverrider object(Program.Path);
    Program.Write("affiliate", "<AffiliateParameterOverrider s_trackingid='P17' />");
    ASSERT_TRUE(object.LoadAffiliateFile(Program.Path));
    // This document leaves out s_trackingid. The earlier P17 must survive, so loading sets what a
    // file names and does not reset the rest.
    Program.Write("affiliate",
                  EncryptedWithProductKey("<AffiliateParameterOverrider s_englishordersite='en' />"));
    ASSERT_TRUE(object.LoadAffiliateFile(Program.Path));
    EXPECT_EQ(object.TrackingId, "P17");
    EXPECT_EQ(object.EnglishOrderSite, "en");
}

} // namespace
