#pragma once

// Character classes of the ASCII range alone, whatever the process's locale: RTF control
// words, IBANs, creditor references and mail addresses define theirs so, and a locale's idea
// of a letter would take in the accented letters of a 1252 byte.

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsAsciiLetter(char c)
{
    return IsAsciiUpper(c) || (c >= 'a' && c <= 'z');
}

constexpr bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}
