#include "InvoiceTexts.h"

#include "ProductSettings.h"
#include "Text1252.h"

namespace {

bool IsGerman(TInvoiceLanguage language)
{
    return language == TInvoiceLanguage::German;
}

QString ProductName(TInvoiceLanguage language)
{
    using namespace ProductSettings;
    return ToQString(std::string(IsGerman(language) ? AppNameGerman : AppNameEnglish));
}

// The German or the English text before the product's name.
std::string Named(TInvoiceLanguage language, const QString& german, const QString& english)
{
    return ((IsGerman(language) ? german : english) + ProductName(language)).toStdString();
}

} // namespace

std::string FirstLicenceLineName(TInvoiceLanguage language)
{
    return Named(language, QString::fromUtf8("Lizenz für "), "Licence for ");
}

std::string FurtherLicenceLineName(TInvoiceLanguage language)
{
    return Named(language, QString::fromUtf8("Weitere Lizenz für "), "Further licence for ");
}

std::string CdLineName(TInvoiceLanguage language)
{
    return Named(language, "CD mit der neuesten Version von ", "CD with the latest version of ");
}

std::string PaymentTermsText(TInvoiceLanguage language)
{
    return IsGerman(language) ? "Zahlbar sofort ohne Abzug." : "Payable immediately without deduction.";
}

std::string RefundLineName(TInvoiceLanguage language)
{
    return Named(language, QString::fromUtf8("Erstattung für "), "Refund for ");
}
