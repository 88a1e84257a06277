#include "TagFileText.h"

#include "Text1252.h"

#include <QStringDecoder>

#include <algorithm>

std::string TagFileText(const std::string& bytes)
{
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return bytes;
    // Stateless with the default flags: a leading byte-order mark is dropped, and any malformed
    // sequence (overlong, surrogate, cut short) is an error.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return bytes;
    return FromQString(text);
}
