#include "HybridInvoicePdf.h"
#include "OffscreenApplication.h"

#include <QFont>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <sys/resource.h>

namespace {

// An invoice's page as a model of one would paint it: a heading, an address, a dozen lines of
// items and the totals, in two sizes of one font, with a rule under the heading.
void PaintInvoicePage(QPainter& painter, int number)
{
    const double millimetre = InvoicePdfResolution / 25.4;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(14);
    painter.setFont(font);
    painter.drawText(QPointF(20 * millimetre, 30 * millimetre),
                     QString::fromUtf8("Rechnung RE-2026-%1 \u2013 Gr\u00f6\u00dfe & S\u00f6hne")
                         .arg(number, 5, 10, QChar('0')));
    painter.fillRect(QRectF(20 * millimetre, 33 * millimetre, 170 * millimetre, 0.5 * millimetre), Qt::black);
    font.setPointSizeF(10);
    painter.setFont(font);
    for (int line = 0; line < 12; ++line)
        painter.drawText(QPointF(20 * millimetre, (50 + 6 * line) * millimetre),
                         QString::fromUtf8("%1 \u00d7 Lizenz f\u00fcr Arbeitspl\u00e4tze  %2,00 \u20ac")
                             .arg(line + 1)
                             .arg(19 * (line + 1)));
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Invoice after invoice, as a run of shipping makes them: the time of one, and the peak memory
// after the first hundred and at the end, which stay the same when nothing is kept.
void MakeInvoices(benchmark::State& state)
{
    THybridInvoice invoice;
    invoice.Xml = QByteArray(12000, 'x');
    invoice.Title = QString::fromUtf8("Rechnung \u2013 M\u00fcller");
    invoice.Author = QStringLiteral("Vendor");
    invoice.Subject = QStringLiteral("Invoice");
    invoice.Made = QDateTime(QDate(2026, 12, 19), QTime(20, 0), Qt::UTC);
    int number = 0;
    long peakAfterHundred = 0;
    for (auto _ : state) {
        ++number;
        invoice.Paint = [number](QPainter& painter, QPagedPaintDevice&) {
            PaintInvoicePage(painter, number);
        };
        const TInvoicePdf pdf = MakeHybridInvoicePdf(invoice);
        if (!pdf.Error.empty())
            throw std::runtime_error(pdf.Error);
        benchmark::DoNotOptimize(pdf.Bytes.data());
        if (number == 100)
            peakAfterHundred = PeakKilobytes();
    }
    state.counters["peak_rss_mb_after_100"] = static_cast<double>(peakAfterHundred) / 1024;
    state.counters["peak_rss_mb"] = static_cast<double>(PeakKilobytes()) / 1024;
}

} // namespace

BENCHMARK(MakeInvoices)->Iterations(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const TOffscreenApplication application(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
