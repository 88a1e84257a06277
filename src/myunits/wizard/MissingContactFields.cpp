#include "MissingContactFields.h"

#include <algorithm>
#include <utility>

namespace {

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool CanBeEmailAddress(const std::string& text)
{
    const std::size_t at = text.find('@');
    return at != std::string::npos && text.find('.', at + 1) != std::string::npos;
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
const std::string GermanIntroduction = "Ohne diese Angaben k\xf6nnen wir Ihre Bestellung nicht beantworten. "
                                       "Bitte erg\xe4nzen oder berichtigen Sie sie:\r\n";

} // namespace

std::vector<TContactField> MissingContactFields(const TLetterContact& contact)
{
    const bool emailMissing =
        IsBlank(contact.Email) ? contact.DeliveryByEmail : !CanBeEmailAddress(contact.Email);
    const bool byPost = !contact.DeliveryByEmail;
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
