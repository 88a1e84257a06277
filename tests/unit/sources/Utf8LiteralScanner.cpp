/*
 * Walks a C++ source once from front to back and reports literals that hold a byte of 0x80 or
 * above outside a decoding call. Run picks the handler for the text at Pos; each handler moves on
 * through Advance, which keeps Line in step with Pos. Callees is the stack of open parentheses,
 * filled by Code and read by Judge when a literal ends.
 */
#include "Utf8LiteralScanner.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 2> DecodingCalls = {"Text1252FromUtf8", "QString::fromUtf8"};
constexpr std::array<std::string_view, 4> EncodingPrefixes = {"u8", "u", "U", "L"};

bool IsIdentifierChar(char c)
{
    // The colon counts, so that QString::fromUtf8 is read as one word. The cast is needed because
    // isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}

bool IsDecodingCall(std::string_view callee)
{
    for (const std::string_view call : DecodingCalls)
        if (callee == call)
            return true;
    return false;
}

bool IsEncodingPrefix(std::string_view word)
{
    for (const std::string_view prefix : EncodingPrefixes)
        if (word == prefix)
            return true;
    return false;
}

class Scanner {
public:
    explicit Scanner(const std::string& source) : Source(source) {}

    std::vector<int> Run()
    {
        while (Pos < Source.size()) {
            const char c = Source[Pos];
            // Comments go first, so that quotes in them open nothing, and R goes before the plain
            // string. A single quote after other word characters is a digit separator: in 1'000
            // the word before it is 1, neither empty nor an encoding prefix.
            if (Starts("//"))
                SkipPast("\n");
            else if (Starts("/*"))
                SkipPast("*/");
            else if (c == '"' && Word() == "R")
                RawLiteral();
            else if (c == '"')
                Literal('"');
            else if (c == '\'' && (Word().empty() || IsEncodingPrefix(Word())))
                Literal('\'');
            else
                Code(c);
        }
        return Found;
    }

private:
    bool Starts(std::string_view text) const { return Source.compare(Pos, text.size(), text) == 0; }

    void Advance(std::size_t count)
    {
        for (std::size_t i = 0; i < count && Pos < Source.size(); ++i, ++Pos)
            if (Source[Pos] == '\n')
                ++Line;
    }

    void SkipPast(std::string_view end)
    {
        const std::size_t at = Source.find(end, Pos);
        Advance(at == std::string::npos ? Source.size() - Pos : at + end.size() - Pos);
    }

    // The identifier that ends right before the current position.
    std::string_view Word() const
    {
        std::size_t start = Pos;
        while (start > 0 && IsIdentifierChar(Source[start - 1]))
            --start;
        return std::string_view(Source).substr(start, Pos - start);
    }

    void Code(char c)
    {
        // A parenthesis without a name before it pushes an empty callee, so that each closing one
        // still removes its own entry.
        if (c == '(') {
            std::size_t end = Pos;
            while (end > 0 && std::isspace(static_cast<unsigned char>(Source[end - 1])))
                --end;
            std::size_t start = end;
            while (start > 0 && IsIdentifierChar(Source[start - 1]))
                --start;
            Callees.emplace_back(Source.substr(start, end - start));
        } else if (c == ')' && !Callees.empty()) {
            Callees.pop_back();
        }
        Advance(1);
    }

    void Literal(char quote)
    {
        const int line = Line;
        const std::size_t start = Pos;
        Advance(1);
        // An escape is stepped over as two characters, so \" does not end the literal; a bare line
        // end does, which confines an unclosed quote to its line.
        while (Pos < Source.size() && Source[Pos] != quote && Source[Pos] != '\n')
            Advance(Source[Pos] == '\\' ? 2 : 1);
        Advance(1);
        Judge(start, line);
    }

    void RawLiteral()
    {
        const int line = Line;
        const std::size_t start = Pos;
        const std::size_t open = Source.find('(', Pos);
        if (open == std::string::npos) {
            Advance(Source.size() - Pos);
            return;
        }
        // R"x( gives the end )x", so a )" inside the text does not close it.
        const std::string end = ")" + Source.substr(Pos + 1, open - Pos - 1) + "\"";
        Advance(open - Pos);
        SkipPast(end);
        Judge(start, line);
    }

    void Judge(std::size_t start, int line)
    {
        for (std::size_t i = start; i < Pos; ++i) {
            if (static_cast<unsigned char>(Source[i]) >= 0x80) {
                // One report is enough for a literal, however many such bytes it holds.
                if (Callees.empty() || !IsDecodingCall(Callees.back()))
                    Found.push_back(line);
                return;
            }
        }
    }

    // A reference: the string has to outlive the scanner.
    const std::string& Source;
    std::size_t Pos = 0;
    int Line = 1;
    std::vector<std::string> Callees;
    std::vector<int> Found;
};

} // namespace

std::vector<int> StrayUtf8Literals(const std::string& source)
{
    return Scanner(source).Run();
}
