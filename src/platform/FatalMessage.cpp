#include "FatalMessage.h"

#include <cstdio>
#include <string>

namespace {

void WriteToStandardError(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

FatalMessageHandler currentHandler = &WriteToStandardError;

} // namespace

void SetFatalMessageHandler(FatalMessageHandler handler)
{
    currentHandler = handler ? handler : &WriteToStandardError;
}

void ShowFatalMessage(const std::string& text, const std::string& caption)
{
    currentHandler(text, caption);
}
