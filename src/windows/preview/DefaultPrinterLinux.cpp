/*
 * Asks the print server for the default printer, renders the PDF for that printer's paper, or the
 * locale's when it reports none, and submits it over the same connection.
 */
#include "DefaultPrinter.h"

#include "BackgroundWork.h"
#include "LocalePaper.h"
#include "PrintDocument.h"
#include "PrintServer.h"

#include <QLocale>

#include <memory>

void PrintOnDefaultPrinter(const QTextDocument& document, const QString& title,
                           std::chrono::milliseconds patience)
{
    std::unique_ptr<TPrintServerConnection> server;
    const TDefaultPrinter printer = RunInBackground([&server, patience] {
        server = std::make_unique<TPrintServerConnection>(patience);
        return server->DefaultPrinter();
    });
    const QByteArray pdf = DocumentPdf(document, printer.Layout.value_or(LocalePageLayout(QLocale())), title);
    try {
        RunInBackground([&] { server->SubmitPdfJob(printer.Name, title, pdf); });
    } catch (EPrintJobRefused& refusal) {
        // Caught by reference, so the bare throw passes on this same object, name included.
        refusal.Printer = printer.Name;
        throw;
    }
}
