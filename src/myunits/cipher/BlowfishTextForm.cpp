/*
 * Turns bytes into printable characters and back, three bytes to four characters of six bits each.
 * The decoding table is computed from Alphabet at compile time, so both directions follow the same
 * character order.
 */
#include "BlowfishTextForm.h"

#include "Exceptions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr char Alphabet[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table{};
    table.fill(NotInAlphabet);
    // Stopping at 64 keeps the literal's terminating null out of the table.
    for (int value = 0; value < 64; ++value)
        table[static_cast<unsigned char>(Alphabet[value])] = value;
    return table;
}

constexpr std::array<int, 256> DecodeTable = MakeDecodeTable();

} // namespace

std::string EncodeString(const std::string& bytes)
{
    std::string text;
    // This is the exact length, rounded up: 8 bytes need (32 + 2) / 3 = 11 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t groupSize = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < groupSize ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
        // A group gives one character more than it has bytes. The single byte 0xFF is filled up to
        // 0xFF0000 and gives the values 63 and 48, "zk".
        for (std::size_t j = 0; j <= groupSize; ++j)
            text += Alphabet[(group >> (18 - 6 * j)) & 0x3F];
    }
    return text;
}

std::string DecodeString(const std::string& text)
{
    // The whole text is checked first, so the value -1 never reaches the shifts below.
    for (const char c : text)
        if (DecodeTable[static_cast<unsigned char>(c)] == NotInAlphabet)
            throw EConvertError("Blowfish: Error converting from Base64 - invalid character");

    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::size_t groupSize = std::min<std::size_t>(4, text.size() - i);
        if (groupSize < 2)
            break;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const int value = j < groupSize ? DecodeTable[static_cast<unsigned char>(text[i + j])] : 0;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // A group gives one byte fewer than it has characters, so 11 characters return 8 bytes.
        for (std::size_t j = 0; j + 1 < groupSize; ++j)
            bytes += static_cast<char>((group >> (16 - 8 * j)) & 0xFF);
    }
    return bytes;
}
