#pragma once

#include "tabstractidata.h"

#include <string>

// What the online orders send: the product's parameters, the order in progress and the
// affiliate's order sites, as the wizard holds them when the customer sends the order.
struct TOnlineOrderValues {
    std::string ReferrerUrl;
    std::string GermanOrderPage;
    std::string EnglishOrderPage;
    bool IsEnglish = false;
    // The language code of the process (GetLanguageCode): it, not IsEnglish, picks the
    // affiliate's order site.
    int LanguageCode = 0;

    std::string OrderId;
    std::string WhereFound;
    // The customer's own texts: the additional info of the where-found page and the comments.
    std::string AdditionalInfo;
    std::string Suggestions;
    int LicenceCount = 1;

    std::string GermanOrderSite;
    std::string EnglishOrderSite;
};

// The vendor's referrer script with the order page, the order id and the customer's answers.
TAddressPieces ComposeCardOrderAddress(const TOnlineOrderValues& values);

// The block of the customer's answers that an affiliate's order site receives for "<IDATA>".
TAddressPieces ComposeInfoBlock(const TOnlineOrderValues& values);

// The address a card order opens: the affiliate's order site of the process's language when
// one is set, otherwise the card order address; either with the info block in place of every
// "<IDATA>" it holds.
TAddressPieces ComposeOnlineOrderAddress(const TOnlineOrderValues& values);

// The vendor's wire-transfer form with the product, licence count, language and order id.
std::string ComposeWireTransferUrl(const TOnlineOrderValues& values);
