/*
 * Checks the cipher against published vectors stored as hexadecimal columns in text files. Single
 * blocks go through TBlowCore, with rows of key, clear text and cipher text. Chaining modes go
 * through TBlowfish, with rows of mode, key, initial vector, clear text and the expected start of
 * the result.
 */
#include "BlowCore.h"
#include "Blowfish.h"
#include "VectorFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

std::string BlockToString(const TBlowCore::TBlock& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

TBlowCore::TBlock StringToBlock(const std::string& bytes)
{
    TBlowCore::TBlock block{};
    // Copies a full block whatever the length of the input, so the string must hold at least that
    // many bytes.
    std::memcpy(block.data(), bytes.data(), block.size());
    return block;
}

void ExpectBlockVectors(const std::string& fileName, std::size_t expectedCount)
{
    const auto rows = ReadVectorFile(fileName);
    // The fixed count makes a shortened vector file fail instead of passing with fewer rows.
    ASSERT_EQ(rows.size(), expectedCount);
    for (const auto& row : rows) {
        SCOPED_TRACE(fileName + ": key " + row[0]);
        const std::string key = FromHex(row[0]);
        TBlowCore core;
        core.InitArray();
        core.Blowfish_Core_Key_Setup(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());

        // Block is transformed in place: decryption works on what encryption left there and has to
        // restore the clear text.
        core.Block = StringToBlock(FromHex(row[1]));
        core.Blowfish_Core_Block_Encrypt();
        EXPECT_EQ(BlockToString(core.Block), FromHex(row[2]));
        core.Blowfish_Core_Block_Decrypt();
        EXPECT_EQ(BlockToString(core.Block), FromHex(row[1]));
    }
}

TEST(BlowfishBlockTest, PublishedEcbVectors)
{
    ExpectBlockVectors("ecb_vectors.txt", 34);
}

TEST(BlowfishBlockTest, PublishedVariableKeyLengthVectors)
{
    ExpectBlockVectors("variable_key_vectors.txt", 24);
}

// The published chaining vectors pad differently, so only the blocks that precede any
// padding (or, in the stream modes, the bytes before it) can be compared.
TEST(BlowfishBlockTest, PublishedChainingVectorsAgreeBeforeThePadding)
{
    const std::map<std::string, TCipherMode> modes = {{"CBC", CBC}, {"CFB", CFB}, {"OFB", OFB}};
    const auto rows = ReadVectorFile("chaining_vectors.txt");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        TBlowfish cipher;
        cipher.SetCipherMode(modes.at(row[0]));
        cipher.SetStringMode(smNormal);
        cipher.InitialiseString(FromHex(row[1]));
        cipher.LoadIVString(FromHex(row[2]));
        const std::string clear = FromHex(row[3]);
        std::string encrypted;
        cipher.EncString(clear, encrypted);
        EXPECT_EQ(encrypted.size(), 32u);
        // May be shorter than the 32 bytes produced; just this leading part is compared.
        const std::string expectedStart = FromHex(row[4]);
        EXPECT_EQ(encrypted.substr(0, expectedStart.size()), expectedStart);

        // The initial vector is loaded again so that decryption starts from the same state as
        // encryption did.
        cipher.LoadIVString(FromHex(row[2]));
        std::string decrypted;
        cipher.DecString(encrypted, decrypted);
        EXPECT_EQ(decrypted, clear);
    }
}

} // namespace
