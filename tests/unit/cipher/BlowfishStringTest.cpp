#include "Blowfish.h"
#include "BlowfishTextForm.h"
#include "ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

std::string Encrypted(TBlowfish& cipher, const std::string& plain)
{
    std::string out;
    cipher.EncString(plain, out);
    return out;
}

std::string Decrypted(TBlowfish& cipher, const std::string& ciphertext)
{
    std::string out;
    cipher.DecString(ciphertext, out);
    return out;
}

TEST(BlowfishStringTest, EveryModeRoundTripsEveryLengthWithBlockPadding)
{
    for (const TCipherMode mode : {ECB, CBC, CFB, OFB}) {
        for (const TStringMode stringMode : {smEncode, smNormal}) {
            TBlowfish cipher;
            cipher.SetCipherMode(mode);
            cipher.SetStringMode(stringMode);
            cipher.InitialiseString("schl\xFC"
                                    "ssel");
            for (std::size_t length = 1; length <= 33; ++length) {
                SCOPED_TRACE(::testing::Message()
                             << "mode " << mode << ", string mode " << stringMode << ", length " << length);
                std::string plain;
                for (std::size_t i = 0; i < length; ++i)
                    plain += static_cast<char>(i * 37);
                cipher.LoadIVString("Qrvbelmo");
                const std::string ciphertext = Encrypted(cipher, plain);
                const std::size_t bytes = 8 * (length / 8 + 1);
                EXPECT_EQ(ciphertext.size(), stringMode == smEncode ? (4 * bytes + 2) / 3 : bytes);
                cipher.LoadIVString("Qrvbelmo");
                EXPECT_EQ(Decrypted(cipher, ciphertext), plain);
            }
        }
    }
}

TEST(BlowfishStringTest, ChainingModesDependOnTheIvAndEcbDoesNot)
{
    for (const TCipherMode mode : {ECB, CBC, CFB, OFB}) {
        TBlowfish cipher;
        cipher.SetCipherMode(mode);
        cipher.InitialiseString("key");
        cipher.LoadIVString("AAAAAAAA");
        const std::string first = Encrypted(cipher, "sixteen bytes!!!");
        cipher.LoadIVString("BBBBBBBB");
        const std::string second = Encrypted(cipher, "sixteen bytes!!!");
        EXPECT_EQ(first == second, mode == ECB) << mode;
    }
}

TEST(BlowfishStringTest, IvBytesAreFoldedIntoEightPositions)
{
    TBlowfish folded;
    folded.SetCipherMode(CBC);
    folded.InitialiseString("key");
    folded.LoadIVString(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x01", 9));
    TBlowfish plain;
    plain.SetCipherMode(CBC);
    plain.InitialiseString("key");
    plain.LoadIVString(std::string("\x00\x02\x03\x04\x05\x06\x07\x08", 8));
    EXPECT_EQ(Encrypted(folded, "text"), Encrypted(plain, "text"));
}

TEST(BlowfishStringTest, EmptyInputGivesEmptyOutput)
{
    TBlowfish cipher;
    cipher.InitialiseString("key");
    EXPECT_EQ(Encrypted(cipher, ""), "");
    EXPECT_EQ(Decrypted(cipher, ""), "");
}

TEST(BlowfishStringTest, KeyBytesAreUsedCyclically)
{
    TBlowfish once;
    once.InitialiseString("abcdefg");
    TBlowfish twice;
    twice.InitialiseString("abcdefgabcdefg");
    EXPECT_EQ(Encrypted(once, "affiliate"), Encrypted(twice, "affiliate"));
}

// The last decrypted byte n removes n bytes when it is 1 to 8, and one byte otherwise.
TEST(BlowfishStringTest, UnpaddingReadsOnlyTheLastByte)
{
    const struct {
        std::string block;
        std::string expected;
    } cases[] = {
        {std::string("abcdefg\x03", 8), "abcde"},   {std::string("abcdefg\x08", 8), ""},
        {std::string("abcdefg\x00", 8), "abcdefg"}, {std::string("abcdefg\x09", 8), "abcdefg"},
        {std::string("abcdefg\xFF", 8), "abcdefg"},
    };
    TBlowfish cipher;
    cipher.SetStringMode(smNormal);
    cipher.InitialiseString("key");
    for (const auto& c : cases) {
        const std::string firstBlock = Encrypted(cipher, c.block).substr(0, 8);
        EXPECT_EQ(Decrypted(cipher, firstBlock), c.expected);
    }
}

TEST(BlowfishStringTest, ErrorMessages)
{
    TBlowfish cipher;
    std::string out;
    EXPECT_EQ(ErrorMessageOf([&] { cipher.InitialiseString(""); }),
              "Blowfish: Key must be between 1 and 56 bytes");
    EXPECT_EQ(ErrorMessageOf([&] { cipher.InitialiseString(std::string(57, 'k')); }),
              "Blowfish: Key must be between 1 and 56 bytes");
    EXPECT_EQ(ErrorMessageOf([&] { cipher.InitialiseString(std::string(56, 'k')); }), NoError);
    EXPECT_EQ(ErrorMessageOf([&] { cipher.InitialiseString(std::string(1, 'k')); }), NoError);

    TBlowfish unkeyed;
    EXPECT_EQ(ErrorMessageOf([&] { unkeyed.EncString("x", out); }), "Blowfish: Key not set");
    EXPECT_EQ(ErrorMessageOf([&] { unkeyed.DecString("", out); }), "Blowfish: Key not set");

    TBlowfish withoutIv;
    withoutIv.SetCipherMode(CBC);
    withoutIv.InitialiseString("key");
    EXPECT_EQ(ErrorMessageOf([&] { withoutIv.EncString("x", out); }), "Blowfish: IV not set");

    TBlowfish keyed;
    keyed.InitialiseString("key");
    EXPECT_EQ(ErrorMessageOf([&] { keyed.DecString("MK7X=", out); }),
              "Blowfish: Error converting from Base64 - invalid character");
    EXPECT_THROW(keyed.DecString("MK7X=", out), EConvertError);
}

// Eight bytes or more that are not whole blocks cannot be decrypted without reading past
// the data; they are refused like too short ones.
TEST(BlowfishStringTest, CiphertextThatIsNotWholeBlocksIsRefused)
{
    TBlowfish cipher;
    cipher.InitialiseString("key");
    for (std::size_t characters = 1; characters <= 30; ++characters) {
        const std::string text(characters, 'M');
        const std::size_t bytes = DecodeString(text).size();
        std::string out;
        if (bytes >= 8 && bytes % 8 == 0) {
            EXPECT_NO_THROW(cipher.DecString(text, out)) << characters;
            continue;
        }
        SCOPED_TRACE(characters);
        EXPECT_EQ(ErrorMessageOf([&] { cipher.DecString(text, out); }),
                  "Blowfish: Input not valid - too short");
        EXPECT_THROW(cipher.DecString(text, out), EInputError);
    }
}

TEST(BlowfishStringTest, BurnForgetsKeyAndIv)
{
    TBlowfish cipher;
    cipher.SetCipherMode(CBC);
    cipher.InitialiseString("key");
    cipher.LoadIVString("Qrvbelmo");
    std::string out;
    cipher.Burn();
    EXPECT_EQ(ErrorMessageOf([&] { cipher.EncString("x", out); }), "Blowfish: Key not set");
    cipher.InitialiseString("key");
    EXPECT_EQ(ErrorMessageOf([&] { cipher.EncString("x", out); }), "Blowfish: IV not set");
}

} // namespace
