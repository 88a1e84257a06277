/*
 * Lays out two PDFs for a run's parcels on TPrintedSheets: a packing list as a table that runs
 * over several pages, and address labels on a fixed grid. The list keeps a running top position
 * that headings, rows and rules move down, while a label's place follows from the parcel's index
 * alone. Both end with Finish, so a failure there comes back as an empty string with its cause in
 * error.
 */
#include "ParcelSheets.h"

#include "AddressFit.h"
#include "Iban.h"
#include "PostLayout.h"
#include "PostalAddress.h"
#include "PrintedSheets.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace {

struct TColumn {
    const char* Head;
    double Width;
};

// Widths in millimetres. The first four add up to 140, so the last column takes what the margins
// leave: 210 - 2 * 20 - 140 = 30.
constexpr std::array<TColumn, 5> Columns = {
    {{"No.", 14},
     {"Reference", 42},
     {"Customer", 66},
     {"Licences", 18},
     {"In the parcel", PostLayout::PageWidth - 2 * PostLayout::ListMargin - 140}}};
// Kept free at a cell's right, so that its text does not touch the next column: the customer's 66
// mm are wrapped at 64.
constexpr double CellGap = 2;
constexpr double RowGap = 2;

class TPackingList {
public:
    explicit TPackingList(std::time_t now) : Now(now) {}

    std::string Pdf(const std::vector<const TPostedOrder*>& parcels, std::string& error)
    {
        Heading(true);
        for (const TPostedOrder* parcel : parcels) {
            // The cells are wrapped before any of them is drawn, because the one with the most
            // lines sets the height of the row.
            const std::array<QStringList, Columns.size()> cells = Cells(*parcel);
            qsizetype lines = 0;
            for (const QStringList& cell : cells)
                lines = std::max(lines, cell.size());
            const double height = static_cast<double>(lines) * Sheets.LineHeight(Body);
            // A row moves to the next page whole. Its text and the gap below may reach down to 297
            // - 20 = 277 mm.
            if (Top + height + RowGap > PostLayout::PageHeight - PostLayout::ListMargin) {
                Sheets.NewPage();
                Heading(false);
            }
            double left = PostLayout::ListMargin;
            for (std::size_t column = 0; column < Columns.size(); ++column) {
                double top = Top;
                for (const QString& line : cells[column]) {
                    Sheets.DrawLine(line, left, top, Body);
                    top += Sheets.LineHeight(Body);
                }
                left += Columns[column].Width;
            }
            Top += height;
            Rule(0.1);
        }
        return Sheets.Finish(error);
    }

private:
    void Heading(bool first)
    {
        // Top goes back to the margin here, so a caller that needs a new page starts it first and
        // then calls this.
        Top = PostLayout::ListMargin;
        const QString date = QDateTime::fromSecsSinceEpoch(Now).date().toString(Qt::ISODate);
        const QFont title = TPrintedSheets::Font(14, true);
        Sheets.DrawLine(first ? "Packing list " + date : "Packing list " + date + " (continued)",
                        PostLayout::ListMargin, Top, title);
        Top += 2 * Sheets.LineHeight(title);
        const QFont head = TPrintedSheets::Font(10, true);
        double left = PostLayout::ListMargin;
        for (const TColumn& column : Columns) {
            Sheets.DrawLine(column.Head, left, Top, head);
            left += column.Width;
        }
        Top += Sheets.LineHeight(head);
        Rule(0.3);
    }

    // A rule across the list between two rows, a gap above and below it.
    void Rule(double width)
    {
        Top += RowGap / 2;
        Sheets.DrawRule(PostLayout::ListMargin, Top, PostLayout::PageWidth - PostLayout::ListMargin, Top,
                        width);
        Top += RowGap / 2;
    }

    QStringList Cell(const QString& text, std::size_t column) const
    {
        return Sheets.Wrapped(text, Body, Columns[column].Width - CellGap);
    }

    std::array<QStringList, Columns.size()> Cells(const TPostedOrder& parcel) const
    {
        const std::string& reference = parcel.Order.Value("reference");
        // The line feeds in a cell's text survive the wrapping as line breaks, so each address
        // line starts on a line of its own. An empty reference is left out of the grouping.
        return {Cell(QString::number(parcel.Id), 0),
                Cell(QString::fromStdString(reference.empty() ? "" : InGroupsOfFour(reference)), 1),
                Cell(PostalAddressLines(parcel.Order).join('\n'), 2),
                Cell(QString::fromStdString(parcel.Order.Value("licences")), 3),
                Cell("the CD\nthe letter", 4)};
    }

    std::time_t Now;
    // Declared before Body, as members are made in this order: the constructor of Sheets sees to
    // the application that fonts need.
    TPrintedSheets Sheets{QStringLiteral("Packing list")};
    const QFont Body = TPrintedSheets::Font(10);
    // Where the next heading, row or rule goes, in millimetres from the top of the current page.
    double Top = 0;
};

} // namespace

std::string PackingListPdf(const std::vector<const TPostedOrder*>& parcels, std::time_t now,
                           std::string& error)
{
    return TPackingList(now).Pdf(parcels, error);
}

std::string AddressLabelsPdf(const std::vector<const TPostedOrder*>& parcels, std::string& error)
{
    TPrintedSheets sheets(QStringLiteral("Address labels"));
    constexpr std::size_t LabelsASheet = PostLayout::LabelColumns * PostLayout::LabelRows;
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        // The first sheet is there from the start; with 24 labels a sheet, index 24 opens the
        // second.
        if (i > 0 && i % LabelsASheet == 0)
            sheets.NewPage();
        std::string problem;
        const QStringList lines = LabelAddressLines(sheets, parcels[i]->Order, problem);
        // One address without lines gives up the whole PDF, and error names the order it belongs
        // to.
        if (lines.isEmpty()) {
            error = parcels[i]->Name + ": " + problem;
            return "";
        }
        // Index 28 is place 4 on the second sheet, so column 4 % 3 = 1 and row 4 / 3 = 1. Its text
        // starts 0 + 70 + 7 = 77 mm from the left and 0.5 + 37 + 5 = 42.5 mm from the top.
        const std::size_t place = i % LabelsASheet;
        const double left = PostLayout::LabelSheetLeft +
                            static_cast<double>(place % PostLayout::LabelColumns) * PostLayout::LabelWidth +
                            PostLayout::LabelPaddingX;
        double top = PostLayout::LabelSheetTop +
                     static_cast<double>(place / PostLayout::LabelColumns) * PostLayout::LabelHeight +
                     PostLayout::LabelPaddingY;
        for (const QString& line : lines) {
            sheets.DrawLine(line, left, top, AddressFont());
            top += sheets.LineHeight(AddressFont());
        }
    }
    return sheets.Finish(error);
}
