#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t BlowfishRoundKeys = 18;
inline constexpr std::size_t BlowfishSBoxes = 4;
inline constexpr std::size_t BlowfishSBoxSize = 256;

// The cipher's fixed starting values, before a key is mixed in.
extern const std::array<std::uint32_t, BlowfishRoundKeys> InitialPArray;
extern const std::array<std::array<std::uint32_t, BlowfishSBoxSize>, BlowfishSBoxes> InitialSBoxes;
