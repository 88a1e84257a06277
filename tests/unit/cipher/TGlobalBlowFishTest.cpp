#include "Blowfish.h"
#include "TGlobalBlowFish.h"
#include "VectorFile.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class TGlobalBlowFishTest : public ::testing::Test {
protected:
    TGlobalBlowFish Cipher;
};

TEST_F(TGlobalBlowFishTest, MatchesIndependentlyComputedTextsForKeysOfOneTo56Bytes)
{
    const auto rows = ReadVectorFile("string_vectors.txt");
    ASSERT_EQ(rows.size(), 56u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row[0].size(), i + 1);
        SCOPED_TRACE(row[0]);
        const std::string plain = FromHex(row[1]);
        EXPECT_EQ(Cipher.Encrypt(plain, row[0]), row[2]);
        EXPECT_EQ(Cipher.Decrypt(row[2], row[0]), plain);
    }
}

TEST_F(TGlobalBlowFishTest, RoundTripsRandomTextsUnderEveryKeyLength)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t keyLength = 1; keyLength <= 56; ++keyLength) {
        std::string key;
        for (std::size_t i = 0; i < keyLength; ++i)
            key += static_cast<char>(byte(random));
        std::string text;
        for (std::size_t i = 0, length = keyLength * 3 % 41; i < length; ++i)
            text += static_cast<char>(byte(random));
        EXPECT_EQ(Cipher.Decrypt(Cipher.Encrypt(text, key), key), text) << keyLength;
    }
}

TEST_F(TGlobalBlowFishTest, SizesOfTheTextForm)
{
    EXPECT_EQ(Cipher.Encrypt("", "key"), "");
    EXPECT_EQ(Cipher.Decrypt("", "key"), "");
    EXPECT_EQ(Cipher.Encrypt("1234567", "key").size(), 11u);
    EXPECT_EQ(Cipher.Encrypt("12345678", "key").size(), 22u);
}

TEST_F(TGlobalBlowFishTest, KeyOfWrongLengthRaisesFromEncryptAndEmptiesDecrypt)
{
    const std::string valid = Cipher.Encrypt("text", "key");
    for (const std::string& key : {std::string(), std::string(57, 'k')}) {
        try {
            Cipher.Encrypt("text", key);
            FAIL() << "no error";
        } catch (const EKeyError& error) {
            EXPECT_STREQ(error.what(), "Blowfish: Key must be between 1 and 56 bytes");
        }
        EXPECT_EQ(Cipher.Decrypt(valid, key), "");
    }
    // A failed call leaves nothing behind for the next one.
    EXPECT_EQ(Cipher.Decrypt(valid, "key"), "text");
}

TEST_F(TGlobalBlowFishTest, DamagedCiphertextDecryptsToEmptyText)
{
    const std::string valid = Cipher.Encrypt("<AffiliateParameterOverrider />", "key");
    for (const std::string& damaged :
         std::vector<std::string>{valid + "\r\n", valid + " ", valid + "=", " " + valid, valid.substr(0, 10),
                                  std::string("M"), valid.substr(0, valid.size() - 4)}) {
        EXPECT_EQ(Cipher.Decrypt(damaged, "key"), "") << damaged;
    }
}

TEST_F(TGlobalBlowFishTest, WrongKeyGivesScrambledBytesNotAnError)
{
    const std::string plain = "<AffiliateParameterOverrider s_trackingid=\"p17\" />";
    const std::string scrambled = Cipher.Decrypt(Cipher.Encrypt(plain, "right key"), "wrong key");
    EXPECT_NE(scrambled, plain);
    // 56 decrypted bytes, shortened by one to eight.
    EXPECT_GE(scrambled.size(), 48u);
    EXPECT_LE(scrambled.size(), 55u);
}

} // namespace
