/*
 * Shows a rich-text letter in a dialog and prints it on the default printer. LoadLetter fills the
 * document of RichEdit1, and the Print button passes that same document to PrintDocument, so the
 * preview and the printout share one source. The constructor measures the designed layout once,
 * and each resize places the controls again from those measurements.
 */
#include "TPrintPreviewForm.h"

#include "EventGuard.h"
#include "Exceptions.h"
#include "PrintDocument.h"
#include "RtfReader.h"
#include "tabstractidata.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>

namespace {

constexpr int PaletteDepth = 8;
const QString JobTitle = QStringLiteral("Vessory Order Form");

// QRect::right() is x + width - 1, so the distance is one more than the visible gap. In a form 400
// wide, a control at x 300 with width 80 has right() 379 and distance 21.
QSize AnchorOf(const QWidget* form, const QWidget* control)
{
    return {form->width() - control->geometry().right(), form->height() - control->geometry().bottom()};
}

void Anchor(const QWidget* form, QWidget* control, const QSize& anchor)
{
    // The + 1 balances the one in AnchorOf: 400 - 21 - 80 + 1 gives x 300 again, and a form
    // widened to 500 gives 400.
    control->move(form->width() - anchor.width() - control->width() + 1,
                  form->height() - anchor.height() - control->height() + 1);
}

} // namespace

TPrintPreviewForm::TPrintPreviewForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    // Measured directly after setupUi, while the controls still have their designed positions;
    // resizeEvent depends on these values.
    Button1Anchor = AnchorOf(this, Button1);
    Button2Anchor = AnchorOf(this, Button2);
    RichEdit1Margin = RichEdit1->x();
    ApplyColourDepth(GetColorDepth());
    connect(Button1, &QPushButton::clicked, this, &TPrintPreviewForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPrintPreviewForm::Button2Click);
}

void TPrintPreviewForm::SetGermanCaptions()
{
    German = true;
    setWindowTitle(QStringLiteral("Druckvorschau - Bestellformular"));
    Button1->setText(QStringLiteral("Drucken"));
    Button2->setText(QStringLiteral("Abbruch"));
}

void TPrintPreviewForm::LoadLetter(const std::string& fileName)
{
    LoadRtfFile(fileName, *RichEdit1->document());
    // The letter is read from its beginning.
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TPrintPreviewForm::Button1Click()
{
    // An exception from PrintLetter skips accept(), so a failed print does not close the preview
    // as accepted.
    RunGuarded(this, [this] {
        PrintLetter();
        accept();
    });
}

void TPrintPreviewForm::Button2Click()
{
    reject();
}

void TPrintPreviewForm::PrintLetter()
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw Exception(German
                            ? "Es ist kein Drucker eingerichtet. Richten Sie einen Standarddrucker ein und "
                              "drucken Sie dann erneut."
                            : "No printer is installed. Set up a default printer, then print again.");
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    PrintDocument(*RichEdit1->document(), printer, JobTitle);
}

void TPrintPreviewForm::ApplyColourDepth(int bitsPerPixel)
{
    if (bitsPerPixel > PaletteDepth)
        return;
    QPalette palette = this->palette();
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The colour is set for all three groups, so it stays the same when the window loses focus or
    // is disabled.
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
}
