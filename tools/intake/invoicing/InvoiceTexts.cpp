#include "InvoiceTexts.h"

#include "ProductSettings.h"
#include "Text1252.h"

namespace {

bool IsGerman(TInvoiceLanguage language)
{
    return language == TInvoiceLanguage::German;
}

std::string ProductName(TInvoiceLanguage language)
{
    using namespace ProductSettings;
    return ToQString(std::string(IsGerman(language) ? AppNameGerman : AppNameEnglish)).toStdString();
}

} // namespace

std::string FirstLicenceLineName(TInvoiceLanguage language)
{
    return (IsGerman(language) ? "Lizenz für " : "Licence for ") + ProductName(language);
}

std::string FurtherLicenceLineName(TInvoiceLanguage language)
{
    return (IsGerman(language) ? "Weitere Lizenz für " : "Further licence for ") + ProductName(language);
}

std::string CdLineName(TInvoiceLanguage language)
{
    return (IsGerman(language) ? "CD mit der neuesten Version von " : "CD with the latest version of ") +
           ProductName(language);
}

std::string PaymentTermsText(TInvoiceLanguage language)
{
    return IsGerman(language) ? "Zahlbar sofort ohne Abzug." : "Payable immediately without deduction.";
}
