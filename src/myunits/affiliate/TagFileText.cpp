#include "TagFileText.h"

#include "Text1252.h"
#include "TypedText.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// The tag becomes part of the order ID, which codes and addresses carry: no line break or
// control character belongs in it.
std::string Cleaned(const QString& text)
{
    return FromQString(WithoutControlCharacters(text));
}

} // namespace

std::string TagFileText(const std::string& bytes)
{
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return Cleaned(ToQString(bytes));
    // Stateless with the default flags: a leading byte-order mark is dropped, and any malformed
    // sequence (overlong, surrogate, cut short) is an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return Cleaned(ToQString(bytes));
    return Cleaned(text);
}
