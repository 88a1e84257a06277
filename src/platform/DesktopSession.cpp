#include "DesktopSession.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    const QStringList sameMetrics = {"Liberation Sans", "Arimo", "DejaVu Sans"};
    QFont::insertSubstitutions("MS Sans Serif", sameMetrics);
    QFont::insertSubstitutions("Arial", sameMetrics);
}
