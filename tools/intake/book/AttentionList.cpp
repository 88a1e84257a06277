#include "AttentionList.h"

#include "InvoiceRequest.h"
#include "OrderActs.h"
#include "OrderCheck.h"

#include <array>
#include <map>
#include <utility>

namespace {

constexpr std::array<std::pair<TAttention, std::string_view>, 10> Names = {{
    {TAttention::PaymentTakenBack, "payment-taken-back"},
    {TAttention::ShippingFailed, "shipping-failed"},
    {TAttention::UnclaimedBooking, "unclaimed-booking"},
    {TAttention::AmbiguousBooking, "ambiguous-booking"},
    {TAttention::AwaitingConfirmation, "awaiting-confirmation"},
    {TAttention::FlaggedCode, "flagged-code"},
    {TAttention::LikelyDuplicate, "likely-duplicate"},
    {TAttention::HandOffUnconfirmed, "hand-off-unconfirmed"},
    {TAttention::CommentsBeforeShipping, "comments-before-shipping"},
    {TAttention::InvoiceDetailsInComments, "invoice-details-in-comments"},
}};

// Each order's last shipping failure.
std::map<long long, std::string> ShippingFailures(TSqliteDatabase& database)
{
    std::map<long long, std::string> failures;
    for (const TAct& act : AllActs(database))
        if (act.Kind == TActKind::ShippingFailed)
            failures[act.OrderId] = act.Value;
    return failures;
}

std::vector<TAttention> Reasons(const TBookRow& row, bool shippingFailed, bool readyToShip)
{
    std::vector<TAttention> reasons;
    if (!row.Check) {
        reasons.push_back(row.PaymentStatus == TPaymentStatus::Ambiguous ? TAttention::AmbiguousBooking
                                                                         : TAttention::UnclaimedBooking);
        return reasons;
    }
    const bool shipped = !row.Shipped.empty();
    if (shipped && row.TakenBackCents > 0)
        reasons.push_back(TAttention::PaymentTakenBack);
    if (shippingFailed && !shipped)
        reasons.push_back(TAttention::ShippingFailed);
    if (row.PaymentStatus == TPaymentStatus::AwaitingConfirmation)
        reasons.push_back(TAttention::AwaitingConfirmation);
    if (!row.Check->Ok() && !shipped)
        reasons.push_back(TAttention::FlaggedCode);
    if (!row.LikelyDuplicateOf.empty() && !shipped)
        reasons.push_back(TAttention::LikelyDuplicate);
    if (!row.UnconfirmedMail.empty())
        reasons.push_back(TAttention::HandOffUnconfirmed);
    if (!row.Order.Value("comments").empty() && readyToShip)
        reasons.push_back(TAttention::CommentsBeforeShipping);
    if (row.Invoice.empty() && !shipped && row.PaymentStatus != TPaymentStatus::Cancelled &&
        row.InvoiceDetails.VatId.empty() && CommentsAskForInvoice(row.Order.Value("comments")))
        reasons.push_back(TAttention::InvoiceDetailsInComments);
    return reasons;
}

} // namespace

std::string_view AttentionName(TAttention attention)
{
    for (const auto& [each, name] : Names)
        if (each == attention)
            return name;
    return "";
}

void ListAttention(TOrderBook& book, const std::function<void(const TAttentionRow&)>& row)
{
    TSqliteDatabase& database = book.Connection();
    // The failures and the listing of one moment.
    book.ReadAtOneMoment([&] {
        const std::map<long long, std::string> failures = ShippingFailures(database);
        book.List(false, [&](const TBookRow& listed) {
            const long long id = listed.Check ? std::stoll(listed.Id) : 0;
            const auto failure = failures.find(id);
            TAttentionRow attention{listed, Reasons(listed, failure != failures.end(), listed.ReadyToShip),
                                    ""};
            if (failure != failures.end() && listed.Shipped.empty())
                attention.ShippingFailure = failure->second;
            if (!attention.Reasons.empty())
                row(attention);
        });
    });
}
