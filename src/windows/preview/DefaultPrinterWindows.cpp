#include "DefaultPrinter.h"

#include "PrintDocument.h"

#include <QPrinter>
#include <QPrinterInfo>

// Windows' spooler takes the job on this machine and talks to the printer on its own, so no step
// here waits on the printer: the patience is the print server's on Linux.
void PrintOnDefaultPrinter(const QTextDocument& document, const QString& title, std::chrono::milliseconds)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw ENoDefaultPrinter();
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!PaintDocumentPages(document, printer) || printer.printerState() == QPrinter::Error) {
        EPrintJobRefused refusal(false, "Windows reported an error.");
        refusal.Printer = defaultPrinter.printerName();
        throw refusal;
    }
}
