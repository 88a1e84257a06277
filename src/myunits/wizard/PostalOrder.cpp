#include "tabstractOrderWizard.h"

#include "FilledLetterFile.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "SystemQueries.h"
#include "TOrderForm.h"
#include "TPrintPreviewForm.h"
#include "WidgetText.h"

namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit* memo)
{
    return SplitLines(MemoText(memo));
}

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

// The letter says what the window shows at this moment; the wizard's fields stay as they are.
void TAbstractOrderWizard::ShowOrderLetter()
{
    TPrintPreviewForm preview;
    if (!IsEnglish)
        preview.SetGermanCaptions();

    const TOrderForm& form = *WizardForm;
    TOrderLetterValues values;
    values.IsEnglish = IsEnglish;
    values.FirstName = EditText(form.Edit1);
    values.LastName = EditText(form.Edit2);
    values.AddressLines = MemoLines(form.Memo1);
    values.State = EditText(form.Edit4);
    values.Email = EditText(form.Edit3);
    values.City = EditText(form.Edit5);
    values.Zip = EditText(form.Edit6);
    values.Country = EditText(form.Edit7);
    values.Phone = EditText(form.Edit8);
    values.Fax = EditText(form.Edit9);
    values.CommentLines = MemoLines(form.Memo3);
    values.WhereFound = WhereFound;
    values.InfoLines = MemoLines(form.Memo2);
    values.Date = ShortDateText();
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

    const std::string templatePath = ProgramDir + (IsEnglish ? "/ofeng.rtf" : "/ofde.rtf");
    preview.LoadLetter(WriteOrderLetter(templatePath, values));
    preview.exec();
}
