#pragma once

#include <Qt>

#include <vector>

// Formatting in effect inside one rich-text group, in the document's own units.

// Rich text measures in twips, the document in pixels of 96 per inch.
constexpr int TwipsPerPixel = 15;

struct RtfCharacterFormat {
    int Font = -1;
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // Indexes into the colour table; -1 is the automatic colour.
    int ColourIndex = -1;
    int HighlightIndex = -1;
    int VerticalShift = 0; // -1 subscript, 1 superscript

    bool operator==(const RtfCharacterFormat&) const = default;
};

struct RtfParagraphFormat {
    Qt::Alignment Alignment = Qt::AlignLeft;
    int LeftIndentTwips = 0;
    int RightIndentTwips = 0;
    int FirstLineIndentTwips = 0;
    int SpaceBeforeTwips = 0;
    int SpaceAfterTwips = 0;
    std::vector<int> TabStopsTwips;
};
