#pragma once

// Invoices of the vendors and customers the invoicing tests meet: a German company at 19 %,
// an Austrian one at 20 %, small businesses in both countries, and their customers.
#include "Invoice.h"
#include "OrderInvoiceLines.h"

namespace SampleInvoices {

inline TInvoiceSeller GermanCompany()
{
    return {"Quorvane Software GmbH",
            {"Lindenallee 17", "50667", "Köln", "DE"},
            "214/5717/1234",
            "DE123456789",
            "HRB 98765",
            "sales@quorvane.example"};
}

inline TInvoiceSeller AustrianCompany()
{
    return {"Quorvane Software GmbH",
            {"Ringstraße 4", "1010", "Wien", "AT"},
            "12 345/6789",
            "ATU12345678",
            "FN 123456a",
            "sales@quorvane.example"};
}

// A small business with a tax number and a VAT ID, which it may have to identify itself.
inline TInvoiceSeller GermanSmallBusiness()
{
    return {"Henrike Albrecht Software",
            {"Lindenallee 17", "50667", "Köln", "DE"},
            "214/5717/9876",
            "DE987654321",
            "",
            "sales@quorvane.example"};
}

// A small business with a tax number and an entry in the company register.
inline TInvoiceSeller AustrianSmallBusiness()
{
    return {"Albrecht e.U.",         {"Hauptplatz 1", "8010", "Graz", "AT"}, "68 123/4567", "", "FN 654321b",
            "sales@quorvane.example"};
}

inline TInvoiceBuyer GermanConsumer()
{
    return {"Max Mustermann", {"Hauptstraße 5", "10115", "Berlin", "DE"}, "", "max@example.com"};
}

inline TInvoiceBuyer AustrianConsumer()
{
    return {"Erika Muster", {"Gasse 3", "4020", "Linz", "AT"}, "", "erika@example.com"};
}

// A paid invoice for the order's licences and CD, dated in December 2026.
inline TInvoice PaidOrder(TInvoiceSeller seller, TInvoiceBuyer buyer, int licences, bool withCd,
                          TVatCategory category, int rate, std::string note = "")
{
    TInvoice invoice;
    invoice.Number = "R2026-0042";
    invoice.IssueDate = {2026, 12, 19};
    invoice.SupplyDate = {2026, 12, 18};
    invoice.Seller = std::move(seller);
    invoice.Buyer = std::move(buyer);
    invoice.Lines =
        OrderInvoiceLines(licences, withCd, PriceCurrency::Euro, invoice.Language, category, rate);
    invoice.ExemptionNote = std::move(note);
    invoice.PaymentReference = "RF18539007547034";
    invoice.PayeeIban = "DE32370199004711081500";
    invoice.PaidCents = ProductPriceCents(licences, PriceCurrency::Euro, withCd);
    return invoice;
}

} // namespace SampleInvoices
