#pragma once

#include "BlowfishTables.h"

#include <array>
#include <cstdint>

// The key schedule and the 16-round block transformation on one 8-byte block register,
// whose halves are read big-endian.
class TBlowCore {
public:
    static constexpr std::size_t BlockSize = 8;
    using TBlock = std::array<std::uint8_t, BlockSize>;

    std::array<std::uint32_t, BlowfishRoundKeys> PArray{};
    std::array<std::array<std::uint32_t, BlowfishSBoxSize>, BlowfishSBoxes> SBoxes{};
    TBlock Block{};

    void InitArray();
    // Mixes the key bytes (1 to 56, taken cyclically) into the starting values.
    void Blowfish_Core_Key_Setup(const std::uint8_t* key, std::size_t length);

    void Blowfish_Core_Block_Encrypt();
    void Blowfish_Core_Block_Decrypt();

    void Wipe();

private:
    std::uint32_t Round(std::uint32_t half) const
    {
        return ((SBoxes[0][half >> 24] + SBoxes[1][(half >> 16) & 0xFF]) ^ SBoxes[2][(half >> 8) & 0xFF]) +
               SBoxes[3][half & 0xFF];
    }
    void EncryptHalves(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptHalves(std::uint32_t& left, std::uint32_t& right) const;
};
