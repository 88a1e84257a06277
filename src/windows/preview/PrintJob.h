#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>

// The print server did not take the job; the message is the server's own, in 1252.
class EPrintJobRefused : public Exception {
public:
    EPrintJobRefused(bool notAcceptingJobs, const std::string& serverMessage)
        : Exception(serverMessage), NotAcceptingJobs(notAcceptingJobs)
    {
    }

    // The queue is stopped for new jobs (as cupsreject leaves it).
    bool NotAcceptingJobs;
};

// Hands a PDF document to the print server as one job with the given title, for the named
// printer ("queue" or "queue/instance") with its current settings, and returns only once the
// server has accepted the whole document. Raises EPrintJobRefused with the server's answer.
void SubmitPdfJob(const QString& printerName, const QString& title, const QByteArray& pdf);
