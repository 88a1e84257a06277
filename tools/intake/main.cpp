#include "IntakeTool.h"
#include "LibraryMessages.h"

#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    const QCoreApplication application(argc, argv);
    KeepLibraryMessagesOffStandardError();
    return RunIntakeTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         isatty(STDERR_FILENO) == 1);
}
