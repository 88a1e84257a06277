/*
 * Moves the customer through the wizard: the Next and Back handlers pick a page from CurrentPage,
 * the earlier choices and the language, and ShowPage performs the change. An answer that affects
 * the total must be stored before the ShowPage that displays it, because ShowPage rewrites all
 * texts at once. A German postal order runs ChooseMethod, PostalIntro, Licences, Address,
 * Delivery, Payment, WhereFoundPage, Comments, PostalFinish; an English one gets CdOffer after
 * Address.
 */
#include "tabstractOrderWizard.h"

#include "TOrderForm.h"
#include "WidgetText.h"
#include "WizardPages.h"

using namespace WizardPages;

void TAbstractOrderWizard::ShowPage(int page)
{
    const auto containers = WizardForm->PageContainers();
    for (QWidget* container : containers)
        container->hide();
    WizardForm->Button1->setEnabled(true);
    WizardForm->Button2->setEnabled(true);
    CurrentPage = static_cast<std::uint8_t>(page);
    // Puts the Next caption back on Button1, so the Finish caption of the last postal page has to
    // be set afterwards, in the switch.
    UpdatePageTexts();
    containers[CurrentPage]->show();
    WizardForm->ShowWaitingMemoTexts();
    WizardForm->ScrollInfoMemosToTop();
    switch (CurrentPage) {
    case ChooseMethod:
        WizardForm->Button2->setEnabled(false);
        break;
    case PostalFinish:
        SetCaption(WizardForm->Button1, IsEnglish ? "Finish" : "Fertigstellen");
        break;
    case Phone:
        WizardForm->Button1->setEnabled(false);
        break;
    case OnlineOrder:
        WizardForm->Button1->setEnabled(true);
        break;
    default:
        break;
    }
}

void TAbstractOrderWizard::NextClick()
{
    TOrderForm& form = *WizardForm;
    switch (CurrentPage) {
    case ChooseMethod:
        // With no method checked none of the branches runs and the customer stays on this page.
        if (form.RadioButton1->isChecked()) {
            OrderMethod = owOnline;
            ShowPage(OnlineOrder);
        } else if (form.RadioButton3->isChecked()) {
            OrderMethod = owPhone;
            ShowPage(Phone);
        } else if (form.RadioButton2->isChecked()) {
            OrderMethod = owPostal;
            ShowPage(PostalIntro);
        } else if (form.RadioButton12->isChecked()) {
            OrderMethod = owWireTransfer;
            ShowPage(Licences);
        }
        break;
    case PostalIntro:
        ShowPage(Licences);
        break;
    case WhereFoundPage:
        ShowPage(Comments);
        // The buttons keep their state while their page is hidden, so they can still be read after
        // the page change. If none is checked, WhereFound keeps its earlier value.
        for (const QRadioButton* answer :
             {form.RadioButton6, form.RadioButton7, form.RadioButton8, form.RadioButton9, form.RadioButton10,
              form.RadioButton11, form.RadioButton16, form.RadioButton19}) {
            if (answer->isChecked())
                WhereFound = Caption(answer);
        }
        break;
    case Comments:
        ShowPage(OrderMethod == owPostal ? PostalFinish : OnlineOrder);
        break;
    case PostalFinish:
        if (LetterCanBeAnswered())
            ShowOrderLetter();
        break;
    case Delivery:
        // Set before the page change so that Payment shows the right total: a CD chosen earlier
        // drops out of the price here.
        AnswerMethod = form.RadioButton4->isChecked() ? amEmail : amPostal;
        ShowPage(Payment);
        break;
    case Address:
        ShowPage(IsEnglish ? CdOffer : Delivery);
        break;
    case OnlineIntro:
    case Payment:
        ShowPage(WhereFoundPage);
        break;
    case OnlineOrder:
        StartOnlineOrder();
        break;
    case WireTransferOrder:
        OpenWireTransferForm();
        break;
    case Licences:
        switch (OrderMethod) {
        case owWireTransfer:
            ShowPage(WireTransferOrder);
            AnswerMethod = form.RadioButton17->isChecked() ? amCD : amEmail;
            ShowPage(WireTransferOrder);
            BuildWireTransferUrl();
            UpdatePageTexts();
            break;
        case owPostal:
            ShowPage(Address);
            break;
        case owOnline:
            ShowPage(OnlineIntro);
            break;
        case owPhone:
            ShowPage(Phone);
            break;
        }
        break;
    case CdOffer:
        if (OrderMethod == owPostal) {
            if (form.RadioButton17->isChecked()) {
                AnswerMethod = amCD;
                ShowPage(Payment);
            } else {
                // AnswerMethod can still be amCD from an earlier Yes; Next on the Delivery page
                // overwrites it.
                ShowPage(Delivery);
            }
        }
        break;
    default:
        break;
    }
}

void TAbstractOrderWizard::BackClick()
{
    switch (CurrentPage) {
    case PostalIntro:
    case Phone:
    case OnlineIntro:
    case OnlineOrder:
    case WireTransferOrder:
        ShowPage(ChooseMethod);
        break;
    case WhereFoundPage:
        // The postal route arrives here from Payment; the online route returns to the method
        // choice instead of going back one step.
        ShowPage(WizardForm->RadioButton2->isChecked() ? Payment : ChooseMethod);
        break;
    case Comments:
        ShowPage(WhereFoundPage);
        break;
    case PostalFinish:
        ShowPage(Comments);
        break;
    case Delivery:
        ShowPage(IsEnglish ? CdOffer : Address);
        break;
    case Address:
        ShowPage(Licences);
        break;
    case Licences:
        ShowPage(OrderMethod == owPostal ? PostalIntro : ChooseMethod);
        break;
    case Payment:
        // Retraces the way in: whoever took the CD skipped Delivery and came straight from
        // CdOffer.
        ShowPage(AnswerMethod == amCD ? CdOffer : Delivery);
        break;
    case CdOffer:
        ShowPage(Address);
        break;
    default:
        break;
    }
}
