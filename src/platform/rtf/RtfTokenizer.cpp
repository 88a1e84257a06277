/*
 * Splits rich text into braces, control words, control symbols, hexadecimal bytes and runs of
 * text, one token per call of Next. The position moves only forward, and Next chooses the reading
 * method by the character it stands on. Text and word names are views into the input and live no
 * longer than it does. After a \bin word the caller has to call SkipBytes before the next token,
 * or the raw bytes would be split as well.
 */
#include "RtfTokenizer.h"

#include "AsciiCharacters.h"

#include <algorithm>
#include <climits>

namespace {

int HexValue(char c)
{
    if (IsAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken TokenOf(RtfToken::Kind kind)
{
    RtfToken token;
    token.kind = kind;
    return token;
}

RtfToken SymbolToken(char symbol)
{
    RtfToken token = TokenOf(RtfToken::Kind::ControlSymbol);
    token.symbol = symbol;
    return token;
}

} // namespace

RtfToken RtfTokenizer::Next()
{
    while (Position < Input.size()) {
        const char c = Input[Position];
        // Raw line breaks carry no meaning in rich text; they only end a run, so one sentence may
        // come as several tokens.
        if (c == '\r' || c == '\n') {
            ++Position;
            continue;
        }
        if (c == '{') {
            ++Position;
            return TokenOf(RtfToken::Kind::GroupStart);
        }
        if (c == '}') {
            ++Position;
            return TokenOf(RtfToken::Kind::GroupEnd);
        }
        if (c == '\\')
            return ReadControl();
        return ReadText();
    }
    return {};
}

void RtfTokenizer::SkipBytes(std::size_t count)
{
    // Compared with what is left instead of adding first, so a huge count stops at the end of the
    // input and cannot wrap around.
    Position += std::min(count, Input.size() - Position);
}

RtfToken RtfTokenizer::ReadText()
{
    // Next comes here only on an ordinary character, so the run has at least one byte and the
    // position advances.
    const std::size_t start = Position;
    while (Position < Input.size()) {
        const char c = Input[Position];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
            break;
        ++Position;
    }
    RtfToken token = TokenOf(RtfToken::Kind::Text);
    token.text = Input.substr(start, Position - start);
    return token;
}

RtfToken RtfTokenizer::ReadControl()
{
    ++Position; // the backslash
    if (Position >= Input.size())
        return {};
    const char first = Input[Position];
    if (!IsAsciiLetter(first)) {
        ++Position;
        if (first == '\'') {
            const int high = Position < Input.size() ? HexValue(Input[Position]) : -1;
            const int low = Position + 1 < Input.size() ? HexValue(Input[Position + 1]) : -1;
            // Nothing after the apostrophe has been consumed yet, so the characters that are no
            // valid pair are read again as ordinary input.
            if (high < 0 || low < 0)
                return SymbolToken('\'');
            Position += 2;
            RtfToken token = TokenOf(RtfToken::Kind::HexByte);
            // For \'e9 this is 14 * 16 + 9 = 233.
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        // An escaped line break is a paragraph mark.
        const char symbol = (first == '\r' || first == '\n') ? '\n' : first;
        // A carriage return with its line feed makes one paragraph mark, not two.
        if (first == '\r' && Position < Input.size() && Input[Position] == '\n')
            ++Position;
        return SymbolToken(symbol);
    }
    const std::size_t start = Position;
    while (Position < Input.size() && IsAsciiLetter(Input[Position]))
        ++Position;
    RtfToken token = TokenOf(RtfToken::Kind::ControlWord);
    token.text = Input.substr(start, Position - start);
    token.parameter = ReadParameter(token.hasParameter);
    // One space belongs to the word as its delimiter; a second one is text. In "\b  x" the text is
    // " x".
    if (Position < Input.size() && Input[Position] == ' ')
        ++Position;
    return token;
}

int RtfTokenizer::ReadParameter(bool& hasParameter)
{
    bool negative = false;
    // A minus sign counts only before a digit; otherwise it stays in the input as text, as in
    // \b-x.
    if (Position + 1 < Input.size() && Input[Position] == '-' && IsAsciiDigit(Input[Position + 1])) {
        negative = true;
        ++Position;
    }
    hasParameter = Position < Input.size() && IsAsciiDigit(Input[Position]);
    // Saturates instead of overflowing: hostile input may carry any number of digits.
    long long value = 0;
    while (Position < Input.size() && IsAsciiDigit(Input[Position])) {
        // The value is at most INT_MAX before each step, so ten times it plus a digit fits in a
        // long long.
        value = std::min<long long>(value * 10 + (Input[Position] - '0'), INT_MAX);
        ++Position;
    }
    // The negated limit, -INT_MAX, still fits in an int. Without digits the result is 0, which
    // hasParameter tells apart from a written 0.
    return static_cast<int>(negative ? -value : value);
}
