#pragma once

// Where things go on the printed sheets, in millimetres from the sheet's top left corner; the
// one place of these measures.

struct TMillimetreRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
};

namespace PostLayout {

// A4, portrait.
inline constexpr double PageWidth = 210;
inline constexpr double PageHeight = 297;
// What an office printer prints on: nothing is drawn nearer the sheet's edge.
inline constexpr double UnprintedEdge = 5;

// The registration letter for a window envelope after DIN 5008, form B: the address field
// lies 20 mm from the left and 45 mm from the top, 85 x 45 mm. Its top 5 mm hold the sender's
// line (the return address), then the zone for postal notes, which stays empty, then the
// recipient's address, at most six lines, all of them inside the window.
inline constexpr TMillimetreRect AddressField{20, 45, 85, 45};
inline constexpr double AddressFieldPadding = 5;
inline constexpr TMillimetreRect ReturnZone{AddressField.Left + AddressFieldPadding, AddressField.Top,
                                            AddressField.Width - 2 * AddressFieldPadding, 5};
inline constexpr TMillimetreRect RecipientZone{AddressField.Left + AddressFieldPadding, 62.7,
                                               AddressField.Width - 2 * AddressFieldPadding, 27.3};
inline constexpr int MostAddressLines = 6;
// The vendor's details and the date, right of the address field.
inline constexpr TMillimetreRect InformationBlock{125, 50, 75, 40};
// The text: the subject line, then the body, from the left margin to the right one.
inline constexpr double TextLeft = 25;
inline constexpr double TextWidth = PageWidth - TextLeft - 20;
inline constexpr double SubjectTop = 103.46;
inline constexpr double TextBottom = PageHeight - 20;
// A page that the text runs over to starts here.
inline constexpr double FurtherPageTop = 20;
// The folds for the envelope and the punch hole's middle, marked at the left edge.
inline constexpr double FoldMarks[] = {105, 210};
inline constexpr double PunchMark = 148.5;

// The address labels: an A4 sheet of 3 x 8 labels of 70 x 37 mm, edge to edge across the
// width, half a millimetre left over at the top and the bottom, as the common sheets are cut.
inline constexpr int LabelColumns = 3;
inline constexpr int LabelRows = 8;
inline constexpr double LabelWidth = 70;
inline constexpr double LabelHeight = 37;
inline constexpr double LabelSheetTop = (PageHeight - LabelRows * LabelHeight) / 2;
inline constexpr double LabelSheetLeft = (PageWidth - LabelColumns * LabelWidth) / 2;
// Inside a label, so that the text stays on it when the sheet is fed a little askew, and off
// the sheet's unprinted edge.
inline constexpr double LabelPaddingX = 7;
inline constexpr double LabelPaddingY = 5;

// The packing list's margins.
inline constexpr double ListMargin = 20;

} // namespace PostLayout
