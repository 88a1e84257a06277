#include "LetterVendor.h"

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
    vendor.Iban = IbanInGroups(Iban);
    vendor.Bic = Bic;
    return vendor;
}

std::string IbanInGroups(std::string_view iban)
{
    std::string grouped;
    for (std::size_t i = 0; i < iban.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped += ' ';
        grouped += iban[i];
    }
    return grouped;
}
