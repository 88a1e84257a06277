#include "DefaultFontStandIn.h"

#include <QGuiApplication>
#include <QStringList>

// QGuiApplication's own setter on purpose: QApplication::setFont would also send every
// widget a font change and drop the fonts the desktop gives particular classes (message boxes
// among them).
TDefaultFontStandIn::TDefaultFontStandIn(const QString& family) : m_applicationFont(QGuiApplication::font())
{
    if (m_applicationFont.families().contains(family))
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
