/*
 * Reads a document file within a size limit and evens out its whitespace before it is parsed.
 */
#include "DocumentFile.h"

#include "LineFile.h"

#include <cctype>

std::string DocumentWords(const std::string& bytes)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string text;
    for (std::size_t position = 0; position < bytes.size();) {
        if (isSpace(bytes[position])) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        while (position < bytes.size() && !isSpace(bytes[position]))
            ++position;
        text.append(bytes, start, position - start);
        text += ' ';
    }
    // This blank comes on top of the one after the last word: "a \t b\n" becomes "a b" and two
    // blanks, and whitespace alone becomes one.
    if (!bytes.empty() && isSpace(bytes.back()))
        text += ' ';
    return text;
}

std::string ReadDocumentFile(const std::string& FileName)
{
    return DocumentWords(LoadRegularFileBytes(FileName, MaxDocumentFileBytes));
}
