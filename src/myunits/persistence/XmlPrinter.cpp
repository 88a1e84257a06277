/*
 * Walks an element and its child elements depth first, appending to one shared string; text and
 * comment nodes are not visited and so do not appear.
 */
#include "XmlPrinter.h"

#include <tinyxml.h>

void PrintToString(const TiXmlElement& Element, std::string& Output, int Depth)
{
    const std::string indentation(4 * static_cast<std::size_t>(Depth), ' ');
    Output += indentation + "<" + Element.ValueStr();
    for (const TiXmlAttribute* attribute = Element.FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        const std::string& value = attribute->ValueStr();
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        Output += " " + attribute->NameTStr() + "=" + quote + value + quote;
    }
    const TiXmlElement* child = Element.FirstChildElement();
    if (!child) {
        Output += " />";
        return;
    }
    Output += ">";
    for (; child; child = child->NextSiblingElement()) {
        // Each line feed precedes a child or the end tag, which leaves none after the last line.
        Output += "\n";
        PrintToString(*child, Output, Depth + 1);
    }
    Output += "\n" + indentation + "</" + Element.ValueStr() + ">";
}
