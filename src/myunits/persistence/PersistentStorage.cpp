#include "TPersistentObject.h"

#include "Exceptions.h"
#include "TGlobalBlowFish.h"
#include "XmlDocumentReader.h"
#include "XmlPrinter.h"

#include <tinyxml.h>

#include <fstream>
#include <istream>

namespace {

const std::string EncryptedMarker = "enc10";

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string TrimmedCiphertext(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The file's words, each followed by one space, and one more space when the file ends in
// whitespace: every run of whitespace reaches the parser as a single space.
std::string ReadWords(std::istream& file)
{
    std::string text;
    std::string word;
    while (file >> word)
        text += word + " ";
    file.clear();
    file.seekg(-1, std::ios::end);
    char last = 0;
    if (file.get(last) && std::isspace(static_cast<unsigned char>(last)))
        text += " ";
    return text;
}

} // namespace

std::string TPersistentObject::SaveToString(const std::string& Key)
{
    const std::unique_ptr<TiXmlElement> element = SaveToXMLElement();
    std::string text;
    PrintToString(*element, text, 0);
    if (!Key.empty())
        text = EncryptedMarker + TGlobalBlowFish::GetSingleton().Encrypt(text, Key);
    return text;
}

bool TPersistentObject::LoadFromString(std::string Text, const std::string& Key, bool RestoreOnFailure)
{
    std::string backup;
    if (RestoreOnFailure)
        backup = SaveToString("");
    if (Text.compare(0, EncryptedMarker.size(), EncryptedMarker) == 0) {
        if (Key.empty())
            throw Exception("Exception nr. 21 in TPersistentObject::LoadFromString");
        Text = TGlobalBlowFish::GetSingleton().Decrypt(TrimmedCiphertext(Text.substr(EncryptedMarker.size())),
                                                       Key);
        Text = Text.substr(0, Text.find('\0'));
    }
    const std::unique_ptr<TiXmlDocument> document = ParseDocument(Text);
    if (document && LoadFromXMLElement(*document->FirstChildElement()))
        return true;
    if (!RestoreOnFailure)
        throw Exception("unhandled exception occurred in TPersistentObject::LoadFromString");
    LoadFromString(backup, "", false);
    return false;
}

bool TPersistentObject::LoadFromFile(const std::string& FileName, const std::string& Key)
{
    const std::string backup = SaveToString("");
    bool loaded = false;
    try {
        std::ifstream file(FileName, std::ios::binary);
        if (file)
            loaded = LoadFromString(ReadWords(file), Key, true);
    } catch (...) {
        loaded = false;
    }
    if (loaded)
        return true;
    try {
        LoadFromString(backup, "", false);
    } catch (...) {
        // Only a value holding both quote characters cannot be read back; the values the
        // restore reached stay, and the load still reports its failure.
    }
    return false;
}
