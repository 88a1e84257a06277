#include "XmlDocumentReader.h"

#include "AsciiCase.h"

#include <tinyxml.h>

#include <map>
#include <utility>
#include <vector>

// TinyXML holds the tree and parses it, but several of its habits differ from the rules our
// documents follow: it decodes entities in attribute values, refuses repeated attributes,
// accepts text after the top-level element, switches to UTF-8 on a byte-order mark or an
// XML declaration (and then can read past the end of a text cut inside a multi-byte
// character), and recurses once per nesting level. So the text is first read here by the
// rules, and TinyXML receives a canonical text of the first element only: lowered and
// merged attributes, every value quoted with "&" and '"' as entity references, no
// declaration, comments or text, in its 8-bit mode.

namespace {

struct Attribute {
    std::string Name;
    std::string Value;
};

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameCharacter(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == ':';
}

bool StartsWithAnyCase(const std::string& text, std::size_t position, const std::string& prefix)
{
    return LowerAscii(text.substr(position, prefix.size())) == prefix;
}

std::string EscapedValue(const std::string& value)
{
    std::string escaped;
    for (const char c : value) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

class CanonicalReader {
public:
    explicit CanonicalReader(const std::string& text) : Text(text) {}

    // The canonical text of the first top-level element; false for a text the rules refuse.
    bool Read(std::string& canonical)
    {
        SkipWhiteSpace();
        if (AtEnd())
            return false;
        bool elementSeen = false;
        while (!AtEnd()) {
            if (Text[Position] != '<')
                return false;
            if (StartsWithAnyCase(Text, Position, "<!--")) {
                if (!SkipPast(4, "-->"))
                    return false;
            } else if (Position + 1 < Text.size() && IsNameStart(Text[Position + 1])) {
                if (!ReadElement(!elementSeen))
                    return false;
                elementSeen = true;
            } else if (!SkipPast(1, ">")) {
                return false;
            }
            SkipWhiteSpace();
        }
        canonical = std::move(Output);
        return elementSeen;
    }

private:
    bool AtEnd() const { return Position >= Text.size(); }

    void SkipWhiteSpace()
    {
        while (!AtEnd() && IsWhiteSpace(Text[Position]))
            ++Position;
    }

    // Skips a construct whose opening has openerLength characters and that runs to the end of `terminator`.
    bool SkipPast(std::size_t openerLength, const std::string& terminator)
    {
        const std::size_t found = Text.find(terminator, Position + openerLength);
        if (found == std::string::npos)
            return false;
        Position = found + terminator.size();
        return true;
    }

    std::string ReadName()
    {
        const std::size_t start = Position;
        while (!AtEnd() && IsNameCharacter(Text[Position]))
            ++Position;
        return Text.substr(start, Position - start);
    }

    // An element with its content, without recursion: the open elements are a stack.
    bool ReadElement(bool emit)
    {
        std::vector<std::string> open;
        bool closed = false;
        if (!ReadStartTag(emit, open, closed))
            return false;
        while (!open.empty()) {
            const std::size_t next = Text.find('<', Position);
            if (next == std::string::npos)
                return false;
            Position = next;
            if (Text.compare(Position, 2, "</") == 0) {
                const std::string endTag = "</" + open.back() + ">";
                if (Text.compare(Position, endTag.size(), endTag) != 0)
                    return false;
                Position += endTag.size();
                if (emit)
                    Output += endTag;
                open.pop_back();
            } else if (Text.compare(Position, 4, "<!--") == 0) {
                if (!SkipPast(4, "-->"))
                    return false;
            } else if (Text.compare(Position, 9, "<![CDATA[") == 0) {
                if (!SkipPast(9, "]]>"))
                    return false;
            } else if (Position + 1 < Text.size() && IsNameStart(Text[Position + 1])) {
                if (open.size() >= MaximumNestingDepth)
                    return false;
                if (!ReadStartTag(emit, open, closed))
                    return false;
            } else if (!SkipPast(1, ">")) {
                return false;
            }
        }
        return true;
    }

    // Reads "<name attributes" up to "/>" or ">"; an element left open is pushed on the stack.
    bool ReadStartTag(bool emit, std::vector<std::string>& open, bool& closed)
    {
        ++Position;
        const std::string name = ReadName();
        std::vector<Attribute> attributes;
        std::map<std::string, std::size_t> attributeIndex;
        for (;;) {
            SkipWhiteSpace();
            if (AtEnd())
                return false;
            if (Text[Position] == '/') {
                if (Text.compare(Position, 2, "/>") != 0)
                    return false;
                Position += 2;
                closed = true;
                break;
            }
            if (Text[Position] == '>') {
                ++Position;
                closed = false;
                break;
            }
            Attribute attribute;
            if (!ReadAttribute(attribute))
                return false;
            const auto [entry, isNew] = attributeIndex.emplace(attribute.Name, attributes.size());
            if (isNew) {
                if (attributes.size() >= MaximumAttributes)
                    return false;
                attributes.push_back(std::move(attribute));
            } else {
                attributes[entry->second].Value = std::move(attribute.Value);
            }
        }
        if (emit) {
            Output += "<" + name;
            for (const Attribute& attribute : attributes)
                Output += " " + attribute.Name + "=\"" + EscapedValue(attribute.Value) + "\"";
            Output += closed ? "/>" : ">";
        }
        if (!closed)
            open.push_back(name);
        return true;
    }

    bool ReadAttribute(Attribute& attribute)
    {
        if (!IsNameStart(Text[Position]))
            return false;
        attribute.Name = LowerAscii(ReadName());
        SkipWhiteSpace();
        if (AtEnd() || Text[Position] != '=')
            return false;
        ++Position;
        SkipWhiteSpace();
        if (AtEnd())
            return false;
        const char quote = Text[Position];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = Text.find(quote, Position + 1);
            if (end == std::string::npos)
                return false;
            attribute.Value = Text.substr(Position + 1, end - Position - 1);
            Position = end + 1;
            return true;
        }
        // A quote inside an unquoted value is refused, as TinyXML refuses it: otherwise a value
        // could hold both quote characters, which no printed document can carry, and the
        // backup that restores a failed load could not be read back.
        const std::size_t start = Position;
        while (!AtEnd() && !IsWhiteSpace(Text[Position]) && Text[Position] != '/' && Text[Position] != '>') {
            if (Text[Position] == '"' || Text[Position] == '\'')
                return false;
            ++Position;
        }
        attribute.Value = Text.substr(start, Position - start);
        return true;
    }

    const std::string& Text;
    std::size_t Position = 0;
    std::string Output;
};

} // namespace

std::unique_ptr<TiXmlDocument> ParseDocument(const std::string& Text)
{
    // The document text ends at its first zero byte, as it always has for the parser.
    const std::string text = Text.substr(0, Text.find('\0'));
    std::string canonical;
    if (!CanonicalReader(text).Read(canonical))
        return nullptr;
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(canonical.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document->Error() || !document->FirstChildElement())
        return nullptr;
    return document;
}
