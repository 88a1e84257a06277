#include "tabstractOrderWizard.h"

#include "LanguageQueries.h"
#include "OnlineOrderAddresses.h"
#include "TOrderForm.h"
#include "WidgetText.h"
#include "tabstractidata.h"

namespace {

// The order as the wizard holds it at this moment: its fields, the affiliate's sites as last
// loaded, and what the customer has typed on the where-found and comments pages.
TOnlineOrderValues CurrentOrderValues(const TAbstractOrderWizard& wizard)
{
    const TOrderForm& form = *wizard.WizardForm;
    TOnlineOrderValues values;
    values.ReferrerUrl = wizard.ReferrerUrl;
    values.GermanOrderPage = wizard.GermanOrderPage;
    values.EnglishOrderPage = wizard.EnglishOrderPage;
    values.IsEnglish = wizard.IsEnglish;
    values.LanguageCode = GetLanguageCode();
    values.OrderId = wizard.OrderId;
    values.WhereFound = wizard.WhereFound;
    // The vendor's scripts read 1252 bytes: a letter the code page lacks is sent as its
    // nearest one, so a name stays readable.
    values.AdditionalInfo = MemoTextNearest1252(form.Memo2);
    values.Suggestions = MemoTextNearest1252(form.Memo3);
    values.LicenceCount = form.CSpinEdit1->Value();
    values.GermanOrderSite = wizard.AffiliateParameters.GermanOrderSite;
    values.EnglishOrderSite = wizard.AffiliateParameters.EnglishOrderSite;
    return values;
}

} // namespace

// The order id stays the one the page texts last computed: only the order sites of a file
// changed since then take effect here. Without a browser the order would end silently, so the
// customer is told the address to type in, and the page stays.
void TAbstractOrderWizard::StartOnlineOrder()
{
    ReloadAffiliateParameters();
    if (OpenUrl(ComposeOnlineOrderAddress(CurrentOrderValues(*this)), false))
        RememberSafeTexts();
}

void TAbstractOrderWizard::BuildWireTransferUrl()
{
    WireTransferUrl = ComposeWireTransferUrl(CurrentOrderValues(*this));
}

void TAbstractOrderWizard::OpenWireTransferForm()
{
    if (OpenUrl(WireTransferUrl, false))
        RememberSafeTexts();
}
