#pragma once

#include "PrintFailures.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// The default printer as the server describes it.
struct TDefaultPrinter {
    QString Name;
    // The paper and printable area of its default medium; empty when the server names none.
    std::optional<QPageLayout> Layout;
};

// One connection to the print server the user's settings name (the CUPS_SERVER variable, the
// client configuration, else the local server). Every call, the connection and the lookup of the
// server's name included, ends by the deadline set when the connection is made: a server that
// keeps silent beyond it raises EPrintServerSilent. The calls block; callers keep them off the
// window's thread.
class TPrintServerConnection {
public:
    // Connects; raises ENoDefaultPrinter when no server takes the connection.
    explicit TPrintServerConnection(std::chrono::milliseconds patience);
    ~TPrintServerConnection();
    TPrintServerConnection(const TPrintServerConnection&) = delete;
    TPrintServerConnection& operator=(const TPrintServerConnection&) = delete;

    // Raises ENoDefaultPrinter when the server knows no default printer.
    TDefaultPrinter DefaultPrinter();

    // Hands a PDF document to the server as one job with the given title, for the printer
    // ("queue" or "queue/instance") with its current settings, and returns only once the server
    // has accepted the whole document. Raises EPrintJobRefused with the server's answer.
    void SubmitPdfJob(const QString& printerName, const QString& title, const QByteArray& pdf);

    // The server as the user's settings name it: a host, "host:port" or a socket's path.
    static QString ServerName();

private:
    struct TState;
    [[noreturn]] void ThrowFailure() const;

    std::unique_ptr<TState> State;
};
