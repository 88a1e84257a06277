/*
 * Interprets rich text token by token and drives the document writer with the result. A stack of
 * groups holds the formatting and the destination in effect: an opening brace copies the top
 * entry, control words change it, and a closing brace drops it, which restores the outer state.
 * The destination of the top group decides whether bytes become text, font names, colour entries,
 * picture digits or nothing. Font names, colour parts and picture data gather in members outside
 * the stack until a semicolon or the group's end completes them. Input without the rich-text
 * signature bypasses all this and is set as plain text.
 */
#include "RtfReader.h"

#include "LineFile.h"
#include "RtfDocumentWriter.h"
#include "RtfTokenizer.h"
#include "Text1252.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Real documents nest a few dozen groups at most; deeper groups share the state of the
// deepest tracked one, so hostile nesting costs no memory.
constexpr std::size_t DeepestGroup = 128;
constexpr int LargestFallbackCount = 16;
// Counted in bytes before conversion; the rest of a longer name is dropped.
constexpr std::size_t LongestFontName = 64;
// The list of stops is copied with each opened group, so its length multiplies with the nesting.
constexpr std::size_t MostTabStops = 64;
// Pictures are a letter's codes and logos: a few kilobytes each. Larger data, or images that
// would take more memory than a page of them, are not shown.
constexpr std::size_t LargestPictureData = 4 * 1024 * 1024;
// Limit for decoding one image, in the megabytes that QImageReader expects.
constexpr int LargestPictureMegabytes = 16;
// Budget in bytes for the decoded images of a whole document together.
constexpr qsizetype LargestPicturesMemory = 64 * 1024 * 1024;
// In percent, so a picture grows to ten times its size at most.
constexpr int LargestPictureScale = 1000;

// What a control word does, separate from its spelling: several spellings can share a kind, as the
// underline variants do. A new kind needs an entry in Words and a case in ControlWord.
enum class Word {
    FontTable,
    ColourTable,
    SkippedDestination,
    Picture,
    PngPicture,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY,
    Binary,
    Unicode,
    UnicodeSkip,
    DefaultFont,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    NoUnderline,
    StrikeOut,
    Colour,
    Highlight,
    SuperScript,
    SubScript,
    NoSuperSub,
    Plain,
    ParagraphDefaults,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
    Paragraph,
    Line,
    Tab,
    Page,
    Character,
    Red,
    Green,
    Blue
};

// Character is used by Word::Character alone, where it holds the character to insert; the other
// kinds leave it 0.
struct WordEntry {
    Word Kind;
    char16_t Character = 0;
};

// \uN writes characters above 32767 as negative numbers.
QChar UnicodeCharacter(int value)
{
    if (value < -32768 || value > 65535)
        return QChar::ReplacementCharacter;
    return QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value));
}

// Built on the first call and then shared. The keys are views of string literals, so they stay
// valid for the life of the program. Lookup is exact and case-sensitive.
const std::unordered_map<std::string_view, WordEntry>& Words()
{
    static const std::unordered_map<std::string_view, WordEntry> words = {
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColourTable}},
        {"stylesheet", {Word::SkippedDestination}},
        {"info", {Word::SkippedDestination}},
        {"pict", {Word::Picture}},
        {"pngblip", {Word::PngPicture}},
        {"picwgoal", {Word::PictureWidthGoal}},
        {"pichgoal", {Word::PictureHeightGoal}},
        {"picscalex", {Word::PictureScaleX}},
        {"picscaley", {Word::PictureScaleY}},
        {"object", {Word::SkippedDestination}},
        {"nonshppict", {Word::SkippedDestination}},
        {"shp", {Word::SkippedDestination}},
        {"fldinst", {Word::SkippedDestination}},
        {"footnote", {Word::SkippedDestination}},
        {"header", {Word::SkippedDestination}},
        {"headerl", {Word::SkippedDestination}},
        {"headerr", {Word::SkippedDestination}},
        {"headerf", {Word::SkippedDestination}},
        {"footer", {Word::SkippedDestination}},
        {"footerl", {Word::SkippedDestination}},
        {"footerr", {Word::SkippedDestination}},
        {"footerf", {Word::SkippedDestination}},
        {"listtable", {Word::SkippedDestination}},
        {"listoverridetable", {Word::SkippedDestination}},
        {"revtbl", {Word::SkippedDestination}},
        {"rsidtbl", {Word::SkippedDestination}},
        {"filetbl", {Word::SkippedDestination}},
        {"xmlnstbl", {Word::SkippedDestination}},
        {"pn", {Word::SkippedDestination}},
        {"template", {Word::SkippedDestination}},
        {"bin", {Word::Binary}},
        {"u", {Word::Unicode}},
        {"uc", {Word::UnicodeSkip}},
        {"deff", {Word::DefaultFont}},
        {"f", {Word::Font}},
        {"fs", {Word::FontSize}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ul", {Word::Underline}},
        {"uld", {Word::Underline}},
        {"uldb", {Word::Underline}},
        {"ulw", {Word::Underline}},
        {"ulth", {Word::Underline}},
        {"ulwave", {Word::Underline}},
        {"uldash", {Word::Underline}},
        {"ulnone", {Word::NoUnderline}},
        {"strike", {Word::StrikeOut}},
        {"cf", {Word::Colour}},
        {"highlight", {Word::Highlight}},
        {"cb", {Word::Highlight}},
        {"super", {Word::SuperScript}},
        {"sub", {Word::SubScript}},
        {"nosupersub", {Word::NoSuperSub}},
        {"plain", {Word::Plain}},
        {"pard", {Word::ParagraphDefaults}},
        {"ql", {Word::AlignLeft}},
        {"qr", {Word::AlignRight}},
        {"qc", {Word::AlignCentre}},
        {"qj", {Word::AlignJustify}},
        {"li", {Word::LeftIndent}},
        {"ri", {Word::RightIndent}},
        {"fi", {Word::FirstLineIndent}},
        {"sb", {Word::SpaceBefore}},
        {"sa", {Word::SpaceAfter}},
        {"tx", {Word::TabStop}},
        {"par", {Word::Paragraph}},
        {"sect", {Word::Paragraph}},
        {"row", {Word::Paragraph}},
        {"line", {Word::Line}},
        {"tab", {Word::Tab}},
        {"cell", {Word::Tab}},
        {"page", {Word::Page}},
        {"emdash", {Word::Character, u'\u2014'}},
        {"endash", {Word::Character, u'\u2013'}},
        {"bullet", {Word::Character, u'\u2022'}},
        {"lquote", {Word::Character, u'\u2018'}},
        {"rquote", {Word::Character, u'\u2019'}},
        {"ldblquote", {Word::Character, u'\u201C'}},
        {"rdblquote", {Word::Character, u'\u201D'}},
        {"emspace", {Word::Character, u'\u2003'}},
        {"enspace", {Word::Character, u'\u2002'}},
        {"qmspace", {Word::Character, u'\u2005'}},
        {"red", {Word::Red}},
        {"green", {Word::Green}},
        {"blue", {Word::Blue}},
    };
    return words;
}

// Reads one document once. The input is held as a view, so the bytes and the document must outlive
// the object.
class RtfInterpreter {
public:
    RtfInterpreter(std::string_view rtf, QTextDocument& document) : Tokens(rtf), Writer(document) {}

    void Run();

private:
    enum class Destination { Text, Skipped, FontTable, ColourTable, Picture };

    struct Group {
        RtfCharacterFormat Character;
        RtfParagraphFormat Paragraph;
        Destination Target = Destination::Text;
        int FallbackCount = 1;
    };

    void OpenGroup();
    void CloseGroup();
    void ControlWord(const RtfToken& token);
    void ControlSymbol(char symbol);
    void Bytes(std::string_view bytes);
    void Characters(const QString& text);
    void FontTableBytes(std::string_view bytes);
    void ColourTableBytes(std::string_view bytes);
    void CommitFont();
    void StartPicture();
    void PictureBytes(std::string_view bytes);
    void FinishPicture();
    bool SkipsFallback();

    Group& Current() { return Groups.back(); }

    RtfTokenizer Tokens;
    RtfDocumentWriter Writer;
    std::vector<Group> Groups;
    // Open groups beyond the tracked ones; above 0 only while the stack is full.
    std::size_t UntrackedDepth = 0;
    int FallbackRemaining = 0;
    int FontNumber = 0;
    std::string FontName;
    // The colour entry being read; -1 means the part has not been given since the last semicolon.
    int Red = -1;
    int Green = -1;
    int Blue = -1;
    // The picture being read: its kind, size on paper and data; the group that holds it.
    std::size_t PictureDepth = 0;
    bool PictureIsPng = false;
    int PictureWidthTwips = 0;
    int PictureHeightTwips = 0;
    int PictureScaleXPercent = 100;
    int PictureScaleYPercent = 100;
    QByteArray PictureData;
    // First digit of an unfinished byte, or -1. It is a member because the two digits may come in
    // different tokens, for instance across a line break.
    int PictureHighNibble = -1;
    bool PictureTooLarge = false;
    // Not reset by StartPicture, since it counts down over the whole document.
    qsizetype PicturesMemoryLeft = LargestPicturesMemory;
};

void RtfInterpreter::Run()
{
    // The outermost group is the document; whatever follows it is not read.
    for (RtfToken token = Tokens.Next(); token.kind != RtfToken::Kind::End; token = Tokens.Next()) {
        switch (token.kind) {
        case RtfToken::Kind::GroupStart:
            OpenGroup();
            break;
        case RtfToken::Kind::GroupEnd:
            CloseGroup();
            // An empty stack means that the outermost group has closed, and CloseGroup has then
            // already finished the document. A stray closing brace before any group ends the
            // reading here as well.
            if (Groups.empty())
                return;
            break;
        case RtfToken::Kind::ControlWord:
            ControlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            ControlSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            // The view points into the token, which lives until the next turn of the loop; Bytes
            // uses it up before that.
            Bytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1));
            break;
        case RtfToken::Kind::Text:
            Bytes(token.text);
            break;
        case RtfToken::Kind::End:
            break;
        }
    }
    // Reached with groups still open when the input breaks off early. Without this call the
    // buffered text would be lost and the last block left unformatted.
    if (!Groups.empty())
        Writer.Finish(Current().Paragraph);
}

void RtfInterpreter::OpenGroup()
{
    FallbackRemaining = 0;
    // With 128 groups open, two more braces only raise UntrackedDepth to 2. Their formatting
    // changes go to group 128 and remain until that one closes.
    if (Groups.size() >= DeepestGroup) {
        ++UntrackedDepth;
        return;
    }
    // The conditional makes a separate copy before push_back may move the storage, so copying the
    // vector's own last element is sound.
    Groups.push_back(Groups.empty() ? Group{} : Current());
    // A picture's groups are its properties, never its data.
    if (Current().Target == Destination::Picture)
        Current().Target = Destination::Skipped;
}

void RtfInterpreter::CloseGroup()
{
    FallbackRemaining = 0;
    // Untracked groups are the innermost, so they must be counted off before the stack may shrink.
    if (UntrackedDepth > 0) {
        --UntrackedDepth;
        return;
    }
    if (Groups.empty())
        return;
    // Stores a name whose closing semicolon is absent. This and the picture step need the group
    // still on the stack, so the pop comes last.
    if (Current().Target == Destination::FontTable)
        CommitFont();
    if (Current().Target == Destination::Picture && Groups.size() == PictureDepth)
        FinishPicture();
    // The end of the outermost group is the end of the document; the pop below then empties the
    // stack, which stops Run.
    if (Groups.size() == 1)
        Writer.Finish(Current().Paragraph);
    Groups.pop_back();
}

bool RtfInterpreter::SkipsFallback()
{
    if (FallbackRemaining == 0)
        return false;
    --FallbackRemaining;
    return true;
}

void RtfInterpreter::ControlWord(const RtfToken& token)
{
    // Words before the first brace have no group to act on.
    if (Groups.empty())
        return;
    const auto found = Words().find(token.text);
    if (found == Words().end())
        return;
    // Binary data is skipped everywhere: its bytes must never be read as rich text.
    if (found->second.Kind == Word::Binary) {
        if (token.parameter > 0)
            Tokens.SkipBytes(static_cast<std::size_t>(token.parameter));
        return;
    }
    // The order matters: inside a skipped destination nothing is counted, and elsewhere a word
    // that serves as a substitute has no other effect.
    if (Current().Target == Destination::Skipped || SkipsFallback())
        return;

    // These references point into the stack, so no case below may open or close a group.
    Group& group = Current();
    RtfCharacterFormat& character = group.Character;
    RtfParagraphFormat& paragraph = group.Paragraph;
    const int value = token.parameter;
    // Toggles such as \b are on without a parameter and off with \b0.
    const bool on = !token.hasParameter || value != 0;
    // Tested before output that goes straight to the writer; Characters makes the same test
    // itself.
    const bool inText = group.Target == Destination::Text;

    switch (found->second.Kind) {
    case Word::FontTable:
        // A destination lasts until its group closes, and groups opened inside inherit it.
        group.Target = Destination::FontTable;
        break;
    case Word::ColourTable:
        group.Target = Destination::ColourTable;
        break;
    case Word::SkippedDestination:
        group.Target = Destination::Skipped;
        break;
    case Word::Picture:
        // Below the deepest tracked group a picture's end cannot be told: it is skipped.
        if (UntrackedDepth > 0) {
            group.Target = Destination::Skipped;
        } else {
            group.Target = Destination::Picture;
            StartPicture();
        }
        break;
    case Word::PngPicture:
        // Counts only after \pict in the same group, because StartPicture clears the flag.
        PictureIsPng = group.Target == Destination::Picture;
        break;
    case Word::PictureWidthGoal:
        // Stored unchecked; FinishPicture treats zero and negative sizes as not given.
        PictureWidthTwips = value;
        break;
    case Word::PictureHeightGoal:
        PictureHeightTwips = value;
        break;
    case Word::PictureScaleX:
        // The lower bound keeps \picscalex0 from giving a picture without width.
        PictureScaleXPercent = std::clamp(value, 1, LargestPictureScale);
        break;
    case Word::PictureScaleY:
        PictureScaleYPercent = std::clamp(value, 1, LargestPictureScale);
        break;
    case Word::Binary:
        break;
    case Word::Unicode:
        if (inText)
            Characters(QString(UnicodeCharacter(value)));
        // Set outside text too, so that substitutes do not end up in a font name, for example.
        FallbackRemaining = group.FallbackCount;
        break;
    case Word::UnicodeSkip:
        group.FallbackCount = std::clamp(value, 0, LargestFallbackCount);
        break;
    case Word::DefaultFont:
        Writer.SetDefaultFont(value);
        break;
    case Word::Font:
        // The same word has two meanings: in the font table it opens an entry, elsewhere it
        // selects a font. The previous name is committed first, while FontNumber still belongs to
        // it.
        if (group.Target == Destination::FontTable) {
            CommitFont();
            FontNumber = value;
        } else {
            character.Font = value;
        }
        break;
    case Word::FontSize:
        // \fs without a number goes back to the default of 24 half-points, which is 12 points.
        // Other values are limited by the writer.
        character.HalfPoints = token.hasParameter ? value : RtfCharacterFormat{}.HalfPoints;
        break;
    case Word::Bold:
        character.Bold = on;
        break;
    case Word::Italic:
        character.Italic = on;
        break;
    case Word::Underline:
        character.Underline = on;
        break;
    case Word::NoUnderline:
        character.Underline = false;
        break;
    case Word::StrikeOut:
        character.StrikeOut = on;
        break;
    case Word::Colour:
        // An index is kept even if the table has no such entry; the writer looks it up when the
        // text is written out.
        character.ColourIndex = value;
        break;
    case Word::Highlight:
        character.HighlightIndex = value;
        break;
    case Word::SuperScript:
        character.VerticalShift = 1;
        break;
    case Word::SubScript:
        character.VerticalShift = -1;
        break;
    case Word::NoSuperSub:
        character.VerticalShift = 0;
        break;
    case Word::Plain:
        // Also puts the font back to -1, which selects the document's default font.
        character = RtfCharacterFormat{};
        break;
    case Word::ParagraphDefaults:
        // Clears the tab stops as well, which otherwise add up from one paragraph to the next.
        paragraph = RtfParagraphFormat{};
        break;
    case Word::AlignLeft:
        paragraph.Alignment = Qt::AlignLeft;
        break;
    case Word::AlignRight:
        paragraph.Alignment = Qt::AlignRight;
        break;
    case Word::AlignCentre:
        paragraph.Alignment = Qt::AlignHCenter;
        break;
    case Word::AlignJustify:
        paragraph.Alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        paragraph.LeftIndentTwips = value;
        break;
    case Word::RightIndent:
        paragraph.RightIndentTwips = value;
        break;
    case Word::FirstLineIndent:
        paragraph.FirstLineIndentTwips = value;
        break;
    case Word::SpaceBefore:
        paragraph.SpaceBeforeTwips = value;
        break;
    case Word::SpaceAfter:
        paragraph.SpaceAfterTwips = value;
        break;
    case Word::TabStop:
        if (paragraph.TabStopsTwips.size() < MostTabStops)
            paragraph.TabStopsTwips.push_back(value);
        break;
    case Word::Paragraph:
        // The values in force at \par format the paragraph just ended. They stay set, so the next
        // paragraph keeps them until \pard or a new value.
        if (inText)
            Writer.EndParagraph(paragraph, character);
        break;
    case Word::Page:
        if (inText)
            Writer.BreakPage(paragraph, character);
        break;
    case Word::Line:
        // A line separator breaks the line inside the block, so the paragraph keeps one set of
        // margins and spacing.
        Characters(QString(QChar::LineSeparator));
        break;
    case Word::Tab:
        Characters(QStringLiteral("\t"));
        break;
    case Word::Character:
        Characters(QString(QChar(found->second.Character)));
        break;
    case Word::Red:
        // Limited to the range QColor accepts. A bare \red gives 0, which differs from -1 and so
        // makes the entry a real colour.
        Red = std::clamp(value, 0, 255);
        break;
    case Word::Green:
        Green = std::clamp(value, 0, 255);
        break;
    case Word::Blue:
        Blue = std::clamp(value, 0, 255);
        break;
    }
}

void RtfInterpreter::ControlSymbol(char symbol)
{
    if (Groups.empty() || Current().Target == Destination::Skipped)
        return;
    if (symbol == '*') {
        // Marks a destination that a reader may skip; we skip every one of them.
        Current().Target = Destination::Skipped;
        return;
    }
    if (SkipsFallback())
        return;
    // Symbols without a case have no effect, among them the apostrophe that the tokenizer returns
    // when no two hexadecimal digits follow it.
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Sent through Bytes so that an escaped brace or backslash can also be part of a font
        // name. The fallback count is 0 by now, so Bytes does not count the symbol again.
        Bytes(std::string_view(&symbol, 1));
        break;
    case '~':
        Characters(QString(QChar(0x00A0)));
        break;
    case '_':
        Characters(QString(QChar(0x2011)));
        break;
    case '\n':
        // An escaped line break acts as \par.
        if (Current().Target == Destination::Text)
            Writer.EndParagraph(Current().Paragraph, Current().Character);
        break;
    default:
        break;
    }
}

void RtfInterpreter::Bytes(std::string_view bytes)
{
    if (Groups.empty())
        return;
    while (!bytes.empty() && SkipsFallback())
        bytes.remove_prefix(1);
    switch (Current().Target) {
    case Destination::Text: {
        std::string printable;
        // Drops control bytes, which can still arrive as \'hh although the tokenizer removes raw
        // line breaks. A line feed passed on to the document would start a new block behind the
        // interpreter's back.
        for (const char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                printable += c;
        Writer.AppendText(ToQString(printable), Current().Character);
        break;
    }
    case Destination::FontTable:
        FontTableBytes(bytes);
        break;
    case Destination::ColourTable:
        ColourTableBytes(bytes);
        break;
    case Destination::Picture:
        PictureBytes(bytes);
        break;
    case Destination::Skipped:
        break;
    }
}

// For text that is already Unicode and needs no code page conversion. Outside the text destination
// it is dropped.
void RtfInterpreter::Characters(const QString& text)
{
    if (!Groups.empty() && Current().Target == Destination::Text)
        Writer.AppendText(text, Current().Character);
}

void RtfInterpreter::FontTableBytes(std::string_view bytes)
{
    for (const char c : bytes) {
        // In {\f0 Arial;} the semicolon stores Arial under 0; the closing brace then finds an
        // empty name and adds nothing.
        if (c == ';')
            CommitFont();
        else if (FontName.size() < LongestFontName)
            FontName += c;
    }
}

void RtfInterpreter::CommitFont()
{
    const QString family = ToQString(FontName).trimmed();
    // An empty name is no entry. That lets the semicolon, the next \f and the group's end all call
    // this without overwriting a stored font.
    if (!family.isEmpty())
        Writer.AddFont(FontNumber, family);
    FontName.clear();
}

void RtfInterpreter::ColourTableBytes(std::string_view bytes)
{
    for (const char c : bytes) {
        if (c != ';')
            continue;
        // A semicolon with no part given, as at the start of many colour tables, adds an invalid
        // colour. It must be added all the same, since indexes count the semicolons.
        const bool automatic = Red < 0 && Green < 0 && Blue < 0;
        // Parts not given count as 0 once another is: \red255; gives 255, 0, 0.
        Writer.AddColour(automatic ? QColor()
                                   : QColor(std::max(Red, 0), std::max(Green, 0), std::max(Blue, 0)));
        Red = Green = Blue = -1;
    }
}

void RtfInterpreter::StartPicture()
{
    // Remembers which group holds the picture, so that CloseGroup decodes it when that group
    // closes.
    PictureDepth = Groups.size();
    PictureIsPng = false;
    PictureWidthTwips = PictureHeightTwips = 0;
    PictureScaleXPercent = PictureScaleYPercent = 100;
    PictureData.clear();
    PictureHighNibble = -1;
    PictureTooLarge = false;
}

// Hexadecimal data; blanks and stray characters between the digits are ignored, and a last
// odd digit is dropped.
void RtfInterpreter::PictureBytes(std::string_view bytes)
{
    if (!PictureIsPng || PictureTooLarge)
        return;
    for (const char c : bytes) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            continue;
        // The digits 4 and F give 4 * 16 + 15 = 79. The first waits here until the second arrives.
        if (PictureHighNibble < 0) {
            PictureHighNibble = digit;
            continue;
        }
        if (static_cast<std::size_t>(PictureData.size()) >= LargestPictureData) {
            // Frees what was gathered and ignores the remaining digits, so the picture is left out
            // rather than cut off.
            PictureTooLarge = true;
            PictureData.clear();
            return;
        }
        PictureData.append(static_cast<char>(PictureHighNibble * 16 + digit));
        PictureHighNibble = -1;
    }
}

void RtfInterpreter::FinishPicture()
{
    // The picture's own group is still on the stack, so the one below it is the surrounding group.
    // It decides whether the picture is shown and supplies its character format.
    const bool inText = Groups.size() >= 2 && Groups[Groups.size() - 2].Target == Destination::Text;
    if (!PictureIsPng || PictureTooLarge || PictureData.isEmpty() || !inText)
        return;
    QBuffer buffer(&PictureData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Has to be set before read, which gives a null image if decoding would need more.
    reader.setAllocationLimit(LargestPictureMegabytes);
    const QImage image = reader.read();
    PictureData.clear();
    // A picture that exceeds the remaining budget is left out and uses none of it, so a smaller
    // one later may still fit.
    if (image.isNull() || image.sizeInBytes() > PicturesMemoryLeft)
        return;
    PicturesMemoryLeft -= image.sizeInBytes();
    // Without a size on paper the picture shows pixel for pixel at 96 dots per inch.
    const long long width = PictureWidthTwips > 0 ? PictureWidthTwips : 1LL * image.width() * TwipsPerPixel;
    // The 1LL makes the product 64-bit: 150 pixels give 2250 twips, and a very tall image cannot
    // overflow.
    const long long height =
        PictureHeightTwips > 0 ? PictureHeightTwips : 1LL * image.height() * TwipsPerPixel;
    // Multiplied before dividing, to keep the precision: 1440 twips at 50 percent become 720,
    // shown as 48 pixels.
    Writer.InsertImage(image, width * PictureScaleXPercent / 100, height * PictureScaleYPercent / 100,
                       Groups[Groups.size() - 2].Character);
}

bool IsRichText(std::string_view bytes)
{
    // Input shorter than five bytes yields a shorter view, which compares unequal.
    return bytes.substr(0, 5) == "{\\rtf";
}

} // namespace

void ReadRtf(std::string_view rtf, QTextDocument& document)
{
    document.clear();
    // Keeps the many insertions that follow from being recorded as undo steps. It stays off after
    // the call.
    document.setUndoRedoEnabled(false);
    if (!IsRichText(rtf)) {
        QStringList lines;
        for (const std::string& line : SplitLines(std::string(rtf)))
            lines << ToQString(line);
        document.setPlainText(lines.join(QLatin1Char('\n')));
        return;
    }
    RtfInterpreter(rtf, document).Run();
}

void LoadRtfFile(const std::string& fileName, QTextDocument& document)
{
    // The loaded bytes live until ReadRtf returns, which is as long as its view of them is needed.
    ReadRtf(LoadFileBytes(fileName), document);
}
