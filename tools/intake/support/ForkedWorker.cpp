#include "ForkedWorker.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using TClock = std::chrono::steady_clock;

// More than any answer the tool asks for (a page of the most pixels); a larger size can only
// come from a child gone wrong.
constexpr std::uint64_t MostAnswerBytes = std::uint64_t{1} << 30;

// The address space this process has mapped now, read from the kernel; 0 when unknown.
std::size_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// AddressSanitizer reserves terabytes of address space for its shadow memory, which no
// limit on the address space leaves room for; a sanitizer build relies on the deadline.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceLimitWorks = false;
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif
#else
constexpr bool AddressSpaceLimitWorks = true;
#endif

bool SendAll(int socket, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads exactly size bytes, waiting for them no later than the deadline; a child's request
// loop waits without one.
enum class TReceived { All, Late, Ended };

TReceived ReceiveAll(int socket, char* bytes, std::size_t size, const TClock::time_point* deadline)
{
    while (size > 0) {
        if (deadline != nullptr) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - TClock::now());
            pollfd ready{socket, POLLIN, 0};
            const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0)
                return TReceived::Late;
            if (polled < 0)
                return TReceived::Ended;
        }
        const ssize_t count = recv(socket, bytes, size, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return TReceived::Ended;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return TReceived::All;
}

bool SendMessage(int socket, const std::string& message)
{
    const std::uint64_t size = message.size();
    return SendAll(socket, reinterpret_cast<const char*>(&size), sizeof size) &&
           SendAll(socket, message.data(), message.size());
}

[[noreturn]] void Serve(const TForkedWorker::THandler& handler, int socket, std::size_t mostBytes)
{
    // A library that gives up (out of memory, say) says so on standard error; the parent
    // names the failure in its own line.
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing >= 0)
        dup2(nothing, STDERR_FILENO);
    if (AddressSpaceLimitWorks) {
        const rlimit limit{mostBytes, mostBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    try {
        for (;;) {
            std::uint64_t size = 0;
            if (ReceiveAll(socket, reinterpret_cast<char*>(&size), sizeof size, nullptr) != TReceived::All)
                _exit(0);
            std::string request(size, '\0');
            if (ReceiveAll(socket, request.data(), request.size(), nullptr) != TReceived::All ||
                !SendMessage(socket, handler(request)))
                _exit(1);
        }
    } catch (...) {
        _exit(1);
    }
}

} // namespace

TForkedWorker::TForkedWorker(THandler handler, std::size_t mostMemoryBytes)
    : Handler(std::move(handler)), MostMemoryBytes(mostMemoryBytes)
{
}

TForkedWorker::~TForkedWorker()
{
    Stop();
}

bool TForkedWorker::Start()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const std::size_t mostBytes = MappedBytes() + MostMemoryBytes;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // Neither the parent's exit handlers nor its buffered output belong to the child,
        // which leaves by _exit only.
        Serve(Handler, ends[1], mostBytes);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return false;
    }
    Child = child;
    Socket = ends[0];
    return true;
}

void TForkedWorker::Stop()
{
    if (Child < 0)
        return;
    close(Socket);
    kill(Child, SIGKILL);
    while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
    }
    Child = -1;
    Socket = -1;
}

TWorkerAnswer TForkedWorker::Ask(const std::string& request, TClock::time_point deadline)
{
    if (Child < 0 && !Start())
        return {};
    TWorkerAnswer result;
    std::uint64_t size = 0;
    TReceived received = TReceived::Ended;
    if (SendMessage(Socket, request)) {
        received = ReceiveAll(Socket, reinterpret_cast<char*>(&size), sizeof size, &deadline);
        if (received == TReceived::All && size > MostAnswerBytes)
            received = TReceived::Ended;
        if (received == TReceived::All) {
            result.Bytes.resize(size);
            received = ReceiveAll(Socket, result.Bytes.data(), result.Bytes.size(), &deadline);
        }
    }
    if (received == TReceived::All) {
        result.Outcome = TWorkerAnswer::TOutcome::Done;
        return result;
    }
    Stop();
    result.Bytes.clear();
    result.Outcome =
        received == TReceived::Late ? TWorkerAnswer::TOutcome::TimedOut : TWorkerAnswer::TOutcome::Failed;
    return result;
}
