/*
 * Saves an object tree as XML text, encrypted if a key is given, and loads it back from a string
 * or a file. Loading writes straight into the live object, so a plain-text copy of its state is
 * taken first and loaded again on failure.
 */
#include "TPersistentObject.h"

#include "DocumentFile.h"
#include "EncryptedEnvelope.h"
#include "Exceptions.h"
#include "XmlDocumentReader.h"
#include "XmlPrinter.h"

#include <tinyxml.h>

std::string TPersistentObject::SaveToString(const std::string& Key)
{
    const std::unique_ptr<TiXmlElement> element = SaveToXMLElement();
    std::string text;
    PrintToString(*element, text, 0);
    if (!Key.empty())
        text = EncryptDocument(text, Key);
    return text;
}

bool TPersistentObject::LoadFromString(std::string Text, const std::string& Key, bool RestoreOnFailure)
{
    std::string backup;
    // Saved without a key, so that restoring never depends on the caller's key.
    if (RestoreOnFailure)
        backup = SaveToString("");
    if (IsEncryptedDocument(Text)) {
        if (Key.empty())
            throw Exception("Exception nr. 21 in TPersistentObject::LoadFromString");
        Text = DecryptDocument(Text, Key);
    }
    const std::unique_ptr<TiXmlDocument> document = ParseDocument(Text);
    if (document && LoadFromXMLElement(*document->FirstChildElement()))
        return true;
    if (!RestoreOnFailure)
        throw Exception("unhandled exception occurred in TPersistentObject::LoadFromString");
    // Called without restoring, so a backup that fails to load throws instead of recursing again.
    LoadFromString(backup, "", false);
    return false;
}

bool TPersistentObject::LoadFromFile(const std::string& FileName, const std::string& Key)
{
    // A second backup besides the one LoadFromString takes, because an exception from there can
    // leave the object half loaded.
    const std::string backup = SaveToString("");
    bool loaded = false;
    try {
        loaded = LoadFromString(ReadDocumentFile(FileName), Key, true);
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
