/*
 * Copies the vendor's product settings into the letter's values, with country and bank name in the
 * letter's language.
 */
#include "LetterVendor.h"

#include "Iban.h"
#include "ProductSettings.h"

TLetterVendor LetterVendorFromSettings(bool english)
{
    using namespace ProductSettings;
    TLetterVendor vendor;
    vendor.Company = CompanyName;
    vendor.Street = Street;
    vendor.PostalCodeAndTown = PostalCodeAndTown;
    vendor.Country = english ? CountryEnglish : CountryGerman;
    vendor.AccountHolder = AccountHolder;
    vendor.BankName = english ? BankNameEnglish : BankNameGerman;
    // Grouped here because the letter prints the value as it stands.
    vendor.Iban = InGroupsOfFour(Iban);
    vendor.Bic = Bic;
    return vendor;
}
