#include "OrderInvoices.h"

#include <cstdio>

namespace {

std::string_view KindName(TIssuedKind kind)
{
    return kind == TIssuedKind::Invoice ? "invoice" : "credit-note";
}

} // namespace

TInvoiceSeries NextInvoiceCount(TSqliteDatabase& database, int year)
{
    TSqliteStatement query(database, "SELECT coalesce(max(count), 0) FROM invoices WHERE series_year = ?1");
    query.Bind(1, static_cast<long long>(year));
    query.Step();
    return {year, query.Number(0) + 1};
}

std::string InvoiceNumberText(std::string_view prefix, const TInvoiceSeries& series)
{
    char count[32];
    if (series.Year != 0)
        std::snprintf(count, sizeof count, "%d-%04lld", series.Year, series.Count);
    else
        std::snprintf(count, sizeof count, "%06lld", series.Count);
    return std::string(prefix) + count;
}

void RecordInvoice(TSqliteDatabase& database, const TIssuedInvoice& invoice)
{
    TSqliteStatement insert(database,
                            "INSERT INTO invoices (number, series_year, count, kind, order_id, issued, "
                            "supplied, corrects, xml, pdf) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, invoice.Number).Bind(2, static_cast<long long>(invoice.Series.Year));
    insert.Bind(3, invoice.Series.Count).Bind(4, std::string(KindName(invoice.Kind)));
    insert.Bind(5, invoice.OrderId).Bind(6, invoice.Issued).Bind(7, invoice.Supplied);
    if (invoice.Corrects.empty())
        insert.BindNull(8);
    else
        insert.Bind(8, invoice.Corrects);
    insert.BindBlob(9, invoice.Xml).BindBlob(10, invoice.Pdf);
    insert.Step();
}

std::optional<TIssuedInvoice> InvoiceOfOrder(TSqliteDatabase& database, long long orderId)
{
    TSqliteStatement query(database, "SELECT number, series_year, count, issued, supplied, xml, pdf "
                                     "FROM invoices WHERE order_id = ?1 AND kind = 'invoice'");
    query.Bind(1, orderId);
    if (!query.Step())
        return std::nullopt;
    return TIssuedInvoice{query.Text(0),
                          {static_cast<int>(query.Number(1)), query.Number(2)},
                          TIssuedKind::Invoice,
                          orderId,
                          query.Text(3),
                          query.Text(4),
                          "",
                          query.Blob(5),
                          query.Blob(6)};
}

std::map<long long, TOrderInvoiceNumbers> InvoiceNumbersByOrder(TSqliteDatabase& database)
{
    std::map<long long, TOrderInvoiceNumbers> numbers;
    TSqliteStatement query(database, "SELECT order_id, kind, number FROM invoices ORDER BY count");
    while (query.Step()) {
        TOrderInvoiceNumbers& order = numbers[query.Number(0)];
        if (query.Text(1) == KindName(TIssuedKind::Invoice))
            order.Invoice = query.Text(2);
        else
            order.CreditNotes += (order.CreditNotes.empty() ? "" : " ") + query.Text(2);
    }
    return numbers;
}

void ForEachIssued(TSqliteDatabase& database, const std::string& first, const std::string& last,
                   const std::function<void(const TIssuedInvoice&)>& invoice)
{
    TSqliteStatement query(database, "SELECT number, series_year, count, kind, order_id, issued, supplied, "
                                     "coalesce(corrects, ''), xml FROM invoices "
                                     "WHERE issued >= ?1 AND issued <= ?2 ORDER BY issued, number");
    query.Bind(1, first).Bind(2, last);
    while (query.Step())
        invoice(
            {query.Text(0),
             {static_cast<int>(query.Number(1)), query.Number(2)},
             query.Text(3) == KindName(TIssuedKind::Invoice) ? TIssuedKind::Invoice : TIssuedKind::CreditNote,
             query.Number(4),
             query.Text(5),
             query.Text(6),
             query.Text(7),
             query.Blob(8),
             ""});
}

std::vector<TIssuedInvoice> CreditNotesOfOrder(TSqliteDatabase& database, long long orderId)
{
    TSqliteStatement query(database,
                           "SELECT number, series_year, count, issued, supplied, coalesce(corrects, ''), "
                           "xml FROM invoices WHERE order_id = ?1 AND kind = 'credit-note' ORDER BY number");
    query.Bind(1, orderId);
    std::vector<TIssuedInvoice> notes;
    while (query.Step())
        notes.push_back({query.Text(0),
                         {static_cast<int>(query.Number(1)), query.Number(2)},
                         TIssuedKind::CreditNote,
                         orderId,
                         query.Text(3),
                         query.Text(4),
                         query.Text(5),
                         query.Blob(6),
                         ""});
    return notes;
}
