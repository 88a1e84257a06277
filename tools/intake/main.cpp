#include "IntakeTool.h"
#include "LibraryMessages.h"
#include "OffscreenApplication.h"

#include <iostream>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int PagesMemoryKept = 128 << 20;

} // namespace

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    // Every page's images, a few megabytes, are allocated and freed again, in this process
    // and in the one that renders: kept in the heap rather than handed back to the kernel and
    // faulted in anew for the next page, they cost half the time.
    mallopt(M_MMAP_THRESHOLD, PagesMemoryKept / 4);
    mallopt(M_TRIM_THRESHOLD, PagesMemoryKept);
    // Before the application, whose platform has its own complaints (no runtime folder).
    KeepLibraryMessagesOffStandardError();
    // Letters and invoices are painted: fonts and a painter, without a display.
    const TOffscreenApplication application(argv[0]);
    return RunIntakeTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         isatty(STDERR_FILENO) == 1);
}
