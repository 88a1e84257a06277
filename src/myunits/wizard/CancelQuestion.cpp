#include "tabstractOrderWizard.h"

#include "TOrderForm.h"
#include "Text1252.h"
#include "WidgetText.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// What the customer can type on the pages; choices and the licence count are quickly made again.
std::vector<std::string> TypedTexts(const TOrderForm& form)
{
    std::vector<std::string> texts;
    for (const QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6,
                                  form.Edit7, form.Edit8, form.Edit9})
        texts.push_back(EditText(edit));
    for (const QPlainTextEdit* memo : {form.Memo1, form.Memo2, form.Memo3})
        texts.push_back(MemoText(memo));
    return texts;
}

} // namespace

void TAbstractOrderWizard::RememberSafeTexts()
{
    SafeTexts = TypedTexts(*WizardForm);
}

// Cancel, Esc and the close box would throw away what the customer typed: once a field differs
// from what it held when the window opened, or when an order last went out, the customer is
// asked first, and No is the default. After an order nothing is lost as long as nothing changed.
bool TAbstractOrderWizard::MayCloseWindow()
{
    if (TypedTexts(*WizardForm) == SafeTexts)
        return true;
    const std::string question = IsEnglish ? "Cancel the order? What you entered will be lost."
                                           : "Bestellung abbrechen? Ihre Angaben gehen verloren.";
    QMessageBox box(QMessageBox::Question, WizardForm->windowTitle(), ToQString(question),
                    QMessageBox::Yes | QMessageBox::No, WizardForm);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (!IsEnglish) {
        box.button(QMessageBox::Yes)->setText("&Ja");
        box.button(QMessageBox::No)->setText("&Nein");
    }
    return box.exec() == QMessageBox::Yes;
}
