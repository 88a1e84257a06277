/*
 * Wraps a document's ciphertext behind a marker and unwraps it again; callers test for the marker
 * before they decrypt.
 */
#include "EncryptedEnvelope.h"

#include "TGlobalBlowFish.h"

namespace {

const std::string EncryptedMarker = "enc10";

bool IsBlankOrControl(char c)
{
    // Without the cast, bytes above 127 could be negative and pass for control characters.
    return static_cast<unsigned char>(c) <= 32;
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

bool IsEncryptedDocument(const std::string& Text)
{
    return Text.compare(0, EncryptedMarker.size(), EncryptedMarker) == 0;
}

std::string EncryptDocument(const std::string& PlainText, const std::string& Key)
{
    return EncryptedMarker + TGlobalBlowFish::GetSingleton().Encrypt(PlainText, Key);
}

std::string DecryptDocument(const std::string& EncryptedText, const std::string& Key)
{
    // The marker is cut off by length without a check, and a text shorter than it makes substr
    // throw.
    const std::string plain =
        TGlobalBlowFish::GetSingleton().Decrypt(Trimmed(EncryptedText.substr(EncryptedMarker.size())), Key);
    return plain.substr(0, plain.find('\0'));
}
