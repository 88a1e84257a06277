#include "BlowfishTextForm.h"
#include "Exceptions.h"
#include "VectorFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BlowfishTextFormTest, VectorsEncodeAndDecode)
{
    const auto rows = ReadVectorFile("text_form_vectors.txt");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row[1]);
        const std::string bytes = FromHex(row[0]);
        EXPECT_EQ(EncodeString(bytes), row[1]);
        EXPECT_EQ(DecodeString(row[1]), bytes);
    }
}

TEST(BlowfishTextFormTest, TextLengthFollowsTheByteCount)
{
    for (std::size_t length = 0; length <= 30; ++length)
        EXPECT_EQ(EncodeString(std::string(length, '\xA5')).size(), (4 * length + 2) / 3) << length;
}

TEST(BlowfishTextFormTest, ASingleTrailingCharacterAndUnusedLowBitsAreIgnored)
{
    EXPECT_EQ(DecodeString("MK7XM"), "abc");
    EXPECT_EQ(DecodeString("M"), "");
    // E and F differ only in bits that complete no byte.
    EXPECT_EQ(DecodeString("ME"), DecodeString("MF"));
}

TEST(BlowfishTextFormTest, CharactersOutsideTheAlphabetAreRefused)
{
    for (const std::string& text :
         std::vector<std::string>{"MK7X=", "MK7X\r\n", "MK 7X", "MK/7", "\xE4", std::string("MK\0X", 4)}) {
        SCOPED_TRACE(text);
        try {
            DecodeString(text);
            FAIL() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), "Blowfish: Error converting from Base64 - invalid character");
        }
    }
}

} // namespace
