#pragma once

#include <cstddef>
#include <string_view>

// One lexical element of rich text. Control words carry their name and an optional
// numeric parameter, already saturated to the 32-bit range.
struct RtfToken {
    enum class Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };

    Kind kind = Kind::End;
    std::string_view text;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    unsigned char byte = 0;
};

// Splits rich text into tokens. Raw line breaks are dropped, as rich text ignores them;
// malformed escapes are skipped, never read past the end of the input.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : Input(input) {}

    RtfToken Next();

    // Skips the raw bytes that follow a \binN control word.
    void SkipBytes(std::size_t count);

private:
    RtfToken ReadControl();
    RtfToken ReadText();
    int ReadParameter(bool& hasParameter);

    std::string_view Input;
    std::size_t Position = 0;
};
