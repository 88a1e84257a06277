/*
 * Decides which contact fields keep an order from being answered and words the message that names
 * them. Each field is tested for visible content, and the e-mail address also for a plausible
 * form; the delivery method settles which fields are required. The resulting list can be passed on
 * to the message function, which keeps its order.
 */
#include "MissingContactFields.h"

#include <algorithm>
#include <utility>

namespace {

// Nothing a reader could see: white space, control and invisible format characters (a
// no-break space, a zero-width space, an ideographic space, a byte-order mark).
bool IsBlank(QStringView text)
{
    // An empty text is blank too, since all_of holds for an empty range.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Category category = c.category();
        return c.isSpace() || category == QChar::Separator_Space || category == QChar::Other_Format ||
               category == QChar::Other_Control;
    });
}

// Something before the "@", and after it a domain with a dot whose last label is not empty.
bool CanBeEmailAddress(const QString& text)
{
    // The last "@" divides the text, so an earlier one counts as part of the name before it.
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0 || IsBlank(QStringView(text).left(at)))
        return false;
    const QStringView domain = QStringView(text).mid(at + 1);
    const qsizetype dot = domain.lastIndexOf(u'.');
    return dot >= 0 && !IsBlank(domain.mid(dot + 1));
}

// The labels of the address page, without their colons.
std::string FieldName(TContactField field, bool english)
{
    switch (field) {
    case TContactField::FirstName:
        return english ? "First Name" : "Vorname";
    case TContactField::LastName:
        return english ? "Last Name" : "Nachname";
    case TContactField::Email:
        return english ? "E-mail" : "Email";
    case TContactField::Address:
        return english ? "Address" : "Addresse";
    case TContactField::City:
        return english ? "City" : "Stadt";
    }
    return {};
}

const std::string EnglishIntroduction =
    "We cannot answer your order without these fields. Please fill them in or correct them:\r\n";
// The umlauts are single bytes of code page 1252, not UTF-8. A hex escape takes in every hex digit
// that follows; here the letter "n" ends each one.
const std::string GermanIntroduction = "Ohne diese Angaben k\xf6nnen wir Ihre Bestellung nicht beantworten. "
                                       "Bitte erg\xe4nzen oder berichtigen Sie sie:\r\n";

} // namespace

std::vector<TContactField> MissingContactFields(const TLetterContact& contact)
{
    // A blank address matters only for delivery by e-mail, while a malformed one is reported for
    // delivery by post as well.
    const bool emailMissing =
        IsBlank(contact.Email) ? contact.DeliveryByEmail : !CanBeEmailAddress(contact.Email);
    const bool byPost = !contact.DeliveryByEmail;
    // The order of this table is the order of the result, and the wizard puts the cursor in the
    // first field reported.
    const std::pair<TContactField, bool> checks[] = {
        {TContactField::FirstName, IsBlank(contact.FirstName)},
        {TContactField::LastName, IsBlank(contact.LastName)},
        {TContactField::Email, emailMissing},
        {TContactField::Address, byPost && IsBlank(contact.Address)},
        {TContactField::City, byPost && IsBlank(contact.City)},
    };
    std::vector<TContactField> missing;
    for (const auto& [field, isMissing] : checks) {
        if (isMissing)
            missing.push_back(field);
    }
    return missing;
}

std::string MissingContactFieldsMessage(const std::vector<TContactField>& fields, bool english)
{
    std::string message = english ? EnglishIntroduction : GermanIntroduction;
    for (std::size_t index = 0; index < fields.size(); ++index)
        message += (index > 0 ? ", " : "") + FieldName(fields[index], english);
    return message;
}
