/*
 * Builds the customer's messages, the one with the registration code and the payment reminder,
 * from a template and the order's values. Both go through ComposeCustomerMail, which settles the
 * recipient, then checks the template, then fills subject and body and encodes each in its own
 * way. OrderLanguage decides the wording of the values and also which template file is looked for,
 * so the two match. A failure comes back in Error with an empty message.
 */
#include "OrderMail.h"

#include "Cents.h"
#include "Iban.h"
#include "MailEncoding.h"
#include "MailRecipient.h"
#include "ProductSettings.h"
#include "Text1252.h"
#include "Utf8Text.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

const std::string_view SubjectPrefix = "Subject: ";

std::string Utf8(std::string_view text1252)
{
    return ToQString(std::string(text1252)).toStdString();
}

using TPlaceholders = std::vector<std::pair<std::string, std::string>>;

// Fills the placeholders in one pass: a value that holds a placeholder's name stays as it is.
std::string Filled(std::string_view text, const TPlaceholders& placeholders)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        // Each name ends in its only ">", so none is the start of another and the order of the
        // list does not matter. Text in angle brackets that matches no name is copied as it
        // stands.
        for (const auto& [name, value] : placeholders) {
            if (text.substr(i).starts_with(name)) {
                filled += value;
                // The loop's own ++i makes the last step: "<IBAN>" has 6 characters, so a match at
                // 10 moves i to 15 and the scan goes on at 16.
                i += name.size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            filled += text[i];
    }
    return filled;
}

TPlaceholders Placeholders(const TOrderRecord& order, const std::string& registrationCode)
{
    const bool english = OrderLanguage(order) == "en";
    const std::string& reference = order.Value("reference");
    return {
        {"<FNAME>", OneLine(order.Value("first-name"))},
        {"<LNAME>", OneLine(order.Value("last-name"))},
        {"<APPNAME>", Utf8(english ? ProductSettings::AppNameEnglish : ProductSettings::AppNameGerman)},
        {"<NROFCOPIES>", OneLine(order.Value("licences"))},
        {"<REGISTRATIONCODE>", OneLine(registrationCode)},
        {"<ORDERID>", OneLine(order.Value("order-id"))},
        {"<PAYMENTREFERENCE>", OneLine(reference.empty() ? "" : InGroupsOfFour(reference))},
        {"<VENDORCOMPANY>", Utf8(ProductSettings::CompanyName)},
        {"<VENDORSTREET>", Utf8(ProductSettings::Street)},
        {"<VENDORTOWN>", Utf8(ProductSettings::PostalCodeAndTown)},
        {"<VENDORCOUNTRY>", Utf8(english ? ProductSettings::CountryEnglish : ProductSettings::CountryGerman)},
        {"<VENDOREMAIL>", Utf8(ProductSettings::SalesEmail)}};
}

std::string MessageId(std::time_t now, const std::string& salesEmail)
{
    const std::uint64_t random = QRandomGenerator::system()->generate64();
    char id[64];
    // At most 16 hex digits, a dot, 16 more digits and the NUL make 34 bytes, so the buffer has
    // room to spare.
    std::snprintf(id, sizeof id, "%llx.%016llx", static_cast<long long>(now),
                  static_cast<unsigned long long>(random));
    return "<" + std::string(id) + salesEmail.substr(salesEmail.find('@')) + ">";
}

} // namespace

std::string OrderLanguage(const TOrderRecord& order)
{
    const std::string& language = order.Value("language");
    if (language == "de" || language == "en")
        return language;
    const std::string english = Utf8(ProductSettings::AppNameEnglish);
    // When both product names are the same, the name says nothing about the language, and German
    // is taken.
    const bool namesEnglish =
        order.Value("product") == english && english != Utf8(ProductSettings::AppNameGerman);
    return namesEnglish ? "en" : "de";
}

std::string MailTemplateProblem(std::string_view text)
{
    if (ValidUtf8(text) != text)
        return "is not UTF-8";
    // A byte order mark ahead of "Subject: " makes the template fail as well, since the prefix
    // must be the very first bytes.
    if (!text.starts_with(SubjectPrefix))
        return "does not start with a line \"Subject: ...\"";
    return "";
}

namespace {

// The customer's message from the template, its placeholders filled.
TOrderMail ComposeCustomerMail(const TOrderRecord& order, const std::string& templateText,
                               const TPlaceholders& placeholders, std::time_t now)
{
    const TMailRecipient recipient = MailRecipient(order.Value("email"));
    if (!recipient.Error.empty())
        return {"", "", recipient.Error};
    if (const std::string problem = MailTemplateProblem(templateText); !problem.empty())
        return {"", "", "the mail template " + problem};
    const std::string_view text = templateText;
    // Without a line break the whole text is the subject and the body is empty. For "Subject:
    // Hi\r\n\r\nText" this is 11, and the two passes below take both breaks off, leaving "Text".
    const std::size_t subjectEnd = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view body = text.substr(subjectEnd);
    // The subject's line break, then the empty line that ends the headers.
    for (int line = 0; line < 2; ++line)
        body.remove_prefix(body.starts_with("\r\n")                             ? 2
                           : (body.starts_with('\n') || body.starts_with('\r')) ? 1
                                                                                : 0);
    // The subject is cut from the template before it is filled, so no customer's value can shift
    // where it ends.
    const std::string subject =
        Filled(text.substr(SubjectPrefix.size(), subjectEnd - SubjectPrefix.size()), placeholders);

    const std::string salesEmail = Utf8(ProductSettings::SalesEmail);
    const std::string customer = order.Value("first-name") + " " + order.Value("last-name");
    std::string message;
    message += "From: " + NamedAddress(Utf8(ProductSettings::CompanyName), salesEmail) + "\r\n";
    message += "To: " + NamedAddress(customer, recipient.Address) + "\r\n";
    message += "Subject: " + UnstructuredHeader(subject) + "\r\n";
    message += "Date: " + MailDate(now) + "\r\n";
    message += "Message-ID: " + MessageId(now, salesEmail) + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: quoted-printable\r\n";
    // This empty line ends the headers; a header added after it would become part of the body.
    message += "\r\n";
    // Filling comes before encoding, so that the values are encoded too and the encoder's line
    // wraps cannot split a placeholder's name.
    message += QuotedPrintable(Filled(body, placeholders));
    return {message, recipient.Address, ""};
}

// "35,00 EUR" in German, "EUR 35.00" in English.
std::string EuroAmount(long long cents, bool english)
{
    std::string amount = CentsText(cents);
    if (english)
        return "EUR " + amount;
    // CentsText writes a point, as in "35.00" for 3500 cents, which German replaces by a comma.
    std::replace(amount.begin(), amount.end(), '.', ',');
    return amount + " EUR";
}

// "17.05.2024" in German, as written in English.
std::string LetterDay(const std::string& isoDay, bool english)
{
    // A text that is not 10 characters long is no such day and is returned unchanged. In
    // "2024-05-17" the day starts at 8, the month at 5 and the year at 0.
    if (english || isoDay.size() != 10)
        return isoDay;
    return isoDay.substr(8, 2) + "." + isoDay.substr(5, 2) + "." + isoDay.substr(0, 4);
}

} // namespace

TOrderMail ComposeOrderMail(const TOrderRecord& order, const std::string& registrationCode,
                            const std::string& templateText, std::time_t now)
{
    return ComposeCustomerMail(order, templateText, Placeholders(order, registrationCode), now);
}

TOrderMail ComposeReminderMail(const TOrderRecord& order, const TReminderFacts& facts,
                               const std::string& templateText, std::time_t now)
{
    const bool english = OrderLanguage(order) == "en";
    // With an empty code, a <REGISTRATIONCODE> in a reminder's template is filled with nothing
    // instead of being left standing.
    TPlaceholders placeholders = Placeholders(order, "");
    placeholders.insert(placeholders.end(), {{"<AMOUNTOPEN>", EuroAmount(facts.OpenCents, english)},
                                             {"<LETTERDATE>", OneLine(LetterDay(facts.LetterDay, english))},
                                             {"<ACCOUNTHOLDER>", Utf8(ProductSettings::AccountHolder)},
                                             {"<IBAN>", InGroupsOfFour(ProductSettings::Iban)},
                                             {"<BIC>", Utf8(ProductSettings::Bic)}});
    return ComposeCustomerMail(order, templateText, placeholders, now);
}

std::string FillOrderPlaceholders(std::string_view text, const TOrderRecord& order,
                                  const std::string& registrationCode)
{
    // The result is plain text without the mail's encoding. The reminder's own placeholders, such
    // as <IBAN>, are not in this list and stay as they are.
    return Filled(text, Placeholders(order, registrationCode));
}

std::string MailTemplatePath(const TOrderRecord& order)
{
    return InstalledTemplatePath("order-mail-" + OrderLanguage(order) + ".txt");
}

std::string ReminderTemplatePath(const TOrderRecord& order, bool second)
{
    return InstalledTemplatePath(std::string("reminder-") + (second ? "second-" : "first-") +
                                 OrderLanguage(order) + ".txt");
}

std::string InstalledTemplatePath(const std::string& name)
{
    std::error_code error;
    // Follows symbolic links, so a program started through a link finds the templates beside its
    // real file. With the error argument a failure does not throw but gives an empty path, which
    // makes both candidates relative to the working directory.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path folder = program.parent_path();
    // For a program in /usr/bin the second candidate lies under /usr/share.
    const std::array<std::filesystem::path, 2> candidates = {
        folder / name, folder.parent_path() / "share" / ProductSettings::IntakeCommand / name};
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.native();
    // Neither file exists: the installed place is returned all the same, so a caller must be ready
    // for a path that cannot be opened.
    return candidates.back().native();
}
