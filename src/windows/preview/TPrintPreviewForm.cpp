/*
 * Shows a loaded letter and sends it one of two ways, to the printer or into a PDF file. The
 * handlers for both run inside RunGuarded and call accept() last, so an exception on the way skips
 * it. Failures of printing and of writing the file become Exception texts in the customer's
 * language, chosen by the German flag, which must therefore be set before a button is used. The
 * button distances taken in the constructor are what resizeEvent later restores.
 */
#include "TPrintPreviewForm.h"

#include "DefaultPrinter.h"
#include "EventGuard.h"
#include "Exceptions.h"
#include "FocusRing.h"
#include "LocalePaper.h"
#include "PrintDocument.h"
#include "ProductSettings.h"
#include "ReplaceFile.h"
#include "RtfReader.h"
#include "SaveFailure.h"
#include "SystemQueries.h"
#include "Text1252.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QResizeEvent>
#include <QStandardPaths>

#include <chrono>

namespace {

constexpr int PaletteDepth = 8;
// The longest the customer waits for the print server, from Print until the job is taken.
constexpr std::chrono::seconds PrintServerPatience{10};

// The print job's and the PDF's title names the product ordered, in every language.
QString JobTitle()
{
    return ToQString(std::string(ProductSettings::AppName)) + QStringLiteral(" Order Form");
}

// Qt's own dialog, whatever the desktop offers, so that it speaks the edition's language. A name
// typed without an extension gets ".pdf" before the dialog asks whether to replace a file.
QString AskWhereToSave(QWidget* owner, const QString& caption, const QString& proposedPath,
                       const QString& filter)
{
    QFileDialog dialog(owner, caption, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The full path also moves the dialog to its folder; the constructor was given none.
    dialog.selectFile(proposedPath);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// right() and bottom() are the last pixel inside the control, so each distance is one more than
// the visible gap: in a form 400 wide, a button at x 300 and 80 wide has right() 379 and distance
// 21 for a gap of 20.
QSize AnchorOf(const QWidget* form, const QWidget* control)
{
    return {form->width() - control->geometry().right(), form->height() - control->geometry().bottom()};
}

// The + 1 undoes that one pixel: in a form widened to 500 the same button goes to 500 - 21 - 80 +
// 1 = 400, again 20 from the edge.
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
    // Must come first: it creates the controls and gives them the stored geometry that the
    // distances below are measured from.
    setupUi(this);
    Button1Anchor = AnchorOf(this, Button1);
    Button2Anchor = AnchorOf(this, Button2);
    Button3Anchor = AnchorOf(this, Button3);
    RichEdit1Margin = RichEdit1->x();
    ApplyColourDepth(ScreenColorDepth());
    new TFocusRing(this);
    ChooseSaveFile = AskWhereToSave;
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
        // Cancel leaves the preview open: neither accept() nor an error message follows.
        if (fileName.isEmpty())
            return;
        SaveLetterAsPdf(fileName);
        accept();
    });
}

// The function must not be empty: calling it in Button3Click would throw std::bad_function_call.
void TPrintPreviewForm::SetSaveFileChooser(SaveFileChooser chooser)
{
    ChooseSaveFile = std::move(chooser);
}

void TPrintPreviewForm::PrintLetter()
{
    try {
        PrintOnDefaultPrinter(*RichEdit1->document(), JobTitle(), PrintServerPatience);
    } catch (const ENoDefaultPrinter&) {
        throw Exception(German
                            ? "Es ist kein Drucker eingerichtet. Richten Sie einen Standarddrucker ein und "
                              "drucken Sie dann erneut."
                            : "No printer is installed. Set up a default printer, then print again.");
    } catch (const EPrintServerSilent& silence) {
        const std::string name = FromQString(silence.Server);
        // The text is 1252, hence the byte \xe4 for ä. A hex escape takes in all hex digits that
        // follow; here the t ends it, but before a letter from a to f the literal would have to be
        // split.
        throw Exception(German ? "Der Druckserver " + name +
                                     " antwortet nicht. Der Brief wurde nicht gedruckt; versuchen Sie es "
                                     "sp\xe4ter erneut oder speichern Sie ihn als PDF."
                               : "The print server " + name +
                                     " does not answer. The letter has not been printed; try again later or "
                                     "save it as PDF.");
    } catch (const EPrintJobRefused& refusal) {
        const std::string name = FromQString(refusal.Printer);
        // Only a stopped queue has a sentence of its own; for other refusals the server's words
        // are appended as they are.
        if (refusal.NotAcceptingJobs)
            throw Exception(German ? "Der Drucker " + name +
                                         " nimmt keine Druckauftr\xe4ge an. Der Brief wurde nicht gedruckt."
                                   : "The printer " + name +
                                         " is not accepting print jobs. The letter has not been printed.");
        throw Exception(German
                            ? "Der Drucker " + name + " hat den Brief nicht angenommen: " + refusal.Message()
                            : "The printer " + name + " did not take the letter: " + refusal.Message());
    }
}

// A PDF needs no printer: the pages are of the paper the customer's country uses, and the print
// server is not asked.
void TPrintPreviewForm::SaveLetterAsPdf(const QString& fileName)
{
    // The PDF is complete in memory before the target is touched, so a failure while rendering
    // leaves an existing file as it was.
    const QByteArray pdf = DocumentPdf(*RichEdit1->document(), LocalePageLayout(QLocale()), JobTitle());
    const int error = ReplaceFile(PathFromQString(fileName), pdf.toStdString());
    // Reads as two sentences, for EROFS in English: The file /home/a/b.pdf could not be written.
    // The disk is read-only.
    if (error != 0)
        throw Exception((German ? "Die Datei " + ShownPath(fileName) + " konnte nicht geschrieben werden. "
                                : "The file " + ShownPath(fileName) + " could not be written. ") +
                        SaveFailureReason(error, German));
}

QString TPrintPreviewForm::ProposedPdfPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location may be empty or name a folder not yet created; the proposal then lies in the
    // home folder.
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
    // Each group holds its own Window colour; one left out would keep the old background in that
    // state.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, face);
    setPalette(palette);
}

void TPrintPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The margin is the same left and right: with a margin of 8 and a form 500 wide the letter
    // becomes 484 wide. Its height stays.
    RichEdit1->resize(width() - 2 * RichEdit1Margin, RichEdit1->height());
    Anchor(this, Button1, Button1Anchor);
    Anchor(this, Button2, Button2Anchor);
    Anchor(this, Button3, Button3Anchor);
}
