/*
 * Converts the typed text itself instead of asking QSpinBox for its value; a failed conversion
 * resets the counter to the minimum.
 */
#include "TCSpinEdit.h"

#include "Conversions.h"
#include "Exceptions.h"
#include "Text1252.h"

#include <QLineEdit>

int TCSpinEdit::Value()
{
    try {
        return StrToInt(FromQString(lineEdit()->text()));
    } catch (const EConvertError&) {
        setValue(minimum());
        lineEdit()->setText(QString::number(minimum()));
        return minimum();
    }
}
