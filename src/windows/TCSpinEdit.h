#pragma once

#include <QSpinBox>

// The licence counter. It keeps what the customer types, also outside its range, until the
// customer moves on from it, presses Enter or steps it; then the count is brought to the
// nearest bound. Its value is read the same way, so what it shows is what is ordered: a text
// that is no count reads as the minimum, a count beyond a bound as that bound, and the field
// shows the value read. It shows and reads Latin digits whatever the customer's locale.
class TCSpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)

public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return m_minValue; }
    int MaxValue() const { return m_maxValue; }
    void SetMinValue(int value) { m_minValue = value; }
    void SetMaxValue(int value) { m_maxValue = value; }

    int Value();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    // The typed count brought into the range; the minimum for a text that is no count.
    int CorrectedValue() const;
    void ShowValue(int value);

    int m_minValue = 1;
    int m_maxValue = 100;
};
