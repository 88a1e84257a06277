#pragma once

#include "Exceptions.h"

#include <QString>

// The ways printing on the default printer fails, on every platform.

// The print server did not take the job; the message is the server's own, in 1252.
class EPrintJobRefused : public Exception {
public:
    EPrintJobRefused(bool notAcceptingJobs, const std::string& serverMessage)
        : Exception(serverMessage), NotAcceptingJobs(notAcceptingJobs)
    {
    }

    // The queue is stopped for new jobs (as cupsreject leaves it).
    bool NotAcceptingJobs;
    // The printer that refused, once known.
    QString Printer;
};

// The print server took the connection or the request but did not answer in time.
class EPrintServerSilent : public Exception {
public:
    explicit EPrintServerSilent(const QString& server)
        : Exception("The print server does not answer"), Server(server)
    {
    }

    QString Server;
};

// No print server could be reached, or it knows no default printer.
class ENoDefaultPrinter : public Exception {
public:
    ENoDefaultPrinter() : Exception("No default printer") {}
};
