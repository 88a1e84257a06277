// The vendor's intake of a day's post: a PDF file of letters read with belmoth-intake, beside
// what a vendor would reach for otherwise: every page rendered by pdftoppm at 150 dots per
// inch and its codes read by zbarimg. Both run as programs on the same file; every order
// must be found, and the peak memory of a run shows whether it grows with the pages.
#include "LetterCodePlaceholders.h"
#include "LetterVendor.h"
#include "LineFile.h"
#include "LocalePaper.h"
#include "OrderCode.h"
#include "OrderLetterFilling.h"
#include "PrintDocument.h"
#include "ProgramRun.h"
#include "RtfReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Also the number of letters TPost draws. The smaller post reuses the first 10 of them, so only 10
// and MostPages are valid arguments to TPost::File.
constexpr int MostPages = 40;
// LetterPdf picks a name by customer % 5, so the divisor there has to follow the number of entries
// here.
const QString LastNames[] = {QString::fromUtf8("Weiß"), QString::fromUtf8("Şahin-Dvořák"), "O'Brien",
                             QString::fromUtf8("Müller"), "Nowak"};

// A customer's letter, filled from the shipped template as Finish fills it.
QByteArray LetterPdf(int customer)
{
    // One flag picks the letter's language, the vendor settings and the template, so the three
    // agree: even customers get ofde.rtf, odd ones ofeng.rtf.
    const bool english = customer % 2 == 1;
    TOrderLetterValues values;
    values.IsEnglish = english;
    values.FirstName = QString::fromUtf8("Ayşe");
    // The customer's number makes each name, and so each letter, different.
    values.LastName = LastNames[customer % 5] + QString::number(customer);
    values.AddressLines = {QString::fromUtf8("ul. Łódzka ") + QString::number(customer)};
    values.City = QString::fromUtf8("Łódź");
    values.Zip = "90-001";
    values.Country = "Polska";
    values.Email = "customer@example.org";
    values.Licences = 1 + customer % 4;
    values.OrderId = "T" + std::to_string(customer);
    values.IsoDate = "2024-05-17";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.Payment = static_cast<TLetterPayment>(customer % 3);
    values.Delivery = TLetterDelivery::Postal;
    // Customer 7 has 1 + 7 % 4 = 4 licences, so 1500 + 1000 * 3 = 4500 euro cents and 1495 + 995 *
    // 3 = 4480 dollar cents.
    values.PriceEuroCents = 1500 + 1000 * (values.Licences - 1);
    values.PriceDollarCents = 1495 + 995 * (values.Licences - 1);
    values.Vendor = LetterVendorFromSettings(english);
    // Computed from the values themselves, so it comes after every other field is set.
    values.RichTextPlaceholders = LetterCodePlaceholders(values);
    const std::string letterTemplate =
        JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + (english ? "/ofeng.rtf" : "/ofde.rtf")));
    QTextDocument letter;
    ReadRtf(FillOrderLetter(letterTemplate, values), letter);
    return DocumentPdf(letter, LocalePageLayout(QLocale::system()), "Order");
}

struct TRun {
    std::string Out;
    long PeakKilobytes = 0;
};

// Runs a program to its end and returns what it wrote.
TRun Run(const std::vector<std::string>& command, const QString& outputFile)
{
    // RunProgram throws unless the program ends with status 0, and it empties the output file
    // first, so one scratch path serves every iteration without old output being counted again.
    const TProgramRun run = RunProgram(command, QFile::encodeName(outputFile).toStdString());
    QFile output(outputFile);
    if (!output.open(QIODevice::ReadOnly))
        throw std::runtime_error("no output of " + command[0]);
    return {output.readAll().toStdString(), run.PeakKilobytes};
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character past the start of a match, so overlapping matches count
    // too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The day's post of 10 and of 40 letters, made once.
class TPost {
public:
    TPost()
    {
        QStringList letters;
        for (int customer = 0; customer < MostPages; ++customer) {
            const QString letter = Work.filePath(QString("letter-%1.pdf").arg(customer, 2, 10, QChar('0')));
            QFile file(letter);
            // The file is closed at the end of each turn of the loop, so the letters are complete
            // on disk before pdfunite reads them.
            if (!file.open(QIODevice::WriteOnly) || file.write(LetterPdf(customer)) < 0)
                throw std::runtime_error("cannot write " + letter.toStdString());
            letters << letter;
        }
        for (const int pages : {10, MostPages}) {
            std::vector<std::string> command = {"pdfunite"};
            for (const QString& letter : letters.mid(0, pages))
                command.push_back(letter.toStdString());
            // pdfunite takes its last argument as the file to write, so the post's name has to
            // follow the letters.
            command.push_back(File(pages));
            Run(command, Work.filePath("pdfunite.out"));
        }
    }

    std::string File(int pages) const
    {
        return Work.filePath(QString("post-%1.pdf").arg(pages)).toStdString();
    }
    QString Scratch(const QString& name) const { return Work.filePath(name); }

private:
    // Removes its folder when destroyed. The posts therefore last as long as the TPost in Post(),
    // which is until the program ends.
    QTemporaryDir Work;
};

// The post is made on the first call, which comes from a benchmark before its timed loop. By then
// main has created the QApplication that drawing text needs; a global object would be built too
// early.
const TPost& Post()
{
    static const TPost post;
    return post;
}

void Report(benchmark::State& state, int pages, int ordersFound, long peakKilobytes)
{
    if (ordersFound != pages)
        state.SkipWithError(
            ("found " + std::to_string(ordersFound) + " of " + std::to_string(pages) + " orders").c_str());
    // The counter is multiplied by the iterations and divided by the time: 40 pages, 3 iterations
    // and 6 seconds give 20 pages per second.
    state.counters["pages_per_second"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / 1024;
}

void IntakeScan(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const std::string post = Post().File(pages);
    int found = 0;
    long peak = 0;
    for (auto _ : state) {
        const TRun run = Run({BELMOTH_INTAKE_PROGRAM, "scan", "--json", post}, Post().Scratch("intake.out"));
        // One "source": key in the JSON is taken as one order. The count is that of the last run,
        // while the peak is the highest of all runs.
        found = Count(run.Out, "\"source\":");
        peak = std::max(peak, run.PeakKilobytes);
    }
    Report(state, pages, found, peak);
}

void PdftoppmThenZbarimg(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const std::string post = Post().File(pages);
    int found = 0;
    long peak = 0;
    for (auto _ : state) {
        // A fresh folder for each iteration keeps earlier page images out of the listing below.
        // Making and removing it is part of the measured time.
        const QTemporaryDir images;
        const TRun rendered =
            Run({"pdftoppm", "-r", "150", "-png", post, QDir(images.path()).filePath("page").toStdString()},
                Post().Scratch("pdftoppm.out"));
        std::vector<std::string> command = {"zbarimg", "--raw", "-q", "-Sbinary"};
        for (const QString& image : QDir(images.path()).entryList({"page*.png"}, QDir::Files, QDir::Name))
            command.push_back(QDir(images.path()).filePath(image).toStdString());
        const TRun scanned = Run(command, Post().Scratch("zbarimg.out"));
        // Counts only codes that start with the order code's format name and a space, so other
        // codes on a page do not add to the orders.
        found = Count(scanned.Out, std::string(OrderCodeFormatName) + " ");
        // The two programs run one after the other, so the larger peak counts and not their sum.
        peak = std::max({peak, rendered.PeakKilobytes, scanned.PeakKilobytes});
    }
    Report(state, pages, found, peak);
}

// The work happens in child processes, whose processor time is not this program's own, so the rate
// has to rest on real time.
BENCHMARK(IntakeScan)->Arg(10)->Arg(MostPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PdftoppmThenZbarimg)
    ->Arg(10)
    ->Arg(MostPages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // QApplication comes first and takes Qt's own options out of the arguments, then the benchmark
    // library takes its own; what is left is reported as unrecognized.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
