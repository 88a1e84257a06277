// The postal order letter's two codes: made as rich-text pictures when Finish fills the
// letter, and read back into the preview's document. Both are part of Finish to preview.
#include "LetterCodes.h"
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

TGiroCodeValues WireTransfer()
{
    TGiroCodeValues values;
    values.Bic = "COBADEFFXXX";
    values.PayeeName = "Quorvane Software GmbH";
    values.Iban = "DE89 3704 0044 0532 0130 00";
    values.AmountCents = 3500;
    values.AppName = "Belmoth";
    values.OrderId = "CD-2024-4711";
    values.Licences = 3;
    return values;
}

// A German customer's order with a short comment, or with comments that fill the largest code.
TOrderCodeValues Order(bool longComments)
{
    TOrderCodeValues values;
    values.AppName = "Belmoth";
    values.Licences = 3;
    values.TotalEuroCents = 3500;
    values.TotalDollarCents = 3485;
    values.Payment = TOrderCodePayment::WireTransfer;
    values.OrderId = "CD-2024-4711";
    values.Date = "2024-05-17";
    values.FirstName = "J\xc3\xbcrgen";
    values.LastName = "Wei\xc3\x9f";
    values.AddressLines = {"Gr\xc3\xbcner Weg 5", "Hinterhaus"};
    values.Zip = "50667";
    values.City = "K\xc3\xb6ln";
    values.Email = "jw@example.org";
    values.CommentLines = {"Bitte schnell liefern."};
    if (longComments)
        values.CommentLines.assign(40, "Sehr geehrte Damen und Herren, bitte liefern Sie schnell.");
    return values;
}

void GiroCode(benchmark::State& state)
{
    const TGiroCodeValues values = WireTransfer();
    for (auto _ : state)
        benchmark::DoNotOptimize(GiroCodeRtf(values));
}

void OrderCode(benchmark::State& state)
{
    const TOrderCodeValues values = Order(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderCodeRtf(values));
}

// Both codes as Finish makes them for a wire transfer.
void BothCodes(benchmark::State& state)
{
    const TGiroCodeValues giro = WireTransfer();
    const TOrderCodeValues order = Order(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GiroCodeRtf(giro));
        benchmark::DoNotOptimize(OrderCodeRtf(order));
    }
}

// The preview's share: a letter with both codes read into a document and laid out.
void ReadLetterWithBothCodes(benchmark::State& state)
{
    const std::string letter = "{\\rtf1\\ansi Bank\\par " + GiroCodeRtf(WireTransfer()) + "\\tab " +
                               OrderCodeRtf(Order(state.range(0) != 0)) + "\\par}";
    for (auto _ : state) {
        QTextDocument document;
        ReadRtf(letter, document);
        document.setTextWidth(700);
        benchmark::DoNotOptimize(document.size());
    }
}

BENCHMARK(GiroCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(OrderCode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BothCodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLetterWithBothCodes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
