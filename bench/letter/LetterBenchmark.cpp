// The postal order letter from Finish to the preview and from the preview to a PDF file,
// beside what a customer would reach for otherwise: LibreOffice turning the same filled letter
// into a PDF.
#include "TestWizard.h"

#include "FilledLetterFile.h"
#include "LetterCodePlaceholders.h"
#include "LetterVendor.h"
#include "LineFile.h"
#include "OrderLetterFilling.h"
#include "ProgramRun.h"
#include "TPrintPreviewForm.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A German customer paying by wire transfer on the last postal page, so that the letter
// carries both codes, with the shipped templates in the program
// directory.
struct PostalWizard {
    PostalWizard()
    {
        for (const char* name : {"ofde.rtf", "ofeng.rtf"})
            QFile::copy(QString(BELMOTH_TEMPLATE_DIR) + "/" + name,
                        QString::fromStdString(Fixture.ProgramDir()) + "/" + name);
        TOrderForm& form = Fixture.Form();
        form.show();
        form.Edit1->setText(QString::fromUtf8("Jürgen"));
        form.Edit2->setText(QString::fromUtf8("Weiß \\{Groß}"));
        form.Memo1->setPlainText(QString::fromUtf8("Grüner Weg 5\nHinterhaus"));
        form.Edit5->setText(QString::fromUtf8("Köln"));
        form.Edit6->setText("50667");
        form.Memo3->setPlainText("Bitte schnell liefern.");
        form.CSpinEdit1->setValue(3);
        form.RadioButton15->setChecked(true);
        Fixture.Wizard().OrderMethod = owPostal;
        Fixture.Wizard().AnswerMethod = amPostal;
        Fixture.Wizard().ShowPage(4);
        QApplication::processEvents();
    }

    std::string TemplatePath() const { return Fixture.ProgramDir() + "/ofde.rtf"; }

    // Finish, and Cancel as soon as the preview's modal loop runs.
    void Finish()
    {
        QTimer::singleShot(0, [] {
            if (auto* preview = qobject_cast<TPrintPreviewForm*>(QApplication::activeModalWidget()))
                preview->reject();
        });
        Fixture.Wizard().NextClick();
    }

    TWizardFixture Fixture;
};

// The whole Finish as the customer sees it: the letter filled, written, read into the
// preview, and the preview shown and closed again.
void FinishToPreviewShown(benchmark::State& state)
{
    PostalWizard wizard;
    for (auto _ : state)
        wizard.Finish();
}

// The order of the postal wizard's customer, as Finish hands it to the letter.
TOrderLetterValues SampleOrder()
{
    TOrderLetterValues values;
    values.FirstName = QString::fromUtf8("Jürgen");
    values.LastName = QString::fromUtf8("Weiß \\{Groß}");
    values.AddressLines = {QString::fromUtf8("Grüner Weg 5"), "Hinterhaus"};
    values.City = QString::fromUtf8("Köln");
    values.Zip = "50667";
    values.CommentLines = {"Bitte schnell liefern."};
    values.Licences = 3;
    values.OrderId = "T42";
    values.IsoDate = "2024-05-17";
    values.AppName = "Belmoth";
    values.PayeeName = "Henrike Albrecht";
    values.Payment = TLetterPayment::WireTransfer;
    values.Delivery = TLetterDelivery::Postal;
    values.PriceEuro = "35 Euro";
    values.PriceEuroCents = 3500;
    values.PriceDollarCents = 3485;
    values.Vendor = LetterVendorFromSettings(false);
    values.RichTextPlaceholders = LetterCodePlaceholders(values);
    return values;
}

// Finish up to the preview ready to show: both codes drawn, template read, replacements,
// letter written, the letter read as rich text and laid out for the preview's width.
void FinishToPreviewReady(benchmark::State& state)
{
    PostalWizard wizard;
    TOrderLetterValues values = SampleOrder();
    for (auto _ : state) {
        values.RichTextPlaceholders = LetterCodePlaceholders(values);
        TPrintPreviewForm preview;
        preview.SetGermanCaptions();
        const TFilledLetter filled = WriteOrderLetter(wizard.TemplatePath(), values);
        preview.LoadLetter(filled.Path());
        // What the text area does when it first shows: lay the letter out for its width.
        QTextDocument& letter = *preview.RichEdit1->document();
        letter.setTextWidth(preview.RichEdit1->viewport()->width());
        benchmark::DoNotOptimize(letter.size());
    }
}

// A customer pasting a placeholder into the comments over and over: the filled letter's size
// and the time to fill it grow with the pasted text alone.
void FillWithPastedPlaceholders(benchmark::State& state)
{
    const std::string letterTemplate = JoinLines(LoadLines(std::string(BELMOTH_TEMPLATE_DIR) + "/ofde.rtf"));
    TOrderLetterValues values;
    values.CommentLines = {QString("<COMMENTS>").repeated(static_cast<qsizetype>(state.range(0)))};
    values.InfoLines = {QString("<DATE><INFO>").repeated(static_cast<qsizetype>(state.range(0)))};
    values.Vendor = LetterVendorFromSettings(false);
    std::size_t letterSize = 0;
    for (auto _ : state)
        letterSize = FillOrderLetter(letterTemplate, values).size();
    state.SetComplexityN(state.range(0));
    state.counters["letter_bytes"] = static_cast<double>(letterSize);
}

// Save as PDF in the preview of the filled letter, from the click to the file in place, the
// save dialog answered at once: the letter laid out on the pages and written.
void PreviewSaveAsPdf(benchmark::State& state)
{
    PostalWizard wizard;
    const TFilledLetter filled = WriteOrderLetter(wizard.TemplatePath(), SampleOrder());
    QTemporaryDir work;
    const QString pdf = work.filePath("Belmoth-Bestellung.pdf");
    TPrintPreviewForm preview;
    preview.SetGermanCaptions();
    preview.LoadLetter(filled.Path());
    preview.SetSaveFileChooser(
        [&pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
    for (auto _ : state) {
        QFile::remove(pdf);
        preview.Button3Click();
        if (!QFile::exists(pdf)) {
            state.SkipWithError("no PDF was written");
            break;
        }
    }
}

// The filled letter, converted to PDF by LibreOffice without a window, with a profile of its
// own that is created before the timing starts.
void LibreOfficeToPdf(benchmark::State& state)
{
    PostalWizard wizard;
    QTemporaryDir work;
    const QString letter = work.filePath("ofde.rtf");
    QFile::copy(QString::fromStdString(WriteOrderLetter(wizard.TemplatePath(), SampleOrder()).Path()),
                letter);
    const QString pdf = work.filePath("out/ofde.pdf");
    const std::vector<std::string> command = {
        "soffice",           "--headless",
        "--norestore",       "-env:UserInstallation=file://" + work.filePath("profile").toStdString(),
        "--convert-to",      "pdf",
        "--outdir",          work.filePath("out").toStdString(),
        letter.toStdString()};
    try {
        RunProgram(command);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        QFile::remove(pdf);
        RunProgram(command);
        if (!QFile::exists(pdf)) {
            state.SkipWithError("LibreOffice wrote no PDF");
            break;
        }
    }
}

BENCHMARK(FinishToPreviewShown)->Unit(benchmark::kMillisecond);
BENCHMARK(FinishToPreviewReady)->Unit(benchmark::kMillisecond);
BENCHMARK(FillWithPastedPlaceholders)
    ->RangeMultiplier(4)
    ->Range(750, 12000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(PreviewSaveAsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(LibreOfficeToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The filled letters go to a cache of this run, not the user's.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication application(argc, argv);
    // The PDF's paper follows the locale: A4 on every machine.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
