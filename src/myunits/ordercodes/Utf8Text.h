#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// U+FFFD, which takes the place of what cannot or must not be shown.
inline constexpr std::string_view ReplacementCharacter = "\xef\xbf\xbd";

// The codes carry UTF-8 and are cut to fit their symbols; a cut never splits a character.

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// The number of characters (code points) in valid UTF-8.
std::size_t Utf8Length(std::string_view text);

// The byte length of the first character of valid UTF-8 (1 for a stray byte).
std::size_t Utf8CharacterSize(std::string_view text);

// The length of the well-formed UTF-8 character at the start of text, 0 when there is none
// (a stray, overlong, surrogate or cut sequence).
std::size_t WellFormedUtf8Size(std::string_view text);

// True when the UTF-8 text starts with a C1 control (U+0080 to U+009F, NEL among them), which
// has no picture and which readers may take for a line break.
bool StartsWithC1Control(std::string_view text);

// The longest start of valid UTF-8 that has at most maxCharacters characters and at most
// maxBytes bytes.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxCharacters, std::size_t maxBytes);
