#include "LetterTemplateFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// An accepted template is rich text that holds every placeholder the letter needs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!LetterTemplateDefect(text, true).empty())
        return 0;
    if (text.compare(0, 5, "{\\rtf") != 0)
        std::abort();
    for (const char* placeholder : {"<FNAME>", "<LNAME>", "<PRICESTRING>", "<PAYMENTMETHOD>"}) {
        if (text.find(placeholder) == std::string::npos)
            std::abort();
    }
    return 0;
}
