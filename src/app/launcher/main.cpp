#include "ApplicationSetup.h"
#include "DummyForm.h"

#include "DesktopSession.h"
#include "MessageBoxes.h"
#include "ProductSettings.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    if (!DisplayAvailable()) {
        ReportMissingDisplay(argc > 0 ? argv[0] : ProductSettings::OrderCommand.data());
        return 1;
    }
    QApplication application(argc, argv);
    SetUpApplication();
    try {
        TForm1 launcher;
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowErrorBox(nullptr, error.what());
    }
    return 0;
}
