#include "DocumentFile.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Every run of whitespace reaches the parser as one space; nothing else changes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string words = DocumentWords(bytes);
    std::string withoutSpace;
    for (const char c : bytes) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            withoutSpace += c;
    }
    std::string wordsWithoutSpace;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto c = static_cast<unsigned char>(words[i]);
        if (std::isspace(c) && c != ' ')
            std::abort();
        if (c != ' ')
            wordsWithoutSpace += words[i];
    }
    if (wordsWithoutSpace != withoutSpace || words.size() > bytes.size() + 1)
        std::abort();
    return 0;
}
