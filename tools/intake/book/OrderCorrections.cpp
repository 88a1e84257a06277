#include "OrderCorrections.h"

#include "MissingContactFields.h"
#include "OneLineText.h"
#include "OrderInvoiceDetails.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 10> CorrectableKeys = {
    "first-name", "last-name", "address", "zip", "city", "state", "country", "email", "phone", "fax"};

QString Field(const TOrderRecord& order, std::string_view key)
{
    return QString::fromStdString(order.Value(key));
}

// The fields of the wizard's address page that the key is.
bool IsContactField(std::string_view key, TContactField field)
{
    switch (field) {
    case TContactField::FirstName:
        return key == "first-name";
    case TContactField::LastName:
        return key == "last-name";
    case TContactField::Email:
        return key == "email";
    case TContactField::Address:
        return key == "address";
    case TContactField::City:
        return key == "city";
    }
    return false;
}

} // namespace

bool IsCorrectableKey(std::string_view key)
{
    return std::find(CorrectableKeys.begin(), CorrectableKeys.end(), key) != CorrectableKeys.end();
}

std::string CorrectableKeysText()
{
    std::vector<std::string_view> keys(CorrectableKeys.begin(), CorrectableKeys.end());
    keys.insert(keys.end(), InvoiceDetailKeys.begin(), InvoiceDetailKeys.end());
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += (i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ") + std::string(keys[i]);
    return text;
}

std::string CorrectionProblem(const TOrderRecord& order, std::string_view key, const std::string& value)
{
    if (!IsCorrectableKey(key))
        return std::string(key) + " is not the customer's to correct: " + CorrectableKeysText();
    if (!IsOneLineText(value))
        return "the new " + std::string(key) + " is not one line of text (a control character or not UTF-8)";
    TOrderRecord corrected = order;
    corrected.Values[OrderKeyIndex(key)] = value;
    const TLetterContact contact = {Field(corrected, "first-name"), Field(corrected, "last-name"),
                                    Field(corrected, "email"),      Field(corrected, "address"),
                                    Field(corrected, "city"),       corrected.Value("delivery") == "email"};
    const std::vector<TContactField> missing = MissingContactFields(contact);
    if (std::any_of(missing.begin(), missing.end(),
                    [key](TContactField field) { return IsContactField(key, field); }))
        return key == "email" && !value.empty()
                   ? "\"" + value + "\" cannot be an e-mail address"
                   : "the order cannot be answered without its " + std::string(key);
    return "";
}

void ApplyCorrections(TOrderRecord& order, const std::vector<TAct>& acts)
{
    for (const TAct& act : acts)
        if (act.Kind == TActKind::Corrected && IsCorrectableKey(act.Field))
            order.Values[OrderKeyIndex(act.Field)] = act.Value;
}
