#include "DefaultFontStandIn.h"

#include <QGuiApplication>
#include <QStringList>

// QGuiApplication's own setter on purpose: QApplication::setFont would also send every
// widget a font change and drop the fonts the desktop gives particular classes (message boxes
// among them).
TDefaultFontStandIn::TDefaultFontStandIn(const QString& family) : m_applicationFont(QGuiApplication::font())
{
    // Where the application font names no family, or the given one among its families, a
    // stand-in would compare with the stored layout's fonts otherwise than the application font
    // does, and controls would hold other attributes as their own.
    if (m_applicationFont.families().isEmpty() || m_applicationFont.families().contains(family))
        return;
    QFont standIn = m_applicationFont;
    standIn.setFamilies(QStringList{family} + m_applicationFont.families());
    QGuiApplication::setFont(standIn);
    m_standing = true;
}

TDefaultFontStandIn::~TDefaultFontStandIn()
{
    if (m_standing)
        QGuiApplication::setFont(m_applicationFont);
}
