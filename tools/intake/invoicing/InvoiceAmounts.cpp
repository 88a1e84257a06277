#include "InvoiceAmounts.h"

#include <algorithm>

namespace {

constexpr long long WholeRate = 10000;

// Halves round up, as the rules' round() does; every amount here is positive.
long long RoundedQuotient(long long dividend, long long divisor)
{
    return (2 * dividend + divisor) / (2 * divisor);
}

long long VatOfNet(long long net, int rate)
{
    return RoundedQuotient(net * rate, WholeRate);
}

// The net and VAT of a category's gross, as the comment of the header explains.
void SplitGross(TVatBreakdown& category)
{
    const long long gross = category.GrossCents;
    const long long nearest = RoundedQuotient(gross * WholeRate, WholeRate + category.RateBasisPoints);
    // The exact net lies within a cent of the nearest; the sum grows with the net, so there is
    // at most one.
    for (long long net = std::max(0LL, nearest - 2); net <= nearest + 2; ++net)
        if (net + VatOfNet(net, category.RateBasisPoints) == gross) {
            category.NetCents = net;
            category.VatCents = gross - net;
            return;
        }
    category.VatCents =
        RoundedQuotient(gross * category.RateBasisPoints, WholeRate + category.RateBasisPoints);
    category.NetCents = gross - category.VatCents;
}

// Shares the category's net over its lines in proportion to their gross (largest remainders).
void ShareNet(const TInvoice& invoice, const TVatBreakdown& category, std::vector<long long>& lineNets)
{
    std::vector<std::size_t> lines;
    std::vector<long long> remainders(invoice.Lines.size(), 0);
    long long shared = 0;
    for (std::size_t i = 0; i < invoice.Lines.size(); ++i) {
        const TInvoiceLine& line = invoice.Lines[i];
        if (line.Category != category.Category || line.RateBasisPoints != category.RateBasisPoints)
            continue;
        lines.push_back(i);
        const long long gross = line.Quantity * line.GrossUnitCents;
        if (category.GrossCents == 0)
            continue;
        lineNets[i] = gross * category.NetCents / category.GrossCents;
        remainders[i] = gross * category.NetCents % category.GrossCents;
        shared += lineNets[i];
    }
    // Ties go to the earlier line, so the same invoice always gets the same amounts.
    std::stable_sort(lines.begin(), lines.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (std::size_t k = 0; shared < category.NetCents; ++k, ++shared)
        ++lineNets[lines[k % lines.size()]];
}

} // namespace

TInvoiceAmounts InvoiceAmounts(const TInvoice& invoice)
{
    TInvoiceAmounts amounts;
    for (const TInvoiceLine& line : invoice.Lines) {
        auto category =
            std::find_if(amounts.Breakdown.begin(), amounts.Breakdown.end(), [&](const TVatBreakdown& known) {
                return known.Category == line.Category && known.RateBasisPoints == line.RateBasisPoints;
            });
        if (category == amounts.Breakdown.end())
            category =
                amounts.Breakdown.insert(amounts.Breakdown.end(), {line.Category, line.RateBasisPoints});
        category->GrossCents += line.Quantity * line.GrossUnitCents;
    }
    amounts.LineNetCents.assign(invoice.Lines.size(), 0);
    for (TVatBreakdown& category : amounts.Breakdown) {
        SplitGross(category);
        ShareNet(invoice, category, amounts.LineNetCents);
        amounts.NetCents += category.NetCents;
        amounts.VatCents += category.VatCents;
        amounts.GrossCents += category.GrossCents;
    }
    amounts.DueCents = amounts.GrossCents - invoice.PaidCents;
    return amounts;
}
