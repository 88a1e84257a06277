/*
 * Builds an error dialog from an icon, a message and a read-only field, all laid out in the
 * constructor; the accessors read the texts back from the widgets. The field gets its size once,
 * from its text, so the text and wrapping must be set before FieldHeight measures them. The child
 * widgets belong to the dialog and go with it.
 */
#include "CopyableTextBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int FieldWidth = 440;
// Beyond this the field scrolls; an order address of some thousand characters still fits.
constexpr int FieldMaximumHeight = 320;

// Tall enough for the whole text at the field's width, up to the maximum.
int FieldHeight(QTextEdit& field)
{
    const int frame = 2 * field.frameWidth();
    // Leaves room for the scroll bar even if none appears, so the measured text is never wrapped
    // wider than it is shown.
    field.document()->setTextWidth(FieldWidth - frame - field.verticalScrollBar()->sizeHint().width());
    // The cast cuts off the fraction; the added pixel makes up for it, so 50.4 gives 51.
    const int textHeight = static_cast<int>(field.document()->size().height()) + 1;
    return std::min(textHeight, FieldMaximumHeight) + frame;
}

} // namespace

TCopyableTextBox::TCopyableTextBox(QWidget* parent, const QString& caption, const QString& message,
                                   const QString& copyable)
    : QDialog(parent), MessageLabel(new QLabel(message, this)), CopyableField(new QTextEdit(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    setWindowTitle(caption);
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));

    // Messages carry customer text, never markup.
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    CopyableField->setAcceptRichText(false);
    CopyableField->setPlainText(copyable);
    CopyableField->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own and would drop selection by
    // keyboard.
    CopyableField->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    CopyableField->setWordWrapMode(QTextOption::WrapAnywhere);
    CopyableField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CopyableField->setFixedSize(FieldWidth, FieldHeight(*CopyableField));
    CopyableField->selectAll();
    // With the focus here rather than on the button, Ctrl+C reaches the selected text.
    CopyableField->setFocus();

    Buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(MessageLabel, 0, 1);
    layout->addWidget(CopyableField, 1, 1);
    layout->addWidget(Buttons, 2, 0, 1, 2);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TCopyableTextBox::Message() const
{
    return MessageLabel->text();
}

QString TCopyableTextBox::CopyableText() const
{
    // Breaks that come only from wrapping are not part of this text.
    return CopyableField->toPlainText();
}
