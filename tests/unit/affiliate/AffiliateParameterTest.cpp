#include "AffiliateTestSupport.h"
#include "ProductSettings.h"
#include "TGlobalBlowFish.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AffiliateParameterTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(DeclaredValues(object), (std::array<std::string, 5>{}));
    EXPECT_EQ(object.FileTag, "");
    EXPECT_EQ(object.SaveToString(""),
              "<AffiliateParameterOverrider s_englishordersite=\"\" s_germanordersite=\"\" "
              "s_manualenglishordersite=\"\" s_manualgermanordersite=\"\" s_trackingid=\"\" />");
}

TEST_F(AffiliateParameterTest, FileTagComesFromTheTagFile)
{
    const struct {
        const char* name;
        std::string content;
        std::string tag;
    } cases[] = {
        {"OneLineAnyCase", "<FILETAG>abc</FileTag>", "abc"},
        {"ThreeLines", "<filetag>\r\nabc\r\n</filetag>\r\n", "\r\nabc\r\n"},
        {"LineFeedsBecomeCrLf", "<filetag>\nabc\n</filetag>", "\r\nabc\r\n"},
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
    std::filesystem::create_directory(Program.Path + "tag");
    EXPECT_EQ(TAffiliateParameterOverrider(Program.Path).FileTag, "");
}

TEST(ExtractTaggedTextTest, TagsAreFoundRegardlessOfCodePageCase)
{
    EXPECT_EQ(TAffiliateParameterOverrider::ExtractTaggedText("<\xE4tag>X\xFF</\xE4TAG>", "<\xC4TAG>",
                                                              "</\xC4tag>"),
              "X\xFF");
    EXPECT_EQ(TAffiliateParameterOverrider::ExtractTaggedText("<tag>abc", "<tag>", "tag>"), "");
}

TEST_F(AffiliateParameterTest, PlainAndEncryptedFilesGiveTheSameValues)
{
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
    Program.Write("affiliate",
                  EncryptedWithProductKey("<AffiliateParameterOverrider s_englishordersite='en' />"));
    ASSERT_TRUE(object.LoadAffiliateFile(Program.Path));
    EXPECT_EQ(object.TrackingId, "P17");
    EXPECT_EQ(object.EnglishOrderSite, "en");
}

} // namespace
