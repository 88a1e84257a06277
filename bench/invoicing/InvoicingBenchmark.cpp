// Making invoices' XML as the vendor's shipping run does: amounts from the gross prices, the
// check and the CII document, for orders of one, thirty and three hundred licences. The peak
// memory after a thousand invoices shows whether it grows with their number.
#include "CrossIndustryInvoice.h"
#include "OrderInvoiceLines.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

TInvoice Order(int licences)
{
    TInvoice invoice;
    invoice.Number = "R2026-0001";
    invoice.IssueDate = {2026, 12, 19};
    invoice.SupplyDate = {2026, 12, 19};
    invoice.Seller = {"Quorvane Software GmbH",
                      {"Lindenallee 17", "50667", "Koeln", "DE"},
                      "214/5717/1234",
                      "DE123456789",
                      "HRB 98765",
                      "sales@quorvane.example"};
    invoice.Buyer = {"Max Mustermann", {"Hauptstrasse 5", "10115", "Berlin", "DE"}, "", "max@example.com"};
    invoice.Lines = OrderInvoiceLines(licences, true, PriceCurrency::Euro, invoice.Language,
                                      TVatCategory::Standard, 1900);
    invoice.PaymentReference = "RF18539007547034";
    invoice.PayeeIban = "DE32370199004711081500";
    invoice.PaidCents = ProductPriceCents(licences, PriceCurrency::Euro, true);
    return invoice;
}

void BM_InvoiceXml(benchmark::State& state)
{
    TInvoice invoice = Order(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    int number = 0;
    for (auto _ : state) {
        invoice.Number = "R2026-" + std::to_string(++number);
        const std::string xml = CrossIndustryInvoiceXml(invoice);
        bytes += xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_kb"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_InvoiceXml)->Arg(1)->Arg(30)->Arg(300)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
