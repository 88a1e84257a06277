/*
 * Keeps maps from key to variable pointer for strings, integers and floats; a pointer leads either
 * to a variable bound from outside or to a heap copy held in one of the Owned vectors. Objects
 * also form a tree of unowned pointers, which AddPersistentChild links from both sides and the
 * child's destructor unlinks. A parent has to outlive its children, because that destructor calls
 * back into it. The load and save hooks do nothing unless overridden.
 */
#include "TPersistentObject.h"

#include "AsciiCase.h"
#include "Assertion.h"

#include <algorithm>

namespace {

// Points the key at new owned storage; storage the key owned before is freed.
template <typename T>
void StoreOwned(std::map<std::string, T*>& map, std::vector<std::unique_ptr<T>>& owned,
                const std::string& key, const T& value)
{
    // The copy is made before older storage is freed, so the value may refer to the storage the
    // key holds now.
    owned.push_back(std::make_unique<T>(value));
    T* const storage = owned.back().get();
    const auto entry = map.find(key);
    if (entry == map.end()) {
        map.emplace(key, storage);
        return;
    }
    // A key bound to a declared variable finds no match here: the variable stays untouched and
    // only loses its binding. The search needs the old pointer, so the entry is redirected last.
    const auto previous = std::find_if(owned.begin(), owned.end(),
                                       [&](const std::unique_ptr<T>& p) { return p.get() == entry->second; });
    if (previous != owned.end())
        owned.erase(previous);
    entry->second = storage;
}

} // namespace

TPersistentObject::TPersistentObject() = default;

TPersistentObject::~TPersistentObject()
{
    OwnedIntegers.clear();
    OwnedFloats.clear();
    OwnedStrings.clear();
    Strings.clear();
    Integers.clear();
    Floats.clear();
    if (Parent)
        Parent->RemovePersistentChild(this);
}

void TPersistentObject::DeclarePersistentString(std::string Key, std::string* Variable)
{
    // The Store functions use their key as given, so they reach a declared entry only with a
    // lower-case key.
    Key = LowerAscii(std::move(Key));
    const auto StringMapIter = Strings.find(Key);
    // The condition's text is the report's text, so it keeps its exact spelling.
    // clang-format off
    BELMOTH_ASSERT(StringMapIter==Strings.end() && "Key already declared in TPersistentObject::DeclarePersistentString");
    // clang-format on
    Strings.emplace(Key, Variable);
}

void TPersistentObject::StorePersistentInt(const std::string& Key, std::int32_t Value)
{
    StoreOwned(Integers, OwnedIntegers, Key, Value);
}

void TPersistentObject::StorePersistentFloat(const std::string& Key, float Value)
{
    StoreOwned(Floats, OwnedFloats, Key, Value);
}

void TPersistentObject::StorePersistentString(const std::string& Key, const std::string& Value)
{
    StoreOwned(Strings, OwnedStrings, Key, Value);
}

void TPersistentObject::AddPersistentChild(TPersistentObject* Child)
{
    // Listing comes first because SetParent asserts that the new parent already lists the child.
    // Adding a child again leaves one entry.
    if (!PersistentChildExists(Child))
        Children.push_back(Child);
    Child->SetParent(this);
}

bool TPersistentObject::PersistentChildExists(const TPersistentObject* Child) const
{
    return std::find(Children.begin(), Children.end(), Child) != Children.end();
}

void TPersistentObject::SetParent(TPersistentObject* NewParent)
{
    // clang-format off
    BELMOTH_ASSERT(NewParent->PersistentChildExists(this) && "do not call TPersistentObject::SetParent directly. instead, call TPersistentObject->AddPersistentChild or delete it if you want to detach it");
    // clang-format on
    Parent = NewParent;
}

void TPersistentObject::RemovePersistentChild(TPersistentObject* Child)
{
    const auto position = std::find(Children.begin(), Children.end(), Child);
    if (position != Children.end())
        Children.erase(position);
}

void TPersistentObject::BeforeLoadFromXMLElement(const TiXmlElement&)
{
}

void TPersistentObject::BeforeSaveToXMLElement(TiXmlElement&)
{
}

void TPersistentObject::AfterLoadFromXMLElement(const TiXmlElement&)
{
}

void TPersistentObject::AfterSaveToXMLElement(TiXmlElement&)
{
}

TPersistentObject* TPersistentObject::CreatePersistentChild(const TiXmlElement&)
{
    // Null accepts no child element, so a class with children overrides this.
    return nullptr;
}
