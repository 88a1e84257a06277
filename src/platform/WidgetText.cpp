#include "WidgetText.h"

#include "LineFile.h"
#include "Text1252.h"
#include "TypedText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include <algorithm>

namespace {

QString WithoutMnemonics(const std::string& text)
{
    return ToQString(text).replace('&', "&&");
}

// The text of a memo's lines joined by CR LF, without a line end after the last one.
std::string JoinMemoLines(const std::vector<std::string>& lines)
{
    std::string text = JoinLines(lines);
    if (!text.empty())
        text.resize(text.size() - 2);
    return text;
}

QString MemoTextWithCrLf(const QPlainTextEdit* memo)
{
    return TextLines(memo->toPlainText()).join(QStringLiteral("\r\n"));
}

// Whatever reaches a one-line field, typed, pasted, dropped or set, is made one line.
class TOneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        input = OneLineText(input);
        position = std::min(position, static_cast<int>(input.size()));
        return Acceptable;
    }
};

} // namespace

void SetCaption(QLabel* label, const std::string& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(text));
}

void SetCaption(QAbstractButton* button, const std::string& text)
{
    const QString caption = ToQString(text);
    button->setText(WithoutMnemonics(text));
    button->setAccessibleName(caption);
}

void SetCaption(QGroupBox* box, const std::string& text)
{
    box->setTitle(WithoutMnemonics(text));
    box->setAccessibleName(ToQString(text));
}

void SetWindowCaption(QWidget* window, const std::string& text)
{
    window->setWindowTitle(ToQString(text));
}

std::string Caption(const QAbstractButton* button)
{
    return FromQString(button->text().replace("&&", "&"));
}

void SetMemoText(QPlainTextEdit* memo, const std::string& text)
{
    std::vector<std::string> lines = SplitLines(text);
    // A text that ends in a line break ends in an empty line, as a memo shows it.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        lines.emplace_back();
    const QString shown = ToQString(JoinMemoLines(lines)).replace("\r\n", "\n");
    // Laying out a memo's text again is the costly part of a page change.
    if (memo->toPlainText() != shown)
        memo->setPlainText(shown);
}

std::string MemoText(const QPlainTextEdit* memo)
{
    return FromQString(MemoTextWithCrLf(memo));
}

std::string MemoTextNearest1252(const QPlainTextEdit* memo)
{
    return FromQStringNearest(MemoTextWithCrLf(memo));
}

QStringList MemoLines(const QPlainTextEdit* memo)
{
    QStringList lines = TextLines(memo->toPlainText());
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void KeepOneLine(QLineEdit* edit)
{
    edit->setValidator(new TOneLineValidator(edit));
}

QString TypedLine(const QLineEdit* edit)
{
    return OneLineText(edit->text());
}

std::string EditText(const QLineEdit* edit)
{
    return FromQString(TypedLine(edit));
}
