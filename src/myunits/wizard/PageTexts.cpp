/*
 * Fills the wizard window with its texts in one language. UpdatePageTexts reloads the affiliate
 * parameters, settles the order address and OrderId, computes the prices and hands them as
 * TInsertedValues to the German or the English writer. The writer sets the texts of the whole
 * window in one go, so every ShowPage also refreshes totals and addresses. WizardForm must exist
 * before the first call. Only captions and information memos are written, so what the customer has
 * typed stays.
 */
#include "tabstractOrderWizard.h"

#include "TOrderForm.h"
#include "Text1252.h"
#include "WidgetText.h"

#include "ProductSettings.h"

namespace {

// The memo texts use the two-character Windows line end; two of them in a row leave the empty line
// that BlankLine stands for.
const std::string CrLf = "\r\n";
const std::string BlankLine = "\r\n\r\n";
// The first break of the online ordering paragraphs is stored the other way round; a
// memo shows it as an empty line all the same.
const std::string LfCr = "\n\r";

// The sentences are joined with +, which needs a std::string where a ProductSettings value meets a
// literal; S makes that copy.
std::string S(std::string_view text)
{
    return std::string(text);
}

// The values one run of the page texts inserts.
struct TInsertedValues {
    // Joined to text that Text1252FromUtf8 has already converted, so it has to arrive in that same
    // encoding.
    std::string AppName;
    // One licence without the CD, in dollars for both languages.
    std::string OneLicencePrice;
    // Total for the chosen number of licences, with the CD included when AnswerMethod is amCD. The
    // German texts show only the euro figure, the English ones both.
    std::string TotalEuro;
    std::string TotalDollar;
    // Surcharge for the CD alone, which CalculatePricing yields for zero licences with the CD.
    std::string CdEuro;
    std::string CdDollar;
    // Shown in Memo9 so that the customer can type it by hand if the browser does not open.
    std::string OrderAddress;
};

// Literals with umlauts or ß go through Text1252FromUtf8; plain ASCII ones can do without, since
// their bytes are the same in both encodings. A new text with such a letter has to be converted
// too, but only the literal itself: the product name and the prices are joined outside the call.
void SetGermanTexts(TOrderForm& f, const TInsertedValues& v, const std::string& salesEmail)
{
    using namespace ProductSettings;
    const std::string& app = v.AppName;
    SetWindowCaption(&f, app + " Bestellassistent");
    // ShowPage relies on this line to take "Fertigstellen" off Button1 when the customer leaves
    // PostalFinish. It sets that caption after UpdatePageTexts, and a call of UpdatePageTexts
    // alone on that page would bring "Weiter" back.
    SetCaption(f.Button1, "Weiter ->");
    SetCaption(f.Button2, Text1252FromUtf8("<- Zurück"));
    SetCaption(f.Button3, "Abbruch");
    SetCaption(f.Button5, "Hilfe");

    // The quoted "Weiter" is the caption of Button1 above, so the two have to change together.
    SetCaption(
        f.Label16,
        Text1252FromUtf8("Dieser Assistent begleitet Sie zur Ihrer ") + app +
            Text1252FromUtf8(" Bestellung. Bitte wählen Sie per Mausklick aus den folgenden Bestellmethoden "
                             "Ihre bevorzugte aus, und klicken Sie anschließend den mit \"Weiter\" "
                             "beschrifteten Knopf."));
    SetCaption(f.Label17,
               "Falls Sie eine Frage zum Bestellvorgang haben, kontaktieren Sie uns bitte per Email unter " +
                   salesEmail);
    // NextClick turns RadioButton1 into owOnline, RadioButton3 into owPhone, RadioButton2 into
    // owPostal and RadioButton12 into owWireTransfer. The numbers do not follow the order of the
    // methods, so each caption has to stay with its own button.
    SetCaption(f.RadioButton1, "Express-Onlinebestellung mit Bezahlung per Kreditkarte");
    SetCaption(f.RadioButton3,
               Text1252FromUtf8("Telefonische Bestellung mit Kreditkarte oder Banküberweisung"));
    SetCaption(f.RadioButton2,
               Text1252FromUtf8("Briefbestellung mit Barzahlung, Scheck oder Banküberweisung"));
    SetCaption(f.RadioButton12, Text1252FromUtf8("Onlinebestellung mit Bezahlung per Banküberweisung"));

    SetCaption(f.Label25, "Briefbestellung");
    // The long texts go through SetMemoTextWhenShown instead of SetCaption; ShowPage follows up
    // with ShowWaitingMemoTexts once the page's container has been shown.
    f.SetMemoTextWhenShown(
        f.Memo7,
        Text1252FromUtf8(
            "Als nächstes werden Ihre Bestellinformationen gesammelt und zu einem Bestellformular "
            "zusammengestellt, das Sie ausdrucken und uns per Post zusenden können. Falls Sie keinen "
            "Drucker besitzen, können Sie die wichtigsten Angaben auch in einen formlosen Brief "
            "übertragen. Nach Eingang Ihrer Bestellung erhalten Sie einen Registriercode, mit dem Sie "
            "Ihr Exemplar von ") +
            app + Text1252FromUtf8(" in die Vollversion umwandeln können.") + BlankLine +
            "Bitte klicken Sie auf \"Weiter\" um fortzufahren.");
    SetCaption(f.Label21,
               Text1252FromUtf8("Oder klicken sie auf \"Zurück\" um eine andere Bestellmethode auszuwählen"));

    SetCaption(f.GroupBox3, "Wie haben Sie von " + app + " erfahren?");
    // These captions are data as well as labels: NextClick copies the checked one into WhereFound,
    // and ShowOrderLetter passes it to the letter. Rewording a caption also changes what the
    // letter reports.
    SetCaption(f.RadioButton6, "Internet Sharewareseite");
    SetCaption(f.RadioButton7, "Suchmaschine");
    SetCaption(f.RadioButton8, "Cover-CD eines Computermagazins");
    SetCaption(f.RadioButton9, Text1252FromUtf8("Persönliche Empfehlung"));
    SetCaption(f.RadioButton10, "CD mit Sharewareprogrammen");
    SetCaption(f.RadioButton11, "Bericht in einer Zeitschrift");
    SetCaption(f.RadioButton16, "Weiss ich nicht mehr");
    SetCaption(f.RadioButton19, S(VendorName) + " Newsletter");
    SetCaption(f.Label15,
               "Wie ist der Name der Sharewareseite, der Shareware-CD oder des Computermagazins, etc...?");

    SetCaption(f.Label35, Text1252FromUtf8("Falls Sie Anmerkungen, Kritikpunkte oder Vorschläge zu ") + app +
                              " haben, schreiben Sie diese bitte in das folgende Eingabefeld:");

    // "Fertigstellen" is the caption ShowPage gives Button1 on PostalFinish, so a new wording is
    // needed in both places.
    f.SetMemoTextWhenShown(
        f.Memo8,
        Text1252FromUtf8(
            "Drücken Sie den \"Fertigstellen\"-Knopf, um eine Vorschau ihres Briefes zu sehen.") +
            BlankLine +
            Text1252FromUtf8(
                "Bitte überprüfen Sie in der Vorschau, ob alle Angaben stimmen. Falls nicht, können Sie "
                "mit dem \"Zurück\"-Knopf zu den entsprechenden Seiten zurückkehren und Ihre Angaben "
                "korrigieren.") +
            BlankLine +
            Text1252FromUtf8(
                "Drucken Sie den Brief anschließend aus und senden Sie ihn zusammen mit Ihrer Zahlung an "
                "die darin angegebene Adresse. Falls Sie keinen Drucker besitzen, übertragen Sie bitte "
                "die wichtigsten Angaben in einen formlosen Brief."));

    SetCaption(f.GroupBox2, Text1252FromUtf8("Wie möchten Sie Ihren Freischaltcode erhalten?"));
    // NextClick tests RadioButton4 alone: checked means amEmail, anything else amPostal. The
    // caption of RadioButton5 therefore has to describe the fallback.
    SetCaption(f.RadioButton4, "Per Email (wesentlich schneller)");
    SetCaption(f.RadioButton5, "Per Post");
    SetCaption(
        f.Label14,
        "Sie erhalten eine Freischaltcode, der die Testversion des " + S(ProductNounGermanGenitive) +
            Text1252FromUtf8(" in eine Vollversion verwandelt. Daher sollten Sie die Shareware-Version "
                             "nicht löschen."));

    SetCaption(f.Label11,
               Text1252FromUtf8(
                   "Bitte füllen Sie dieses Formular aus und drücken Sie anschliessend auf \"Weiter\""));
    // Only the labels are set here. The entries themselves sit in Edit1 to Edit9 and Memo1, where
    // ShowOrderLetter reads them, and neither writer touches those fields, so turning pages does
    // not erase an address.
    SetCaption(f.Label2, "Vorname:");
    SetCaption(f.Label3, "Nachname:");
    SetCaption(f.Label4, "Email:");
    SetCaption(f.Label5, "Addresse:");
    SetCaption(f.Label6, "Stadt:");
    SetCaption(f.Label7, "Bundesland:");
    SetCaption(f.Label8, "Postleitzahl:");
    SetCaption(f.Label9, "Land:");
    SetCaption(f.Label12, "Telefon:");
    SetCaption(f.Label13, "Fax (optional):");

    SetCaption(f.Label22, "Telefonische Bestellung");
    SetCaption(f.Label24, "Um " + app +
                              " telefonisch zu bestellen, rufen Sie bitte unseren deutschen "
                              "Vertriebspartner \"" +
                              S(ResellerName) + "\" unter folgenden Nummer an:");
    // Each language has its own phone number setting, while the reseller's name and the item
    // number are shared.
    SetCaption(f.Label30, S(PhoneNumberGerman) + " (Montags bis Freitags, 9 - 19 Uhr)");
    // ShowPage disables Next on the Phone page, so the text ends by offering the way back.
    f.SetMemoTextWhenShown(
        f.Memo5,
        Text1252FromUtf8("Der Preis für ") + app + Text1252FromUtf8(" beträgt ") + v.OneLicencePrice +
            " pro Lizenz. Bei Ihrer Bestellung wird Ihnen ein Registriercode mitgeteilt, mit dem "
            "Sie ihr Exemplar von " +
            app + Text1252FromUtf8(" in die Vollversion umwandeln können.") + BlankLine +
            Text1252FromUtf8("Sie benötigen zur Telefonbestellung auch die Produktnummer für ") + app + ": " +
            S(ResellerItemNumber) + BlankLine +
            Text1252FromUtf8("Akzeptierte Zahlungsmethoden: Kreditkarten und Banküberweisungen.") +
            BlankLine +
            Text1252FromUtf8("Oder klicken sie auf \"Zurück\" um eine andere Bestellmethode auszuwählen"));

    // Shared by Memo6 and Memo9, so that the price and the accepted cards read the same in the
    // introduction and at the order itself.
    const std::string priceAndCards =
        app + " kostet bei Onlinebestellung " + v.OneLicencePrice +
        " pro Lizenz und wir akzeptieren alle bekannten Kreditkarten (Visa, Eurocard, Mastercard, American "
        "Express, Discover). " +
        Text1252FromUtf8(
            "Unsere Bestellseiten verwenden modernste Verschlüsselungstechnik, damit Sie sicher über das "
            "Internet einkaufen können.");
    SetCaption(f.Label27, "Express-Onlinebestellung mit Kreditkartenzahlung");
    f.SetMemoTextWhenShown(
        f.Memo6, "Wenn Sie Ihre Bestellung online mit Kreditkarte aufgeben, erhalten Sie 10 Minuten nach "
                 "Ihrer Bestellung per Email einen Code, der Ihr Exemplar von " +
                     app + " in die Vollversion verwandelt (24 Stunden pro Tag/7Tage die Woche)." + LfCr +
                     priceAndCards + BlankLine +
                     "Bitte klicken Sie den \"Weiter\"-Knopf um mit dem Bestellvorgang fortzufahren.");

    // Tells the customer to press "Weiter", because Button7 is hidden in German; Next on the
    // OnlineOrder page starts the order.
    f.SetMemoTextWhenShown(
        f.Memo9, "Express-Onlinebestellung mit Kreditkartenzahlung" + BlankLine +
                     "Wenn Sie Ihre Bestellung online mit Kreditkarte aufgeben, erhalten Sie 10 Minuten "
                     "nach Ihrer Bestellung automatisch per Email einen Code, der Ihr Exemplar von " +
                     app + " in die Vollversion verwandelt" + LfCr + priceAndCards + BlankLine +
                     "Bitte klicken Sie auf den \"Weiter\"-Knopf, um zu unserer Bestellseite zu gelangen. "
                     "Sollte dies nicht funktionieren, starten Sie bitte Ihren Internetbrowser und tippen "
                     "Sie folgende Adresse ein:" +
                     CrLf + v.OrderAddress);
    SetCaption(f.Button7, "Jetzt online bestellen!");

    SetCaption(f.Label34, "Onlinebestellung mit Bankueberweisung");
    // The address in this text is a fixed product setting for typing by hand, not the
    // WireTransferUrl member.
    f.SetMemoTextWhenShown(
        f.Memo4,
        Text1252FromUtf8("Bitte klicken Sie den folgenden Knopf, um zu unserer Bestellseite im Internet zu "
                         "gelangen. Sollte dies nicht klappen, können Sie auch Ihren Internetbrowser selbst "
                         "öffnen und die folgende Adresse eintragen:") +
            BlankLine + S(WireTransferPageShown) + CrLf + CrLf +
            "Bei Problemen oder Fragen wenden Sie sich bitte an " + salesEmail + ".");
    SetCaption(f.Button6, "Weiter zum Onlinebestellformular");

    SetCaption(f.Label33,
               Text1252FromUtf8(
                   "Auf wievielen Computern möchten Sie die Vollversion installieren? Sie benötigen "
                   "eine Lizenz für jeden Computer, auf dem Sie die Vollversion installieren möchten."));
    SetCaption(f.Label19, "Computer");

    // The total follows the licence count and the CD choice: 3 licences with amCD give
    // CalculatePricing(3, pcEuro, true). A count changed on an earlier page is picked up when
    // ShowPage opens the next one.
    SetCaption(f.Label20,
               Text1252FromUtf8("Wie möchten Sie Ihre Zahlung von insgesamt ") + v.TotalEuro + " vornehmen?");
    // SelectedPayment looks for RadioButton14 as a cheque and RadioButton15 as a transfer and
    // takes everything else as cash, so RadioButton13 is the fallback and is not tested itself.
    SetCaption(f.RadioButton13, "Bar");
    SetCaption(f.RadioButton14, "per Scheck");
    SetCaption(f.RadioButton15, Text1252FromUtf8("per Banküberweisung"));

    SetCaption(f.Label1,
               Text1252FromUtf8("Möchten Sie zusätzlich zum Freischaltcode für die Vollversion auch ") + app +
                   Text1252FromUtf8(
                       " in der neusten Version auf einer CD erhalten? Das empfiehlt sich, wenn Sie keinen "
                       "Internetzugang haben, das ") +
                   S(ProductNounGerman) +
                   Text1252FromUtf8(" nicht herunterladen können oder eine Sicherungskopie des ") +
                   S(ProductNounGermanGenitive) + Text1252FromUtf8(" besitzen möchten."));
    // Of this pair only RadioButton17 is tested. The amount in brackets is the surcharge for the
    // CD, not the order total.
    SetCaption(f.RadioButton17, Text1252FromUtf8("Ja, ich möchte ") + app +
                                    Text1252FromUtf8(" zusätzlich auf CD erhalten (zzgl. ") + v.CdEuro + ")");
    SetCaption(f.RadioButton18, Text1252FromUtf8("Nein, benötige keine CD"));
}

// Goes through the pages in the same order as SetGermanTexts, which makes it easy to find the
// counterpart of a text that changes. The literals here are plain ASCII, so none of them needs
// Text1252FromUtf8.
void SetEnglishTexts(TOrderForm& f, const TInsertedValues& v, const std::string& salesEmail)
{
    using namespace ProductSettings;
    const std::string& app = v.AppName;
    SetWindowCaption(&f, app + " Order Wizard");
    // As in German, this takes "Finish" off the button again after the last postal page.
    SetCaption(f.Button1, "Next ->");
    SetCaption(f.Button2, "<- Back");
    SetCaption(f.Button3, "Cancel");
    SetCaption(f.Button5, "Help");

    SetCaption(f.Label16,
               "This order wizard makes purchasing " + app +
                   " fast and easy. Please choose one of the following options and confirm with the "
                   "\"Next\" Button.");
    SetCaption(f.Label17,
               "If you should have a question regarding the ordering process, please do not hesitate "
               "to contact us by e-mail at " +
                   salesEmail);
    SetCaption(f.RadioButton1, "Order online (all major credit and debit cards accepted)");
    SetCaption(f.RadioButton3, "Order by phone (all major credit and debit cards accepted)");
    SetCaption(f.RadioButton2, "Order by postal mail (cash, check and wire transfer payments accepted)");
    // UpdatePageTexts hides this button in the English window, which takes the wire transfer route
    // off the first page.
    SetCaption(f.RadioButton12, "Order online with wire transfer payment (European residents only!)");

    SetCaption(f.Label25, "Postal Mail Orders");
    f.SetMemoTextWhenShown(
        f.Memo7, "This wizard will gather your ordering information and print out a form that you can "
                 "send by postal mail to us. If you do not have a printer, you can use the form as a "
                 "template for a handwritten order." +
                     BlankLine +
                     " You will either receive a registration code that fully unlocks your copy of " + app +
                     " or the latest full version on CD-ROM. Press next to continue...");
    SetCaption(f.Label21, "Or press back to choose another order method");

    SetCaption(f.GroupBox3, "How did you find out about " + app + "?");
    // WhereFound takes over these words too, so an English letter reports the English caption.
    SetCaption(f.RadioButton6, "Internet Sharewaresite");
    SetCaption(f.RadioButton7, "Internet Search Engine");
    SetCaption(f.RadioButton8, "Cover-CD from a Magazine");
    SetCaption(f.RadioButton9, "A Friend/Relative");
    SetCaption(f.RadioButton10, "Shareware CD");
    SetCaption(f.RadioButton11, "Magazine Review");
    SetCaption(f.RadioButton16, "Can't remember");
    SetCaption(f.RadioButton19, S(VendorName) + " Newsletter");
    SetCaption(f.Label15, "Please specify the name of the Shareware Site, Shareware CD or Computer Magazine");

    SetCaption(f.Label35,
               "Let us know what's on your mind! If you have any suggestions (for example for "
               "additional features or improvements), comments or complaints, please write them in "
               "the box below:");

    f.SetMemoTextWhenShown(
        f.Memo8, "Clicking on the finish button will display a preview of your order form." + BlankLine +
                     "Please print it out and send it to us together with your payment. If you do not "
                     "have a printer, please send us a handwritten letter modelled on the preview." +
                     BlankLine +
                     "If any of the information is wrong, press the \"Back\" button to correct it.");

    SetCaption(f.GroupBox2, "How would you like to receive your unlock code?");
    SetCaption(f.RadioButton4, "By e-mail (much faster).");
    SetCaption(f.RadioButton5, "By postal mail.");
    SetCaption(f.Label14,
               "You will receive a registration code that will completely unlock " + app +
                   ". Be sure not to delete the trial version, as it will mutate into the full version "
                   "after you enter your registration code.");

    SetCaption(f.Label11, "Please fill out this form and press next...");
    SetCaption(f.Label2, "First Name:");
    SetCaption(f.Label3, "Last Name:");
    SetCaption(f.Label4, "E-mail:");
    SetCaption(f.Label5, "Address:");
    SetCaption(f.Label6, "City:");
    SetCaption(f.Label7, "State:");
    SetCaption(f.Label8, "Zip:");
    SetCaption(f.Label9, "Country:");
    SetCaption(f.Label12, "Phone:");
    SetCaption(f.Label13, "Fax (optional):");

    SetCaption(f.Label22, "Phone Orders");
    SetCaption(f.Label24, "Please call our distribution partner '" + S(ResellerName) + "':");
    SetCaption(f.Label30, "US Toll Free Numer: " + S(PhoneNumberEnglish) + " (9 AM - 5 PM EST)");
    // BlankLine separates the paragraphs, while the single CrLf keeps the two starred items on
    // neighbouring lines.
    f.SetMemoTextWhenShown(
        f.Memo5,
        "If you are calling from outside the USA, please don't forget to dial the US country code (1)!" +
            BlankLine + "One license of " + app + " costs " + v.OneLicencePrice +
            ". After placing your order, you receive a registration code which fully unlocks your copy "
            "of  " +
            app + ". Please have the following ready before placing your phone order:" + BlankLine +
            "* Your credit or debit card (Visa, Mastercard, American Express, Eurocard, Discover, Switch, "
            "Solo)" +
            CrLf + "* The item ID for " + app + ": " + S(ResellerItemNumber) + BlankLine +
            "Or click the \"Back\" button to choose another order method.");

    // Opens both online memos. Unlike the German priceAndCards it already contains the sentence
    // about the registration code and the break after it, so the two memos add only what follows
    // the list of cards.
    const std::string codeAndCards =
        "After placing your online order, you will receive a registration code that completely unlocks your "
        "copy "
        "of  " +
        app + " within 10 minutes (24 hours a day, 7 days a week)." + LfCr + app + " costs " +
        v.OneLicencePrice +
        " per license and we accept all major credit and debit cards (Visa, Mastercard, Eurocard, American "
        "Express, Discover, JCB, Switch and Solo).";
    f.SetMemoTextWhenShown(
        f.Memo6, codeAndCards +
                     " Our secure order site uses state of the art encryption to protect your data." +
                     BlankLine +
                     "After answering 2 optional questions about our software, you will be redirected to "
                     "our secure order site. Click the \"Next\"-Button to proceed...");

    // Points to the button below, since Button7 stays visible in English. It calls
    // StartOnlineOrder directly, and Next on the OnlineOrder page ends in the same call.
    f.SetMemoTextWhenShown(
        f.Memo9, codeAndCards + BlankLine +
                     "Press the button below to proceed to our secure order site. If nothing happens after "
                     "pressing the button, please start your Internet browser and enter the following "
                     "address:" +
                     BlankLine + v.OrderAddress);
    SetCaption(f.Button7, "Order Online NOW!");

    SetCaption(f.Label34, "Online orders with wire transfer payment (European residents only!)");
    f.SetMemoTextWhenShown(
        f.Memo4, "Please click the button below to proceed to our Order page for wire transfer payments. "
                 "If the button should not work, you can as well open your browser and enter the "
                 "following address:" +
                     CrLf + S(WireTransferPageShown));
    SetCaption(f.Button6, "Proceed To The Online Order Form");

    SetCaption(f.Label33,
               "How many licenses would you like to order? You need one for each computer that you "
               "want to run the full version on.");
    SetCaption(f.Label19, "license(s)");

    // Both amounts are the same order in two currencies, computed from one licence count and one
    // CD choice.
    SetCaption(f.Label20, "The order fee is " + v.TotalDollar + " or " + v.TotalEuro +
                              ". How would you like to submit your payment?");
    SetCaption(f.RadioButton13, "Include Cash Money");
    SetCaption(f.RadioButton14, "Include a Check / Money Order");
    SetCaption(f.RadioButton15, "By Wire Transfer");

    SetCaption(f.Label1, "Would you like to receive the latest version of " + app +
                             " on a CD in addition to your unlock code? This is recommended if you have no "
                             "Internet access, cannot download the " +
                             S(ProductNounEnglish) + " or would like a backup copy. Please choose:");
    SetCaption(f.RadioButton17, "Yes, I want the additional CD (" + v.CdDollar + " or " + v.CdEuro +
                                    " air mail shipping apply.)");
    SetCaption(f.RadioButton18, "No, I do not need the CD.");
}

} // namespace

// Can be repeated at will: the values are worked out anew from the form, the members and the
// affiliate parameters, and the texts are replaced, not appended. It calls GetDiscountText and
// CalculatePricing of the concrete wizard, so it cannot run while the base class is still being
// constructed.
void TAbstractOrderWizard::UpdatePageTexts()
{
    TOrderForm& form = *WizardForm;
    // This text comes from the concrete wizard and is passed on unconverted, so it needs the same
    // encoding as the other captions.
    SetCaption(form.Label18, GetDiscountText(IsEnglish));

    // Local copies, so that an affiliate's address applies to this run only and the members keep
    // the product's own pages.
    std::string germanAddress = GermanOrderPage;
    std::string englishAddress = EnglishOrderPage;
    // Has to come before the checks below, which would otherwise work with the parameters of an
    // earlier load.
    ReloadAffiliateParameters();
    // An empty value leaves the product's page in place. The languages are checked separately, so
    // one address can be replaced without the other.
    if (!AffiliateParameters.ManualGermanOrderSite.empty())
        germanAddress = AffiliateParameters.ManualGermanOrderSite;
    if (!AffiliateParameters.ManualEnglishOrderSite.empty())
        englishAddress = AffiliateParameters.ManualEnglishOrderSite;
    // The tag "ab" and the tracking id "7" give "ab 7"; if both are empty, a single space remains,
    // so OrderId is not empty after this call. ShowOrderLetter passes it to the letter.
    OrderId = AffiliateParameters.FileTag + " " + AffiliateParameters.TrackingId;

    const int licences = form.CSpinEdit1->Value();
    // AnswerMethod starts as amEmail, so the totals leave the CD out until the customer has asked
    // for it.
    const bool withCD = AnswerMethod == amCD;
    // Filled by position, and all members are strings, so two swapped entries would still compile
    // and show a wrong price. For 2 licences without CD, TotalEuro comes from CalculatePricing(2,
    // pcEuro, false), while CdEuro still comes from CalculatePricing(0, pcEuro, true), because the
    // offer has to name the surcharge before the customer decides.
    const TInsertedValues values{
        IsEnglish ? AppNameEnglish : AppNameGerman, CalculatePricing(1, pcDollar, false),
        CalculatePricing(licences, pcEuro, withCD), CalculatePricing(licences, pcDollar, withCD),
        CalculatePricing(0, pcEuro, true),          CalculatePricing(0, pcDollar, true),
        IsEnglish ? englishAddress : germanAddress};
    if (IsEnglish) {
        form.RadioButton12->hide();
        SetEnglishTexts(form, values, SalesEmail);
    } else {
        // German customers start the online order with Next instead, as the German Memo9 tells
        // them.
        form.Button7->hide();
        SetGermanTexts(form, values, SalesEmail);
    }
}

void TAbstractOrderWizard::ReloadAffiliateParameters()
{
    // ProgramDir is kept without a closing slash, so it is added here just as the constructor
    // does: "/opt/app" becomes "/opt/app/".
    AffiliateParameters.LoadAffiliateFile(ProgramDir + "/");
}
