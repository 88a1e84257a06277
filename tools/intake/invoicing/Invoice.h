#pragma once

#include "InvoiceDate.h"

#include <optional>
#include <string>
#include <vector>

// One invoice or credit note as the vendor issues it: who sells to whom, what, at which VAT,
// and what is still to pay. Texts are UTF-8, as the order book keeps them. Amounts are cents
// of the invoice's currency and, like the vendor's prices, what the customer pays (gross).

// The document's type as EN 16931 codes it (UNTDID 1001).
enum class TInvoiceType { Invoice = 380, CreditNote = 381 };

// How a line is taxed (UNCL 5305); which one a sale takes is decided before the invoice is made.
enum class TVatCategory {
    Standard,       // S: the rate of the country the VAT is owed in
    Exempt,         // E: a small business, exempt by law
    ReverseCharge,  // AE: the business customer owes the VAT
    Export,         // G: a customer outside the EU
    NotSubject,     // O: outside the scope of VAT
    IntraCommunity, // K: goods sent to a business in another EU country, exempt there
};

enum class TInvoiceLanguage { German, English };

// UNTDID 4461: what the customer paid with.
enum class TPaymentMeans { Cash = 10, Cheque = 20, SepaTransfer = 58 };

struct TPostalAddress {
    std::string Street;
    std::string PostalCode;
    std::string Town;
    // ISO 3166-1 alpha-2.
    std::string CountryCode;
};

struct TInvoiceSeller {
    std::string Name;
    TPostalAddress Address;
    // The tax office's number (Steuernummer) and the VAT identification number; either may be
    // empty, not both.
    std::string TaxNumber;
    std::string VatId;
    // The commercial register's number, which identifies a seller without a VAT ID.
    std::string RegisterId;
    std::string Email;
};

struct TInvoiceBuyer {
    std::string Name;
    TPostalAddress Address;
    // Only where the customer gave one (a business).
    std::string VatId;
    std::string Email;
};

struct TInvoiceLine {
    std::string Name;
    long long Quantity = 1;
    // What the customer pays for one piece, VAT included.
    long long GrossUnitCents = 0;
    TVatCategory Category = TVatCategory::Standard;
    // Hundredths of a percent (1900 is 19 %), so that rates like 25.5 % stay exact; zero for
    // every category but the standard one.
    int RateBasisPoints = 0;
};

// The invoice a credit note corrects.
struct TCorrectedInvoice {
    std::string Number;
    TInvoiceDate IssueDate;
};

struct TInvoice {
    TInvoiceType Type = TInvoiceType::Invoice;
    std::string Number;
    TInvoiceDate IssueDate;
    TInvoiceDate SupplyDate;
    // ISO 4217: EUR, or USD for an order paid in dollars.
    std::string Currency = "EUR";
    // The VAT in euros when the invoice's currency is another, as German and Austrian law want
    // the tax stated in the national currency.
    std::optional<long long> VatInEuroCents;
    TInvoiceSeller Seller;
    TInvoiceBuyer Buyer;
    std::vector<TInvoiceLine> Lines;
    // Why no VAT is charged (the small-business note, the reverse charge, the export); required
    // for every category but the standard one, and only one such text per invoice.
    std::string ExemptionNote;
    // The order's creditor reference.
    std::string PaymentReference;
    TPaymentMeans PaymentMeans = TPaymentMeans::SepaTransfer;
    // The account paid to, for a transfer.
    std::string PayeeIban;
    long long PaidCents = 0;
    TInvoiceLanguage Language = TInvoiceLanguage::German;
    // Set for a credit note.
    std::optional<TCorrectedInvoice> Corrects;
};
