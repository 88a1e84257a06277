#include "tabstractOrderWizard.h"

#include "MessageBoxes.h"
#include "MissingContactFields.h"
#include "TOrderForm.h"
#include "Text1252.h"
#include "WidgetText.h"
#include "WizardPages.h"

namespace {

QWidget* FieldWidget(const TOrderForm& form, TContactField field)
{
    switch (field) {
    case TContactField::FirstName:
        return form.Edit1;
    case TContactField::LastName:
        return form.Edit2;
    case TContactField::Email:
        return form.Edit3;
    case TContactField::Address:
        return form.Memo1;
    case TContactField::City:
        return form.Edit5;
    }
    return form.Edit1;
}

} // namespace

// A letter the vendor could not answer is not made: the customer learns which fields it lacks
// and finds the cursor in the first of them, with everything typed still in place.
bool TAbstractOrderWizard::LetterCanBeAnswered()
{
    TOrderForm& form = *WizardForm;
    const TLetterContact contact{TypedLine(form.Edit1), TypedLine(form.Edit2),
                                 TypedLine(form.Edit3), MemoLines(form.Memo1).join(u'\n'),
                                 TypedLine(form.Edit5), AnswerMethod == amEmail};
    const std::vector<TContactField> missing = MissingContactFields(contact);
    if (missing.empty())
        return true;
    ShowPage(WizardPages::Address);
    ShowWarningBox(&form, MissingContactFieldsMessage(missing, IsEnglish), FromQString(form.windowTitle()));
    QWidget* first = FieldWidget(form, missing.front());
    form.ScrollBox1->ensureWidgetVisible(first);
    first->setFocus();
    return false;
}
