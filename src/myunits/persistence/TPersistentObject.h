#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlAttribute;
class TiXmlElement;

// Base of objects stored as XML documents. A derived class binds its member variables under
// keys; values a document carries under keys nobody declared are kept in storage of the
// object's own and written out again, so a load followed by a save loses nothing.
class TPersistentObject {
public:
    TPersistentObject();
    // Virtual so that destroying through the base also destroys the derived part.
    virtual ~TPersistentObject();
    TPersistentObject(const TPersistentObject&) = delete;
    TPersistentObject& operator=(const TPersistentObject&) = delete;

    // Binds a string member (lower-cased key). Declaring a key twice is a programming error.
    void DeclarePersistentString(std::string Key, std::string* Variable);
    // Binds a key to storage owned by this object, freeing any earlier owned storage of it.
    void StorePersistentInt(const std::string& Key, std::int32_t Value);
    void StorePersistentFloat(const std::string& Key, float Value);
    void StorePersistentString(const std::string& Key, const std::string& Value);

    // Children are not owned; a child is detached only by destroying it.
    void AddPersistentChild(TPersistentObject* Child);
    bool PersistentChildExists(const TPersistentObject* Child) const;

    std::unique_ptr<TiXmlElement> SaveToXMLElement();
    // False when the element does not match; values taken before the mismatch stay applied.
    bool LoadFromXMLElement(const TiXmlElement& Element);

    // The printed element, or "enc10" and its encryption when a key is given.
    std::string SaveToString(const std::string& Key);
    // With RestoreOnFailure a failed load restores the earlier values and gives false;
    // without it the failure is raised. An encrypted text without a key is always raised.
    bool LoadFromString(std::string Text, const std::string& Key, bool RestoreOnFailure);
    // Never raises for a problem of the file; a failed load keeps the earlier values.
    bool LoadFromFile(const std::string& FileName, const std::string& Key);

    virtual void BeforeLoadFromXMLElement(const TiXmlElement& Element);
    virtual void BeforeSaveToXMLElement(TiXmlElement& Element);
    virtual void AfterLoadFromXMLElement(const TiXmlElement& Element);
    virtual void AfterSaveToXMLElement(TiXmlElement& Element);
    // Creates the child for a child element, filled from it, or null when it is not acceptable.
    virtual TPersistentObject* CreatePersistentChild(const TiXmlElement& Element);
    virtual std::string GetPersistentName() const = 0;

protected:
    std::vector<std::unique_ptr<std::int32_t>> OwnedIntegers;
    std::vector<std::unique_ptr<std::string>> OwnedStrings;
    std::vector<std::unique_ptr<float>> OwnedFloats;
    std::map<std::string, std::string*> Strings;
    std::map<std::string, std::int32_t*> Integers;
    std::map<std::string, float*> Floats;
    std::vector<TPersistentObject*> Children;
    TPersistentObject* Parent = nullptr;

private:
    bool ReadXMLAttribute(const TiXmlAttribute& Attribute);
    void SetParent(TPersistentObject* NewParent);
    void RemovePersistentChild(TPersistentObject* Child);
};
