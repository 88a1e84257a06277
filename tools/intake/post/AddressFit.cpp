#include "AddressFit.h"

#include "PostLayout.h"
#include "PostalAddress.h"

#include <cmath>

namespace {

QStringList Fitted(const TPrintedSheets& sheets, const TOrderRecord& order, const QFont& font, double width,
                   int mostLines, const char* place, std::string& problem)
{
    QStringList lines;
    for (const QString& line : PostalAddressLines(order))
        lines << sheets.Wrapped(line, font, width);
    if (lines.empty()) {
        problem = "has no postal address";
        return {};
    }
    if (lines.size() > mostLines) {
        problem = "the postal address takes " + std::to_string(lines.size()) + " lines, more than the " +
                  std::to_string(mostLines) + " of " + place;
        return {};
    }
    return lines;
}

} // namespace

QFont AddressFont()
{
    return TPrintedSheets::Font(10);
}

QStringList WindowAddressLines(const TPrintedSheets& sheets, const TOrderRecord& order, std::string& problem)
{
    const QFont font = AddressFont();
    return Fitted(
        sheets, order, font, PostLayout::RecipientZone.Width,
        std::min(PostLayout::MostAddressLines,
                 static_cast<int>(std::floor(PostLayout::RecipientZone.Height / sheets.LineHeight(font)))),
        "an envelope's window", problem);
}

QStringList LabelAddressLines(const TPrintedSheets& sheets, const TOrderRecord& order, std::string& problem)
{
    const QFont font = AddressFont();
    const double height = PostLayout::LabelHeight - 2 * PostLayout::LabelPaddingY;
    return Fitted(sheets, order, font, PostLayout::LabelWidth - 2 * PostLayout::LabelPaddingX,
                  static_cast<int>(std::floor(height / sheets.LineHeight(font))), "an address label",
                  problem);
}
