// The post of a ship run drawn as PDF: the letters, and for CDs the packing list and the
// labels, for runs of growing size; the time a letter takes and the size of a letter's page.
#include "OrderCodeReading.h"
#include "ParcelSheets.h"
#include "PostLetterTemplate.h"
#include "RegistrationLetters.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string LetterTemplate =
    "Subject: Ihr Registrierungscode f\xc3\xbcr <APPNAME>\n\nGuten Tag <FNAME> <LNAME>,\n\n"
    "hier ist Ihr Registrierungscode f\xc3\xbcr <APPNAME>, <NROFCOPIES> Lizenz(en):\n\n"
    "    <REGISTRATIONCODE>\n\nIhre Bestellung: <ORDERID> <PAYMENTREFERENCE>\n";

std::vector<TPostedOrder> Orders(int count)
{
    std::vector<TPostedOrder> orders;
    for (int i = 0; i < count; ++i) {
        // The literal breaks after \x9f because a hex escape swallows every hex digit that
        // follows, and the "e" of the street's name is one. The address's \\n stays a backslash
        // and an n, which keeps both address lines in one line of the code.
        const std::string code =
            "ORDER-CODE 4\nproduct: Belmoth\nlicences: 2\ntotal-eur: 33.95\ntotal-usd: 33.85\n"
            "payment: wire-transfer\ndelivery: cd\norder-id: 4711\nreference: RF401001\n"
            "language: de\ndate: 2024-05-17\nfirst-name: J\xc3\xbcrgen\nlast-name: M\xc3\xbcller" +
            std::to_string(i) +
            "\naddress: Stra\xc3\x9f"
            "e der Einheit 7\\nHinterhaus\nzip: 1010\ncity: Wien\nstate: \ncountry: "
            "\xc3\x96sterreich\nemail: \nphone: \nfax: \ncomments: \ninfo: ";
        // The first order, i = 0, gets number 1 but the last name ending in 0 and "CODE-0".
        orders.push_back({i + 1, std::to_string(i + 1), ReadOrderCode(code), "CODE-" + std::to_string(i)});
    }
    return orders;
}

void Letters(benchmark::State& state)
{
    const std::vector<TPostedOrder> orders = Orders(static_cast<int>(state.range(0)));
    // Each letter points into orders, so that vector must outlive the letters and must not grow
    // once they are made.
    std::vector<TLetterToPrint> letters;
    for (const TPostedOrder& order : orders)
        letters.push_back({&order, LetterTemplate});
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        bytes = RegistrationLettersPdf(letters, 0, error).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The whole file's size shared among its letters: 50000 bytes for 10 letters give 5000. What
    // the file holds only once therefore weighs most in the run of one letter.
    state.counters["bytes_a_letter"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(Letters)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void Parcels(benchmark::State& state)
{
    const std::vector<TPostedOrder> orders = Orders(static_cast<int>(state.range(0)));
    // Pointers into orders again, under the same rule as in Letters.
    std::vector<const TPostedOrder*> parcels;
    for (const TPostedOrder& order : orders)
        parcels.push_back(&order);
    for (auto _ : state) {
        std::string error;
        // One iteration draws both documents, so the time an item takes is that of a parcel's
        // share in the list and in the labels together.
        benchmark::DoNotOptimize(PackingListPdf(parcels, 0, error).size());
        benchmark::DoNotOptimize(AddressLabelsPdf(parcels, error).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Parcels)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
