/*
 * Maps an object to an XML element and back. Registered strings, floats and integers become
 * attributes whose two-letter prefix tells the type, and children become nested elements by
 * recursion. Loading follows the same prefixes, writes through the registered pointers and stops
 * at the first thing it cannot take, without undoing what it has already set; putting the old
 * state back is left to the caller.
 */
#include "TPersistentObject.h"

#include "AsciiCase.h"
#include "Conversions.h"
#include "ParseFloatText.h"

#include <tinyxml.h>

namespace {

constexpr int FloatFractionDigits = 20;

} // namespace

std::unique_ptr<TiXmlElement> TPersistentObject::SaveToXMLElement()
{
    auto element = std::make_unique<TiXmlElement>(GetPersistentName());
    BeforeSaveToXMLElement(*element);
    for (const auto& [key, value] : Strings)
        element->SetAttribute("s_" + key, *value);
    for (const auto& [key, value] : Floats)
        element->SetAttribute("f_" + key, FloatToStr(static_cast<long double>(*value)));
    for (const auto& [key, value] : Integers)
        element->SetAttribute("i_" + key, IntToStr(*value));
    for (TPersistentObject* child : Children) {
        const std::unique_ptr<TiXmlElement> childElement = child->SaveToXMLElement();
        // TinyXML inserts a copy, so childElement can be freed at the end of each pass.
        element->InsertEndChild(*childElement);
    }
    AfterSaveToXMLElement(*element);
    return element;
}

bool TPersistentObject::LoadFromXMLElement(const TiXmlElement& Element)
{
    BeforeLoadFromXMLElement(Element);
    // Names are compared without regard to ASCII case. The hook above has already run by the time
    // a wrong name is refused.
    if (LowerAscii(Element.ValueStr()) != LowerAscii(GetPersistentName()))
        return false;
    for (const TiXmlAttribute* attribute = Element.FirstAttribute(); attribute; attribute = attribute->Next())
        if (!ReadXMLAttribute(*attribute))
            return false;
    for (const TiXmlElement* child = Element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        // The element decides which child is made; a null result means it is not accepted and ends
        // the load.
        TPersistentObject* const object = CreatePersistentChild(*child);
        if (!object)
            return false;
        AddPersistentChild(object);
    }
    AfterLoadFromXMLElement(Element);
    return true;
}

bool TPersistentObject::ReadXMLAttribute(const TiXmlAttribute& Attribute)
{
    try {
        const std::string& name = Attribute.NameTStr();
        // Keeps substr below from throwing on a one-letter name. "i_Count" splits into the prefix
        // "i_" and the key "Count".
        if (name.size() < 2)
            return false;
        const std::string prefix = name.substr(0, 2);
        const std::string key = name.substr(2);
        const std::string& value = Attribute.ValueStr();
        if (prefix == "i_") {
            // Converted before the lookup, so that a conversion that throws changes nothing and
            // ends as false in the catch below.
            const std::int32_t number = StrToInt(value);
            // A registered key is written through its pointer, straight into the variable behind
            // it; an unknown one is handed to StorePersistentInt.
            const auto entry = Integers.find(key);
            if (entry != Integers.end())
                *entry->second = number;
            else
                StorePersistentInt(key, number);
        } else if (prefix == "s_") {
            const auto entry = Strings.find(key);
            if (entry != Strings.end())
                *entry->second = value;
            else
                StorePersistentString(key, value);
        } else if (prefix == "f_") {
            // Unlike other failures, a text that is no number does not end the load: it reads as
            // 0.
            const float number = ParseFloatText(value, FloatFractionDigits);
            const auto entry = Floats.find(key);
            if (entry != Floats.end())
                *entry->second = number;
            else
                StorePersistentFloat(key, number);
        } else {
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}
