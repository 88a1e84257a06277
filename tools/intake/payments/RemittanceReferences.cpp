#include "RemittanceReferences.h"

#include "AsciiCharacters.h"
#include "CreditorReference.h"

#include <algorithm>

namespace {

// "RF", two check digits and at most 21 letters and digits.
constexpr std::size_t LongestReference = 25;
// The letter prints a reference in groups of four.
constexpr std::size_t GroupSize = 4;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the run of digits that ends here is a word of its own: anything that cannot
// continue a reference ends it ("168-Carol", "1234,RF50"), except a point, a dash or the like
// before more digits, which makes it part of a number ("35.00", "2024-05-21").
bool EndsWord(std::string_view text, std::size_t runEnd)
{
    return runEnd == text.size() || IsBlank(text[runEnd]) || runEnd + 1 == text.size() ||
           !IsAsciiDigit(text[runEnd + 1]);
}

bool StartsReference(std::string_view text, std::size_t at)
{
    return at + 4 <= text.size() && (text[at] == 'R' || text[at] == 'r') &&
           (text[at + 1] == 'F' || text[at + 1] == 'f') && IsAsciiDigit(text[at + 2]) &&
           IsAsciiDigit(text[at + 3]) && (at == 0 || !IsAsciiLetterOrDigit(text[at - 1]));
}

bool IsDigits(std::string_view text)
{
    for (const char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

struct TFound {
    std::string Reference;
    // Where the text after the candidate begins.
    std::size_t End = 0;
};

// The whole candidate that starts here, canonical, and where it ends.
TFound CandidateAt(std::string_view text, std::size_t start)
{
    TFound found;
    std::size_t at = start;
    while (true) {
        std::size_t runEnd = at;
        while (runEnd < text.size() && IsAsciiLetterOrDigit(text[runEnd]))
            ++runEnd;
        found.Reference += CanonicalReference(text.substr(at, runEnd - at));
        found.End = runEnd;
        std::size_t next = runEnd;
        while (next < text.size() && IsBlank(text[next]))
            ++next;
        std::size_t nextEnd = next;
        while (nextEnd < text.size() && IsAsciiLetterOrDigit(text[nextEnd]))
            ++nextEnd;
        const std::string_view group = text.substr(next, nextEnd - next);
        if (next == runEnd || group.empty() || group.size() > GroupSize || !IsDigits(group) ||
            !EndsWord(text, nextEnd) || found.Reference.size() % GroupSize != 0 ||
            found.Reference.size() + group.size() > LongestReference)
            return found;
        at = next;
    }
}

} // namespace

std::vector<std::string> ReferencesNamedIn(std::string_view text)
{
    std::vector<std::string> references;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!StartsReference(text, at)) {
            ++at;
            continue;
        }
        const TFound found = CandidateAt(text, at);
        if (IsValidCreditorReference(found.Reference) &&
            std::find(references.begin(), references.end(), found.Reference) == references.end())
            references.push_back(found.Reference);
        at = found.End;
    }
    return references;
}
