#include "tabstractOrderWizard.h"

#include "CreditorReference.h"
#include "FilledLetterFile.h"
#include "LetterCodePlaceholders.h"
#include "LetterVendor.h"
#include "OrderLetterFilling.h"
#include "ProductSettings.h"
#include "SystemQueries.h"
#include "TOrderForm.h"
#include "TPrintPreviewForm.h"
#include "WidgetText.h"

#include <QDate>

namespace {

TLetterPayment SelectedPayment(const TOrderForm& form)
{
    if (form.RadioButton14->isChecked())
        return TLetterPayment::Check;
    if (form.RadioButton15->isChecked())
        return TLetterPayment::WireTransfer;
    return TLetterPayment::Cash;
}

TLetterDelivery LetterDelivery(TAnswerMethod answerMethod)
{
    switch (answerMethod) {
    case amCD:
        return TLetterDelivery::CD;
    case amPostal:
        return TLetterDelivery::Postal;
    case amEmail:
        break;
    }
    return TLetterDelivery::Email;
}

} // namespace

// The letter says what the window shows at this moment, every character the customer typed
// included; the wizard's fields stay as they are. A letter printed or saved has gone out.
void TAbstractOrderWizard::ShowOrderLetter()
{
    TPrintPreviewForm preview;
    if (!IsEnglish)
        preview.SetGermanCaptions();

    const TOrderForm& form = *WizardForm;
    TOrderLetterValues values;
    values.IsEnglish = IsEnglish;
    values.FirstName = TypedLine(form.Edit1);
    values.LastName = TypedLine(form.Edit2);
    values.AddressLines = MemoLines(form.Memo1);
    values.State = TypedLine(form.Edit4);
    values.Email = TypedLine(form.Edit3);
    values.City = TypedLine(form.Edit5);
    values.Zip = TypedLine(form.Edit6);
    values.Country = TypedLine(form.Edit7);
    values.Phone = TypedLine(form.Edit8);
    values.Fax = TypedLine(form.Edit9);
    values.CommentLines = MemoLines(form.Memo3);
    values.WhereFound = WhereFound;
    values.InfoLines = MemoLines(form.Memo2);
    // A German letter is dated the German way even where the system's locale is C or another
    // country's; the English one follows the customer's locale.
    values.Date = IsEnglish ? ShortDateText() : GermanShortDateText();
    values.IsoDate = QDate::currentDate().toString(Qt::ISODate).toStdString();
    values.Licences = form.CSpinEdit1->Value();
    values.OrderId = OrderId;
    // Every letter gets its own reference, so that no two transfers can be taken for one.
    values.PaymentReference = NewCreditorReference();
    values.AppName = IsEnglish ? AppNameEnglish : AppNameGerman;
    values.ProductVersion = ProductSettings::ProductVersion;
    values.PayeeName = GetPayeeName(IsEnglish);
    values.Payment = SelectedPayment(form);
    values.Delivery = LetterDelivery(AnswerMethod);
    const bool withCD = AnswerMethod == amCD;
    values.PriceDollar = CalculatePricing(values.Licences, pcDollar, withCD);
    values.PriceEuro = CalculatePricing(values.Licences, pcEuro, withCD);
    values.CdSurchargeDollar = CalculatePricing(0, pcDollar, true);
    values.CdSurchargeEuro = CalculatePricing(0, pcEuro, true);
    values.PriceDollarCents = PriceCents(values.Licences, pcDollar, withCD);
    values.PriceEuroCents = PriceCents(values.Licences, pcEuro, withCD);
    values.Vendor = LetterVendorFromSettings(IsEnglish);
    values.RichTextPlaceholders = LetterCodePlaceholders(values);

    const std::string templatePath = ProgramDir + (IsEnglish ? "/ofeng.rtf" : "/ofde.rtf");
    // The letter is this Finish's own and goes when its preview closes.
    const TFilledLetter letter = WriteOrderLetter(templatePath, values);
    preview.LoadLetter(letter.Path());
    if (preview.exec() == QDialog::Accepted)
        RememberSafeTexts();
}
