// The postal order letter's two codes: made as rich-text pictures when Finish fills the
// letter, and read back into the preview's document. Both are part of Finish to preview.
#include "LetterCodes.h"
#include "RtfReader.h"
#include "SampleOrderCodes.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The sample German order, or the same with comments that fill the largest code.
TOrderCodeValues Order(bool longComments)
{
    TOrderCodeValues values = SampleGermanOrder();
    if (longComments)
        values.CommentLines.assign(40, "Sehr geehrte Damen und Herren, bitte liefern Sie schnell.");
    return values;
}

void GiroCode(benchmark::State& state)
{
    const TGiroCodeValues values = SampleGermanWireTransfer();
    for (auto _ : state)
        benchmark::DoNotOptimize(GiroCodeRtf(values, false));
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
    const TGiroCodeValues giro = SampleGermanWireTransfer();
    const TOrderCodeValues order = Order(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GiroCodeRtf(giro, false));
        benchmark::DoNotOptimize(OrderCodeRtf(order));
    }
}

// The preview's share: a letter with both codes read into a document and laid out.
void ReadLetterWithBothCodes(benchmark::State& state)
{
    const std::string letter = "{\\rtf1\\ansi Bank\\par " + GiroCodeRtf(SampleGermanWireTransfer(), false) +
                               "\\tab " + OrderCodeRtf(Order(state.range(0) != 0)) + "\\par}";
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
