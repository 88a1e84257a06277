/*
 * Looks up the CUPS client functions by name in the shared library and hands them out as one table
 * of typed pointers. The first call of Cups() opens the library and fills the table; later calls
 * return a reference to that same table.
 */
#include "CupsFunctions.h"

#include "SharedLibrary.h"

namespace {

// The compiler takes each pointer's type from its field but cannot check the name string, so both
// must mean the same function: Connect is declared from httpConnect2 and must be looked up as
// that.
TCupsFunctions Load(const TSharedLibrary& library)
{
    TCupsFunctions cups{};
    cups.Server = library.Function<decltype(cups.Server)>("cupsServer");
    cups.Port = library.Function<decltype(cups.Port)>("ippPort");
    cups.Encryption = library.Function<decltype(cups.Encryption)>("cupsEncryption");
    cups.Connect = library.Function<decltype(cups.Connect)>("httpConnect2");
    cups.SetTimeout = library.Function<decltype(cups.SetTimeout)>("httpSetTimeout");
    cups.Close = library.Function<decltype(cups.Close)>("httpClose");
    cups.GetNamedDest = library.Function<decltype(cups.GetNamedDest)>("cupsGetNamedDest");
    cups.FreeDests = library.Function<decltype(cups.FreeDests)>("cupsFreeDests");
    cups.CopyDestInfo = library.Function<decltype(cups.CopyDestInfo)>("cupsCopyDestInfo");
    cups.FreeDestInfo = library.Function<decltype(cups.FreeDestInfo)>("cupsFreeDestInfo");
    cups.GetDestMediaDefault =
        library.Function<decltype(cups.GetDestMediaDefault)>("cupsGetDestMediaDefault");
    cups.CreateJob = library.Function<decltype(cups.CreateJob)>("cupsCreateJob");
    cups.StartDocument = library.Function<decltype(cups.StartDocument)>("cupsStartDocument");
    cups.WriteRequestData = library.Function<decltype(cups.WriteRequestData)>("cupsWriteRequestData");
    cups.FinishDocument = library.Function<decltype(cups.FinishDocument)>("cupsFinishDocument");
    cups.CancelJob = library.Function<decltype(cups.CancelJob)>("cupsCancelJob2");
    cups.LastError = library.Function<decltype(cups.LastError)>("cupsLastError");
    cups.LastErrorString = library.Function<decltype(cups.LastErrorString)>("cupsLastErrorString");
    return cups;
}

} // namespace

const TCupsFunctions& Cups()
{
    // The library comes first because Load reads from it, and being static it stays open as long
    // as the pointers are used. If an initialiser throws, its static stays unset and the next call
    // tries again.
    static const TSharedLibrary library("libcups.so.2");
    static const TCupsFunctions functions = Load(library);
    return functions;
}
