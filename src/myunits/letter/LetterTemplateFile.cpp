/*
 * Loads a letter template and refuses one that could not make a letter. The bytes are read under a
 * size limit, their line ends are made uniform, and that text is checked for its rich-text frame
 * and required placeholders before it is returned. The language flag chooses the wording of
 * errors, not what is accepted.
 */
#include "LetterTemplateFile.h"

#include "AsciiCharacters.h"
#include "Exceptions.h"
#include "LineFile.h"
#include "Text1252.h"

namespace {

const char* const RequiredPlaceholders[] = {"<FNAME>", "<LNAME>", "<PRICESTRING>", "<PAYMENTMETHOD>"};

// Whether the groups of the text close exactly: never more closed than opened, none left open.
bool GroupsBalance(const std::string& text)
{
    long depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // Checked at each brace, since "}{" would end at depth zero as well.
            if (--depth < 0)
                return false;
        } else if (c == '\\' && i < text.size()) {
            if (!IsAsciiLetter(text[i])) {
                ++i; // a control symbol such as \{ \} or \\ stands for itself
                continue;
            }
            // A control word is its letters, an optional number and one optional blank. All are
            // read past here, but the number matters only for \bin, whose data may hold any
            // braces.
            const std::size_t wordStart = i;
            while (i < text.size() && IsAsciiLetter(text[i]))
                ++i;
            const bool isBinary = text.compare(wordStart, i - wordStart, "bin") == 0;
            std::size_t count = 0;
            bool countTooLarge = false;
            if (i < text.size() && text[i] == '-')
                ++i;
            while (i < text.size() && IsAsciiDigit(text[i])) {
                count = count * 10 + static_cast<std::size_t>(text[i++] - '0');
                // Remembered once set, because a long row of digits can wrap the count round to a
                // small value.
                countTooLarge = countTooLarge || count > text.size();
            }
            // This blank ends the control word and is not part of the data: in "{\bin2 }}}" two
            // braces are skipped and the third closes the group.
            if (i < text.size() && text[i] == ' ')
                ++i;
            if (isBinary) {
                // The index never exceeds the size, so the subtraction cannot wrap; data running
                // past the end makes the document incomplete.
                if (countTooLarge || count > text.size() - i)
                    return false;
                i += count;
            }
        }
    }
    return depth == 0;
}

} // namespace

std::string LetterTemplateDefect(const std::string& text, bool english)
{
    if (text.compare(0, 5, "{\\rtf") != 0 || !GroupsBalance(text))
        return english ? "not a complete rich-text document"
                       : Text1252FromUtf8("kein vollständiges RTF-Dokument");
    for (const char* placeholder : RequiredPlaceholders) {
        if (text.find(placeholder) == std::string::npos)
            return english ? std::string("the placeholder ") + placeholder + " is missing"
                           : std::string("der Platzhalter ") + placeholder + " fehlt";
    }
    return {};
}

std::string ReadLetterTemplate(const std::string& path, bool english)
{
    std::string bytes;
    try {
        bytes = LoadRegularFileBytes(path, MaxLetterTemplateBytes);
    } catch (const EFileRefused& refusal) {
        // The English text is already in the exception, so it goes on unchanged. Exceptions of
        // other types are not caught here in either language.
        if (english)
            throw;
        throw Exception("Die Briefvorlage " + path + Text1252FromUtf8(" kann nicht geöffnet werden: ") +
                        (refusal.Reason == EFileRefused::TReason::TooLarge
                             ? Text1252FromUtf8("sie ist größer als 16 MiB")
                             : Text1252FromUtf8("sie ist keine gewöhnliche Datei")));
    }
    const std::string text = JoinLines(SplitLines(bytes));
    if (const std::string defect = LetterTemplateDefect(text, english); !defect.empty())
        throw Exception(english ? "Cannot open file " + path + ": " + defect
                                : "Die Briefvorlage " + path + " kann nicht verwendet werden: " + defect);
    return text;
}
