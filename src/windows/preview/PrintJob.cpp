#include "PrintJob.h"

#include "Text1252.h"

#include <cups/cups.h>

#include <memory>

namespace {

struct DestinationRelease {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

// The server's answer to the last request of this thread.
EPrintJobRefused LastRefusal()
{
    return EPrintJobRefused(cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                            FromQString(QString::fromUtf8(cupsLastErrorString())));
}

} // namespace

void SubmitPdfJob(const QString& printerName, const QString& title, const QByteArray& pdf)
{
    const QByteArray queue = printerName.section('/', 0, 0).toUtf8();
    const QByteArray instance = printerName.section('/', 1).toUtf8();
    const std::unique_ptr<cups_dest_t, DestinationRelease> destination(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        throw LastRefusal();

    // Qt's own print engine does not look at the server's answer, so the job is sent here,
    // where a refusal can be seen.
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination->name, jobTitle.constData(),
                                  destination->num_options, destination->options);
    if (job == 0)
        throw LastRefusal();
    http_status_t status = cupsStartDocument(CUPS_HTTP_DEFAULT, destination->name, job, jobTitle.constData(),
                                             CUPS_FORMAT_PDF, 1);
    if (status == HTTP_STATUS_CONTINUE)
        status = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()));
    if (status == HTTP_STATUS_CONTINUE &&
        cupsFinishDocument(CUPS_HTTP_DEFAULT, destination->name) == IPP_STATUS_OK)
        return;
    const EPrintJobRefused refusal = LastRefusal();
    // A job that holds no complete document must not stay in the queue.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, destination->name, job, 0);
    throw refusal;
}
