#include "TOrderForm.h"

#include "DefaultFontStandIn.h"
#include "FocusRing.h"
#include "SystemQueries.h"
#include "WidgetText.h"

#include <QApplication>
#include <QScrollBar>

namespace {

constexpr int PaletteDepth = 8;

// The family of the pages and their memos in the stored layout.
const char* const PageFontFamily = "Liberation Sans";

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

} // namespace

TOrderForm::TOrderForm(QWidget* parent) : QDialog(parent)
{
    {
        // A memo lays out an empty document in the default font while it is built, before the
        // stored layout can give it a font: the window shows no text in that font, and finding
        // and loading it cost more than the rest of the window's fonts. The pages' family, which
        // the texts shown load anyway, stands in.
        const TDefaultFontStandIn pageFamily(QString::fromLatin1(PageFontFamily));
        setupUi(this);
    }
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ScrollBox1->setWidget(ScrollBox1Contents);
    ApplyColourDepth(ScreenColorDepth());
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9})
        KeepOneLine(edit);
    new TFocusRing(this);
    connect(Button3, &QPushButton::clicked, this, &TOrderForm::Button3Click);
}

std::array<QWidget*, TOrderForm::PageCount> TOrderForm::PageContainers() const
{
    return {Panel8, Panel4, Panel1,  Panel2, Panel6, GroupBox2, ScrollBox1,
            Panel5, Panel3, Panel12, Panel7, Panel9, Panel10,   Panel11};
}

void TOrderForm::SetMemoTextWhenShown(QPlainTextEdit* memo, const std::string& text)
{
    if (memo->isVisibleTo(this)) {
        m_waitingMemoTexts.erase(memo);
        SetMemoText(memo, text);
        return;
    }
    m_waitingMemoTexts[memo] = text;
}

void TOrderForm::ShowWaitingMemoTexts()
{
    for (auto waiting = m_waitingMemoTexts.begin(); waiting != m_waitingMemoTexts.end();) {
        if (waiting->first->isVisibleTo(this)) {
            SetMemoText(waiting->first, waiting->second);
            waiting = m_waitingMemoTexts.erase(waiting);
        } else {
            ++waiting;
        }
    }
}

void TOrderForm::ScrollInfoMemosToTop()
{
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        if (memo->isReadOnly() && memo->isVisibleTo(this))
            memo->verticalScrollBar()->setValue(0);
}

void TOrderForm::Button3Click()
{
    reject();
}

void TOrderForm::reject()
{
    if (MayClose && !MayClose())
        return;
    QDialog::reject();
}

// A control that is disabled or hidden under the focus passes it on here, and the next control in
// the tab order would take it: on the phone page that is Cancel, and the customer's next Enter
// would end the wizard. Without the customer's Tab the focus goes only to Next, which Enter
// presses anyway; with Next unusable no control keeps it, and Enter finds no usable default.
bool TOrderForm::focusNextPrevChild(bool next)
{
    QWidget* leaving = focusWidget();
    if (leaving == nullptr || (leaving->isEnabled() && leaving->isVisible()))
        return QDialog::focusNextPrevChild(next);
    if (Button1->isEnabled() && Button1->isVisible()) {
        Button1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    leaving->clearFocus();
    return false;
}

void TOrderForm::ApplyColourDepth(int bitsPerPixel)
{
    if (bitsPerPixel > PaletteDepth)
        return;
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor black(Qt::black);
    const QList<QWidget*> panels = {Panel1,  Panel2,  Panel3,     Panel4,    Panel5,
                                    Panel6,  Panel7,  Panel8,     Panel9,    Panel10,
                                    Panel11, Panel12, ScrollBox1, GroupBox2, GroupBox3};
    const QList<QWidget*> memos = {Memo4, Memo5, Memo6, Memo7, Memo8};
    SetRole(this, QPalette::Window, face);
    for (QWidget* panel : panels) {
        SetRole(panel, QPalette::Window, face);
        SetRole(panel, QPalette::WindowText, black);
    }
    SetRole(ScrollBox1Contents, QPalette::Window, face);
    for (QWidget* memo : memos) {
        SetRole(memo, QPalette::Base, face);
        SetRole(memo, QPalette::Text, black);
    }
    const QList<QWidget*> texts = {Label15, Label16,      Label17,      Label18,      Label19,      Label20,
                                   Label21, Label22,      Label25,      Label27,      Label33,      Label34,
                                   Label35, RadioButton1, RadioButton2, RadioButton3, RadioButton12};
    for (QWidget* text : texts)
        SetRole(text, QPalette::WindowText, black);
}
