#include "OneLineText.h"

#include "TypedText.h"
#include "Utf8Text.h"

#include <QString>

#include <algorithm>

bool IsOneLineText(std::string_view text)
{
    if (ValidUtf8(text) != text)
        return false;
    const QString characters = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::none_of(characters.begin(), characters.end(),
                        [](QChar c) { return IsControlCharacter(c) || IsLineBreak(c); });
}
