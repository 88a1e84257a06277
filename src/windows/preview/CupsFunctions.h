#pragma once

#include <cups/cups.h>

// The print server's client library, loaded when the customer first prints rather than at
// start-up: the functions the program calls, each with the type of its declaration.
struct TCupsFunctions {
    decltype(&::cupsServer) Server;
    decltype(&::ippPort) Port;
    decltype(&::cupsEncryption) Encryption;
    decltype(&::httpConnect2) Connect;
    decltype(&::httpSetTimeout) SetTimeout;
    decltype(&::httpClose) Close;
    decltype(&::cupsGetNamedDest) GetNamedDest;
    decltype(&::cupsFreeDests) FreeDests;
    decltype(&::cupsCopyDestInfo) CopyDestInfo;
    decltype(&::cupsFreeDestInfo) FreeDestInfo;
    decltype(&::cupsGetDestMediaDefault) GetDestMediaDefault;
    decltype(&::cupsCreateJob) CreateJob;
    decltype(&::cupsStartDocument) StartDocument;
    decltype(&::cupsWriteRequestData) WriteRequestData;
    decltype(&::cupsFinishDocument) FinishDocument;
    decltype(&::cupsCancelJob2) CancelJob;
    decltype(&::cupsLastError) LastError;
    decltype(&::cupsLastErrorString) LastErrorString;
};

// The library's functions, loaded on the first call from any thread and kept for the rest of
// the run. Raises Exception when the library or one of its functions is missing.
const TCupsFunctions& Cups();
