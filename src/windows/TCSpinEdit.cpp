#include "TCSpinEdit.h"

#include "Conversions.h"
#include "Exceptions.h"
#include "Text1252.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Digits too many for an int (in the form StrToInt reads) are still a count, one beyond every
// bound: it reads as the nearest bound, never as a text that is no count.
std::optional<int> OverlongCount(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^ *([+-]?)[0-9]+$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) == QStringLiteral("-") ? std::numeric_limits<int>::min()
                                                    : std::numeric_limits<int>::max();
}

std::optional<int> TypedCount(const QLineEdit* edit)
{
    try {
        return StrToInt(FromQString(edit->text()));
    } catch (const EConvertError&) {
        return OverlongCount(edit->text());
    }
}

} // namespace

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setLocale(QLocale::c());
    // The control itself takes any count, so that no typed digit is refused while the customer
    // types; the counter's own range applies as soon as the count is used or left.
    setRange(0, std::numeric_limits<int>::max());
}

int TCSpinEdit::Value()
{
    const int value = CorrectedValue();
    ShowValue(value);
    return value;
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter goes on to the next page: the count is settled first, as when the customer tabs away.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ShowValue(CorrectedValue());
    QSpinBox::keyPressEvent(event);
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Only the customer moving on to another control corrects the count: a page change that
    // hides the counter, or another window taking the focus, leaves what was typed.
    const bool customerMovesOn = isVisible() && event->reason() != Qt::ActiveWindowFocusReason &&
                                 event->reason() != Qt::PopupFocusReason;
    if (customerMovesOn)
        ShowValue(CorrectedValue());
    QSpinBox::focusOutEvent(event);
}

void TCSpinEdit::stepBy(int steps)
{
    ShowValue(std::clamp(CorrectedValue() + steps, m_minValue, m_maxValue));
    selectAll();
}

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const
{
    // A text that is no count in the range can always be stepped: stepping corrects it.
    const std::optional<int> typed = TypedCount(lineEdit());
    if (!typed || *typed < m_minValue || *typed > m_maxValue)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*typed < m_maxValue)
        enabled |= StepUpEnabled;
    if (*typed > m_minValue)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State TCSpinEdit::validate(QString& input, int& pos) const
{
    // Any text may stand while the customer types; one that is no count reads as the minimum.
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void TCSpinEdit::fixup(QString& input) const
{
    input = textFromValue(m_minValue);
}

int TCSpinEdit::CorrectedValue() const
{
    return std::clamp(TypedCount(lineEdit()).value_or(m_minValue), m_minValue, m_maxValue);
}

void TCSpinEdit::ShowValue(int value)
{
    setValue(value);
    const QString text = textFromValue(value);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}
