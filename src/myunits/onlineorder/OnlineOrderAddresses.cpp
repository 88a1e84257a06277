/*
 * Composes what an online order sends as a list of pieces, each flagged as customer text or not,
 * so the receiver can still tell them apart. ComposeOnlineOrderAddress picks the affiliate's site
 * or the card order address and then puts the info block in place of the markers, piece by piece.
 * The wire-transfer address is built separately, as one plain string.
 */
#include "OnlineOrderAddresses.h"

#include "Conversions.h"
#include "LanguageQueries.h"
#include "ProductSettings.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view InfoBlockMarker = "<IDATA>";

TAddressPiece Address(std::string text)
{
    // The false lands in IsCustomerText, which stays with the text when a marker splits the piece.
    return {std::move(text), false};
}

TAddressPiece CustomerText(std::string text)
{
    return {std::move(text), true};
}

// Every occurrence of the marker, matched with its letter case, gives way to the block; the
// block itself is not searched again. What is left of the piece stays whose text it was.
void AppendWithBlockAtMarkers(TAddressPieces& pieces, const TAddressPiece& piece, const TAddressPieces& block)
{
    // "a<IDATA>b" becomes "a", the block's pieces and "b". A marker at either end leaves an empty
    // piece there, and a piece without a marker is copied whole. Each piece is searched alone, so
    // a marker spread over two pieces is not found.
    std::size_t start = 0;
    for (std::size_t found = piece.Text.find(InfoBlockMarker); found != std::string::npos;
         found = piece.Text.find(InfoBlockMarker, start)) {
        pieces.push_back({piece.Text.substr(start, found - start), piece.IsCustomerText});
        pieces.insert(pieces.end(), block.begin(), block.end());
        start = found + InfoBlockMarker.size();
    }
    pieces.push_back({piece.Text.substr(start), piece.IsCustomerText});
}

const std::string& AffiliateOrderSite(const TOnlineOrderValues& values)
{
    // Every language code other than German gets the English site.
    return values.LanguageCode == GermanLanguageCode ? values.GermanOrderSite : values.EnglishOrderSite;
}

} // namespace

TAddressPieces ComposeCardOrderAddress(const TOnlineOrderValues& values)
{
    const std::string& orderPage = values.IsEnglish ? values.EnglishOrderPage : values.GermanOrderPage;
    return {
        Address(values.ReferrerUrl + "?OrderPage=" + orderPage + "&Referrer=" + values.OrderId + "\r\n:WF> "),
        CustomerText(values.WhereFound),
        Address("\r\n:AI> "),
        CustomerText(values.AdditionalInfo),
        Address("\r\n:SU -"),
        CustomerText(values.Suggestions),
    };
}

TAddressPieces ComposeInfoBlock(const TOnlineOrderValues& values)
{
    return {
        Address(values.OrderId + "\r\n:Where Found> "),
        CustomerText(values.WhereFound),
        Address("-\r\n:AdditionalInfo> - "),
        CustomerText(values.AdditionalInfo),
        Address("-\r\n:Suggestions - "),
        CustomerText(values.Suggestions),
    };
}

TAddressPieces ComposeOnlineOrderAddress(const TOnlineOrderValues& values)
{
    const std::string& affiliateSite = AffiliateOrderSite(values);
    // Only the site of the process's language counts: when it is empty, the other language's site
    // is not tried.
    const TAddressPieces address =
        affiliateSite.empty() ? ComposeCardOrderAddress(values) : TAddressPieces{Address(affiliateSite)};
    const TAddressPieces block = ComposeInfoBlock(values);
    TAddressPieces withBlock;
    for (const TAddressPiece& piece : address)
        AppendWithBlockAtMarkers(withBlock, piece, block);
    return withBlock;
}

std::string ComposeWireTransferUrl(const TOnlineOrderValues& values)
{
    return std::string(ProductSettings::WireTransferFormScript) +
           "?appname=" + std::string(ProductSettings::ShortName) + "&lic=" + IntToStr(values.LicenceCount) +
           "&lang=" + (values.IsEnglish ? "english" : "german") + "&orderid=" + values.OrderId;
}
