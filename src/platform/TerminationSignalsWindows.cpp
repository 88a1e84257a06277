#include "TerminationSignals.h"

#include <QGuiApplication>
#include <QSessionManager>

// Windows ends a program at the session's end (a logoff, a shutdown) by asking its windows
// first: Qt hands that question on as commitDataRequest. The wizard keeps nothing to save, so it
// lets the session end and leaves its event loops, as the termination signals do on Linux; the
// normal end of the program then removes what it made before Windows ends the process.
void EndEventLoopsOnTerminationSignals()
{
    static bool connected = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr || connected)
        return;
    connected = true;
    QObject::connect(
        application, &QGuiApplication::commitDataRequest, application,
        [](QSessionManager&) { QCoreApplication::exit(0); }, Qt::DirectConnection);
}
