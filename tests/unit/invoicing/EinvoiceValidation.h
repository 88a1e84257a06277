#pragma once

#include <map>
#include <set>
#include <string>

// What the official checks say of one electronic invoice: the CII D16B schema (xmllint) and
// the EN 16931 business rules (the CEN's XSLT under Saxon).
struct TEinvoiceVerdict {
    // xmllint's complaints; empty when the schema holds.
    std::string SchemaErrors;
    // The ids of the fatal rules the invoice breaks ("BR-CO-15").
    std::set<std::string> BrokenRules;
    // Set when no report was made or read; the invoice then counts as invalid.
    std::string ReportError;

    bool Valid() const { return SchemaErrors.empty() && BrokenRules.empty() && ReportError.empty(); }
    // The verdict in one line, for a failing test's message.
    std::string Text() const;
};

// Checks the invoices (a file name ending in ".xml" to the XML's bytes) with one xmllint and
// one Saxon run for all of them, since starting Java and compiling the rules takes seconds.
// Raises std::runtime_error when the checks themselves cannot run.
std::map<std::string, TEinvoiceVerdict> ValidateEinvoices(const std::map<std::string, std::string>& invoices);

// The official valid examples beside the rules, by file name.
std::map<std::string, std::string> OfficialExampleInvoices();

// The EN 16931 XML an invoice's PDF carries as its associated file, as poppler's pdfdetach saves
// it; raises std::runtime_error when pdfdetach cannot save it.
std::string EmbeddedEinvoice(const std::string& pdf);
