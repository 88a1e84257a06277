// The customer's country read as a code, as list does for every order of the book: a mix of
// what customers type, each field folded and looked up in the table made at build time.
#include "CustomerCountry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_CustomerCountry(benchmark::State& state)
{
    const std::vector<std::string> fields = {
        "Deutschland",    "\xc3\x96sterreich", " U.S.A. ", "D", "Polska",
        "T\xc3\xbcrkiye", "Schweiz",           "Atlantis", "",  "Vereinigtes K\xc3\xb6nigreich"};
    const TVendorTaxSettings vendor = {.Country = *TCountryCode::FromText("DE")};
    std::size_t found = 0;
    for (auto _ : state)
        for (const std::string& field : fields)
            found += CustomerCountry(field, vendor).Code.has_value();
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(fields.size()));
}
BENCHMARK(BM_CustomerCountry);

} // namespace

BENCHMARK_MAIN();
