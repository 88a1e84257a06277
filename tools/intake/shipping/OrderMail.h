#pragma once

#include "OrderCodeReading.h"

#include <ctime>
#include <string>
#include <string_view>

// The e-mail that brings a customer the registration code: RFC 5322 with MIME, the body UTF-8
// in quoted-printable, lines ending in CR LF. From the vendor's sales address, to the customer
// by name and address, with Subject, Date and Message-ID.
//
// The text is a template the vendor can edit, one a language: its first line is
// "Subject: ...", then an empty line, then the body. Placeholders, as in the letter's
// templates: <FNAME>, <LNAME>, <APPNAME>, <NROFCOPIES>, <REGISTRATIONCODE>, <ORDERID>,
// <PAYMENTREFERENCE>, <VENDORCOMPANY>, <VENDORSTREET>, <VENDORTOWN>, <VENDORCOUNTRY>,
// <VENDOREMAIL>. The product's name and the vendor's country are those of the letter's language.
//
// What the customer typed never makes a header: names go into the headers as encoded words
// (RFC 2047), every value is one line, and an address that is not one plain address
// (local@domain.tld, no name, comment or second address) once its domain is written in ASCII
// (MailRecipient.h) is refused.

struct TOrderMail {
    // The whole message; empty when Error says why there is none.
    std::string Message;
    // The address it goes to, in its ASCII form.
    std::string Recipient;
    std::string Error;
};

// "de" or "en": the order code's language, and for codes without one (formats 1 and 2)
// English only when the order's product is the product's English name and that differs from
// its German name, else German.
std::string OrderLanguage(const TOrderRecord& order);

// Why the template's text makes no message ("is not UTF-8", "does not start with a line
// \"Subject: ...\""); empty when it makes one.
std::string MailTemplateProblem(std::string_view text);

TOrderMail ComposeOrderMail(const TOrderRecord& order, const std::string& registrationCode,
                            const std::string& templateText, std::time_t now);

// What a reminder of an unpaid order names beyond the order: the amount still open and the
// day of the letter it counts from ("2024-05-17").
struct TReminderFacts {
    long long OpenCents = 0;
    std::string LetterDay;
};

// The reminder from its template: the placeholders of ComposeOrderMail but the registration
// code, and <AMOUNTOPEN> ("35,00 EUR", "EUR 35.00"), <LETTERDATE> ("17.05.2024", "2024-05-17"),
// <ACCOUNTHOLDER>, <IBAN> (in groups of four) and <BIC>.
TOrderMail ComposeReminderMail(const TOrderRecord& order, const TReminderFacts& facts,
                               const std::string& templateText, std::time_t now);

// The text with the mail's placeholders filled for the order, each value once; for the other
// texts the vendor writes like the mail's (the postal letter's).
std::string FillOrderPlaceholders(std::string_view text, const TOrderRecord& order,
                                  const std::string& registrationCode);

// The template of the order's language as the build lays it out (beside the program) or the
// package installs it (share/<the intake command>/ beside the program's bin/); the first that exists.
std::string MailTemplatePath(const TOrderRecord& order);

// The reminder's template of the order's language, the first or the second, found so.
std::string ReminderTemplatePath(const TOrderRecord& order, bool second);

// A template of that name where MailTemplatePath looks for the mail's.
std::string InstalledTemplatePath(const std::string& name);
