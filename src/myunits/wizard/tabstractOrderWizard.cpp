/*
 * Builds, runs and destroys the wizard window. Run calls CreateWindow, which makes the form, fills
 * it through ShowPage, connects the buttons and records the starting texts, and then waits in the
 * modal loop. The form belongs to this object and outlives the loop, so its fields stay readable
 * until the destructor.
 */
#include "tabstractOrderWizard.h"

#include "EventGuard.h"
#include "TOrderForm.h"

namespace {

constexpr char PathSeparator = '/';

} // namespace

// AffiliateParameters takes the parameter, not ProgramDir: members are initialised in declaration
// order, and ProgramDir comes later.
TAbstractOrderWizard::TAbstractOrderWizard(bool isEnglish, const std::string& appNameEnglish,
                                           const std::string& appNameGerman, const std::string& referrerUrl,
                                           const std::string& englishOrderPage,
                                           const std::string& germanOrderPage, const std::string& programDir,
                                           const std::string& salesEmail)
    : IsEnglish(isEnglish), AffiliateParameters(programDir + PathSeparator), ReferrerUrl(referrerUrl),
      GermanOrderPage(germanOrderPage), EnglishOrderPage(englishOrderPage), AppNameEnglish(appNameEnglish),
      AppNameGerman(appNameGerman), ProgramDir(programDir), SalesEmail(salesEmail)
{
}

TAbstractOrderWizard::~TAbstractOrderWizard()
{
    delete WizardForm;
    WizardForm = nullptr;
}

// Kept out of the constructor because ShowPage reaches pure virtual functions that only the
// concrete wizard provides.
void TAbstractOrderWizard::CreateWindow()
{
    WizardForm = new TOrderForm;
    // Showing the first page fills in every page's texts.
    ShowPage(0);
    BindEvents();
    if (!IsEnglish) {
        // Saved first because the next move overwrites it: tops of 90 and 50 become 50 and 90.
        const int wireTransferTop = WizardForm->RadioButton12->y();
        WizardForm->RadioButton12->move(WizardForm->RadioButton12->x(), WizardForm->RadioButton3->y());
        WizardForm->RadioButton3->move(WizardForm->RadioButton3->x(), wireTransferTop);
    }
    RememberSafeTexts();
}

void TAbstractOrderWizard::BindEvents()
{
    TOrderForm* form = WizardForm;
    const auto bind = [form](QPushButton* button, auto handler) {
        QObject::connect(button, &QPushButton::clicked, form, [form, handler] { RunGuarded(form, handler); });
    };
    bind(form->Button2, [this] { BackClick(); });
    bind(form->Button1, [this] { NextClick(); });
    // On the WireTransferOrder page NextClick opens the transfer form, so Button6 can share it.
    bind(form->Button6, [this] { NextClick(); });
    bind(form->Button7, [this] { StartOnlineOrder(); });
    bind(form->Button5, [this, form] { ShowHelp(form->Button5); });
    form->MayClose = [this] { return MayCloseWindow(); };
}

void TAbstractOrderWizard::Run()
{
    CreateWindow();
    WizardForm->exec();
}
