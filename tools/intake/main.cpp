#include "IntakeTool.h"

#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

namespace {

// Qt's image plugins pass on what libpng, libjpeg and libtiff complain about; the tool
// names every file it cannot read in one line of its own, and their words would break that.
void KeepLibraryMessagesOffStandardError(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    const QCoreApplication application(argc, argv);
    qInstallMessageHandler(KeepLibraryMessagesOffStandardError);
    return RunIntakeTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         isatty(STDERR_FILENO) == 1);
}
