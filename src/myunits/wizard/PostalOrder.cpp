#include "tabstractOrderWizard.h"

#include "FilledLetterFile.h"
#include "LetterCodePlaceholders.h"
#include "LetterVendor.h"
#include "OrderLetterFilling.h"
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
// included; the wizard's fields stay as they are.
void TAbstractOrderWizard::ShowOrderLetter()
{
    TPrintPreviewForm preview;
    if (!IsEnglish)
        preview.SetGermanCaptions();

    const TOrderForm& form = *WizardForm;
    TOrderLetterValues values;
    values.IsEnglish = IsEnglish;
    values.FirstName = form.Edit1->text();
    values.LastName = form.Edit2->text();
    values.AddressLines = MemoLines(form.Memo1);
    values.State = form.Edit4->text();
    values.Email = form.Edit3->text();
    values.City = form.Edit5->text();
    values.Zip = form.Edit6->text();
    values.Country = form.Edit7->text();
    values.Phone = form.Edit8->text();
    values.Fax = form.Edit9->text();
    values.CommentLines = MemoLines(form.Memo3);
    values.WhereFound = WhereFound;
    values.InfoLines = MemoLines(form.Memo2);
    values.Date = ShortDateText();
    values.IsoDate = QDate::currentDate().toString(Qt::ISODate).toStdString();
    values.Licences = form.CSpinEdit1->Value();
    values.OrderId = OrderId;
    values.AppName = IsEnglish ? AppNameEnglish : AppNameGerman;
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
    preview.exec();
}
