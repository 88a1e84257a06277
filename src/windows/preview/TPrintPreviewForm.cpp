#include "TPrintPreviewForm.h"

#include "EventGuard.h"
#include "Exceptions.h"
#include "FocusRing.h"
#include "PrintDocument.h"
#include "PrintJob.h"
#include "ProductSettings.h"
#include "RtfReader.h"
#include "SystemQueries.h"
#include "Text1252.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr int PaletteDepth = 8;

// The print job's and the PDF's title names the product whose order form it is.
QString JobTitle()
{
    return ToQString(std::string(ProductSettings::AppName)) + QStringLiteral(" Order Form");
}

QSize AnchorOf(const QWidget* form, const QWidget* control)
{
    return {form->width() - control->geometry().right(), form->height() - control->geometry().bottom()};
}

void Anchor(const QWidget* form, QWidget* control, const QSize& anchor)
{
    control->move(form->width() - anchor.width() - control->width() + 1,
                  form->height() - anchor.height() - control->height() + 1);
}

// A path as the customer knows it, for a message.
std::string ShownPath(const QString& path)
{
    return FromQString(QDir::toNativeSeparators(path));
}

} // namespace

TPrintPreviewForm::TPrintPreviewForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    Button1Anchor = AnchorOf(this, Button1);
    Button2Anchor = AnchorOf(this, Button2);
    Button3Anchor = AnchorOf(this, Button3);
    RichEdit1Margin = RichEdit1->x();
    ApplyColourDepth(ScreenColorDepth());
    new TFocusRing(this);
    ChooseSaveFile = [](QWidget* owner, const QString& caption, const QString& proposedPath,
                        const QString& filter) {
        return QFileDialog::getSaveFileName(owner, caption, proposedPath, filter);
    };
    connect(Button1, &QPushButton::clicked, this, &TPrintPreviewForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPrintPreviewForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPrintPreviewForm::Button3Click);
}

void TPrintPreviewForm::SetGermanCaptions()
{
    German = true;
    setWindowTitle(QStringLiteral("Druckvorschau - Bestellformular"));
    Button1->setText(QStringLiteral("Drucken"));
    Button2->setText(QStringLiteral("Abbruch"));
    Button3->setText(QStringLiteral("Als PDF speichern..."));
    Button3->setAccessibleName(QStringLiteral("Als PDF speichern"));
}

void TPrintPreviewForm::LoadLetter(const std::string& fileName)
{
    LoadRtfFile(fileName, *RichEdit1->document());
    // The letter is read from its beginning.
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TPrintPreviewForm::Button1Click()
{
    RunGuarded(this, [this] {
        PrintLetter();
        accept();
    });
}

void TPrintPreviewForm::Button2Click()
{
    reject();
}

void TPrintPreviewForm::Button3Click()
{
    RunGuarded(this, [this] {
        const QString fileName = ChooseSaveFile(
            this, German ? QStringLiteral("Als PDF speichern") : QStringLiteral("Save as PDF"),
            ProposedPdfPath(),
            German ? QStringLiteral("PDF-Dateien (*.pdf)") : QStringLiteral("PDF files (*.pdf)"));
        if (fileName.isEmpty())
            return;
        SaveLetterAsPdf(fileName);
        accept();
    });
}

void TPrintPreviewForm::SetSaveFileChooser(SaveFileChooser chooser)
{
    ChooseSaveFile = std::move(chooser);
}

void TPrintPreviewForm::PrintLetter()
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw Exception(German
                            ? "Es ist kein Drucker eingerichtet. Richten Sie einen Standarddrucker ein und "
                              "drucken Sie dann erneut."
                            : "No printer is installed. Set up a default printer, then print again.");
    const QByteArray pdf = DocumentPdf(*RichEdit1->document(), PageLayoutOf(defaultPrinter), JobTitle());
    try {
        SubmitPdfJob(defaultPrinter.printerName(), JobTitle(), pdf);
    } catch (const EPrintJobRefused& refusal) {
        const std::string printer = FromQString(defaultPrinter.printerName());
        if (refusal.NotAcceptingJobs)
            throw Exception(German ? "Der Drucker " + printer +
                                         " nimmt keine Druckauftr\xe4ge an. Der Brief wurde nicht gedruckt."
                                   : "The printer " + printer +
                                         " is not accepting print jobs. The letter has not been printed.");
        throw Exception(German ? "Der Drucker " + printer +
                                     " hat den Brief nicht angenommen: " + refusal.Message()
                               : "The printer " + printer + " did not take the letter: " + refusal.Message());
    }
}

// The same pages as on the default printer, so that the saved letter prints as Print would.
void TPrintPreviewForm::SaveLetterAsPdf(const QString& fileName)
{
    const QByteArray pdf =
        DocumentPdf(*RichEdit1->document(), PageLayoutOf(QPrinterInfo::defaultPrinter()), JobTitle());
    // Written aside and renamed into place: a failed save leaves no half letter behind and an
    // earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw Exception(German ? "Die Datei " + ShownPath(fileName) + " konnte nicht geschrieben werden."
                               : "The file " + ShownPath(fileName) + " could not be written.");
}

QString TPrintPreviewForm::ProposedPdfPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = ToQString(std::string(ProductSettings::AppName)) +
                         (German ? QStringLiteral("-Bestellung.pdf") : QStringLiteral("-Order.pdf"));
    return QDir(folder).filePath(name);
}

void TPrintPreviewForm::ApplyColourDepth(int bitsPerPixel)
{
    if (bitsPerPixel > PaletteDepth)
        return;
    QPalette palette = this->palette();
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, face);
    setPalette(palette);
}

void TPrintPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RichEdit1->resize(width() - 2 * RichEdit1Margin, RichEdit1->height());
    Anchor(this, Button1, Button1Anchor);
    Anchor(this, Button2, Button2Anchor);
    Anchor(this, Button3, Button3Anchor);
}
