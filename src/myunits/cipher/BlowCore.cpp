/*
 * Carries out the Blowfish key schedule and the encryption of single blocks. InitArray has to run
 * before each key setup, because the setup changes the tables in place. After that the block calls
 * only read the tables and replace the contents of Block. Wipe leaves zeros, not the starting
 * values, so a new key needs InitArray again.
 */
#include "BlowCore.h"

namespace {

std::uint32_t ReadBigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void WriteBigEndian(std::uint32_t word, std::uint8_t* bytes)
{
    bytes[0] = static_cast<std::uint8_t>(word >> 24);
    bytes[1] = static_cast<std::uint8_t>(word >> 16);
    bytes[2] = static_cast<std::uint8_t>(word >> 8);
    bytes[3] = static_cast<std::uint8_t>(word);
}

} // namespace

void TBlowCore::InitArray()
{
    PArray = InitialPArray;
    SBoxes = InitialSBoxes;
}

// The length must not be zero, since it is the divisor that wraps the key position.
void TBlowCore::Blowfish_Core_Key_Setup(const std::uint8_t* key, std::size_t length)
{
    std::size_t next = 0;
    for (std::uint32_t& roundKey : PArray) {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            // The key position runs on from word to word: the key bytes 1, 2, 3 give 0x01020301,
            // then 0x02030102.
            word = (word << 8) | key[next];
            next = (next + 1) % length;
        }
        roundKey ^= word;
    }

    // Starting from a zero block, each result is both stored and encrypted next. The order
    // matters, as every encryption already uses the entries replaced before it: 9 for PArray and
    // 512 for the boxes.
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (std::size_t i = 0; i < PArray.size(); i += 2) {
        EncryptHalves(left, right);
        PArray[i] = left;
        PArray[i + 1] = right;
    }
    for (auto& box : SBoxes) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            EncryptHalves(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

// Two rounds per step keep the halves in place instead of swapping them every round.
void TBlowCore::EncryptHalves(std::uint32_t& left, std::uint32_t& right) const
{
    std::uint32_t l = left;
    std::uint32_t r = right;
    for (std::size_t i = 0; i < 16; i += 2) {
        l ^= PArray[i];
        r ^= Round(l);
        r ^= PArray[i + 1];
        l ^= Round(r);
    }
    // The halves cross over here because the loop never swapped them; the last two round keys are
    // mixed in at the same time.
    left = r ^ PArray[17];
    right = l ^ PArray[16];
}

void TBlowCore::DecryptHalves(std::uint32_t& left, std::uint32_t& right) const
{
    std::uint32_t l = left;
    std::uint32_t r = right;
    // Takes the round keys in reverse, 17 down to 2 in the loop and then 1 and 0, so each step
    // cancels its counterpart in EncryptHalves.
    for (std::size_t i = 17; i > 1; i -= 2) {
        l ^= PArray[i];
        r ^= Round(l);
        r ^= PArray[i - 1];
        l ^= Round(r);
    }
    left = r ^ PArray[0];
    right = l ^ PArray[1];
}

void TBlowCore::Blowfish_Core_Block_Encrypt()
{
    std::uint32_t left = ReadBigEndian(Block.data());
    std::uint32_t right = ReadBigEndian(Block.data() + 4);
    EncryptHalves(left, right);
    WriteBigEndian(left, Block.data());
    WriteBigEndian(right, Block.data() + 4);
}

void TBlowCore::Blowfish_Core_Block_Decrypt()
{
    std::uint32_t left = ReadBigEndian(Block.data());
    std::uint32_t right = ReadBigEndian(Block.data() + 4);
    DecryptHalves(left, right);
    WriteBigEndian(left, Block.data());
    WriteBigEndian(right, Block.data() + 4);
}

void TBlowCore::Wipe()
{
    PArray.fill(0);
    for (auto& box : SBoxes)
        box.fill(0);
    Block.fill(0);
}
