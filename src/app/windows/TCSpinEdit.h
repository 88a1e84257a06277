#pragma once

#include <QSpinBox>

// The licence counter. Its value is what the customer typed: a text that is not an integer
// reads as the minimum and is put back as such.
class TCSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    int Value();
};
