#include "PrintServer.h"

#include "CupsFunctions.h"
#include "HostLookup.h"
#include "Text1252.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for the server looks at the deadline, in seconds.
constexpr double DeadlineCheckInterval = 0.25;
// The port print servers listen on unless told otherwise.
constexpr int IppDefaultPort = 631;
// The server's media sizes and margins are in hundredths of millimetres.
constexpr double HundredthsPerMillimetre = 100;

struct DestinationRelease {
    void operator()(cups_dest_t* destination) const { Cups().FreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationRelease>;

// The server's addresses in the library's list form. A name is looked up here, within the
// deadline, because the library's own lookup waits on the resolver without any limit; a socket
// path or a name the resolver does not know is left to the library (an empty list).
std::vector<http_addrlist_t> ServerAddresses(const char* server, int port, std::chrono::milliseconds patience)
{
    std::vector<http_addrlist_t> list;
    if (server[0] == '/')
        return list;
    const std::optional<std::vector<THostAddress>> addresses = LookUpHost(server, port, patience);
    if (!addresses)
        throw EPrintServerSilent(TPrintServerConnection::ServerName());
    list.resize(addresses->size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::memcpy(&list[i].addr, &(*addresses)[i].Address,
                    std::min<std::size_t>((*addresses)[i].Length, sizeof list[i].addr));
        list[i].next = i + 1 < list.size() ? &list[i + 1] : nullptr;
    }
    return list;
}

QPageLayout LayoutOfMedium(const cups_size_t& medium)
{
    const QSizeF paper(medium.width / HundredthsPerMillimetre, medium.length / HundredthsPerMillimetre);
    const QMarginsF margins(medium.left / HundredthsPerMillimetre, medium.top / HundredthsPerMillimetre,
                            medium.right / HundredthsPerMillimetre, medium.bottom / HundredthsPerMillimetre);
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

} // namespace

struct TPrintServerConnection::TState {
    Clock::time_point Deadline;
    bool TimedOut = false;
    http_t* Http = nullptr;

    int RemainingMilliseconds() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now());
        return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    // Called by the library whenever the server has kept silent for the check interval.
    static int ContinueUntilDeadline(http_t*, void* state)
    {
        auto& self = *static_cast<TState*>(state);
        if (Clock::now() < self.Deadline)
            return 1;
        self.TimedOut = true;
        return 0;
    }
};

TPrintServerConnection::TPrintServerConnection(std::chrono::milliseconds patience)
    : State(std::make_unique<TState>())
{
    const TCupsFunctions& cups = Cups();
    State->Deadline = Clock::now() + patience;
    int cancel = 0;
    std::vector<http_addrlist_t> addresses = ServerAddresses(
        cups.Server(), cups.Port(), std::chrono::milliseconds(State->RemainingMilliseconds()));
    State->Http = cups.Connect(cups.Server(), cups.Port(), addresses.empty() ? nullptr : addresses.data(),
                               AF_UNSPEC, cups.Encryption(), 1, State->RemainingMilliseconds(), &cancel);
    if (State->Http == nullptr) {
        if (errno == ETIMEDOUT || Clock::now() >= State->Deadline)
            throw EPrintServerSilent(ServerName());
        throw ENoDefaultPrinter();
    }
    cups.SetTimeout(State->Http, DeadlineCheckInterval, &TState::ContinueUntilDeadline, State.get());
}

TPrintServerConnection::~TPrintServerConnection()
{
    if (State->Http != nullptr)
        Cups().Close(State->Http);
}

QString TPrintServerConnection::ServerName()
{
    const TCupsFunctions& cups = Cups();
    const QString server = QString::fromUtf8(cups.Server());
    // The port is named only where it is not the usual one; a local socket has none.
    if (server.startsWith('/') || cups.Port() == IppDefaultPort)
        return server;
    return server + ':' + QString::number(cups.Port());
}

void TPrintServerConnection::ThrowFailure() const
{
    if (State->TimedOut)
        throw EPrintServerSilent(ServerName());
    const TCupsFunctions& cups = Cups();
    throw EPrintJobRefused(cups.LastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                           FromQString(QString::fromUtf8(cups.LastErrorString())));
}

TDefaultPrinter TPrintServerConnection::DefaultPrinter()
{
    const TCupsFunctions& cups = Cups();
    const Destination destination(cups.GetNamedDest(State->Http, nullptr, nullptr));
    if (!destination) {
        if (State->TimedOut)
            throw EPrintServerSilent(ServerName());
        throw ENoDefaultPrinter();
    }
    TDefaultPrinter printer;
    printer.Name = QString::fromUtf8(destination->name);
    if (destination->instance != nullptr)
        printer.Name += '/' + QString::fromUtf8(destination->instance);
    if (cups_dinfo_t* info = cups.CopyDestInfo(State->Http, destination.get())) {
        cups_size_t medium{};
        if (cups.GetDestMediaDefault(State->Http, destination.get(), info, CUPS_MEDIA_FLAGS_DEFAULT,
                                     &medium) &&
            medium.width > 0 && medium.length > 0)
            printer.Layout = LayoutOfMedium(medium);
        cups.FreeDestInfo(info);
    }
    if (State->TimedOut)
        throw EPrintServerSilent(ServerName());
    return printer;
}

void TPrintServerConnection::SubmitPdfJob(const QString& printerName, const QString& title,
                                          const QByteArray& pdf)
{
    const TCupsFunctions& cups = Cups();
    const QByteArray queue = printerName.section('/', 0, 0).toUtf8();
    const QByteArray instance = printerName.section('/', 1).toUtf8();
    const Destination destination(cups.GetNamedDest(State->Http, queue.constData(),
                                                    instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        ThrowFailure();

    // Qt's own print engine does not look at the server's answer, so the job is sent here,
    // where a refusal can be seen.
    const QByteArray jobTitle = title.toUtf8();
    const int job = cups.CreateJob(State->Http, destination->name, jobTitle.constData(),
                                   destination->num_options, destination->options);
    if (job == 0)
        ThrowFailure();
    http_status_t status =
        cups.StartDocument(State->Http, destination->name, job, jobTitle.constData(), CUPS_FORMAT_PDF, 1);
    if (status == HTTP_STATUS_CONTINUE)
        status = cups.WriteRequestData(State->Http, pdf.constData(), size_t(pdf.size()));
    if (status == HTTP_STATUS_CONTINUE &&
        cups.FinishDocument(State->Http, destination->name) == IPP_STATUS_OK)
        return;
    try {
        ThrowFailure();
    } catch (...) {
        // A job that holds no complete document must not stay in the queue; a silent server
        // gets no further request.
        if (!State->TimedOut)
            cups.CancelJob(State->Http, destination->name, job, 0);
        throw;
    }
}
