/*
 * Runs a function in a forked child and carries the string it returns back through a pipe. The
 * parent reads until the pipe ends or the deadline passes, kills a child that is late, and reaps
 * it before it judges the outcome. The end of the pipe alone does not prove success, since a child
 * that crashes half-way ends it too, so only exit status 0 counts as done.
 */
#include "BoundedChild.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// The address space this process has mapped now, read from the kernel; 0 when unknown.
std::size_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    // The first field of statm counts pages, not bytes: 50,000 pages of 4,096 bytes are
    // 204,800,000 bytes.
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

[[noreturn]] void RunChild(const std::function<std::string()>& work, int output, std::size_t mostBytes)
{
    if (AddressSpaceLimitWorks) {
        // The hard limit is lowered along with the soft one, so that work cannot simply raise it
        // again. Memory refused under it usually surfaces as std::bad_alloc, which ends below as
        // status 1.
        const rlimit limit{mostBytes, mostBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    int status = 1;
    try {
        const std::string bytes = work();
        std::size_t written = 0;
        // A pipe may take fewer bytes than offered, so the rest is offered again until all are
        // written.
        while (written < bytes.size()) {
            const ssize_t count = write(output, bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            written += static_cast<std::size_t>(count);
        }
        status = written == bytes.size() ? 0 : 1;
    } catch (...) {
        // No exception may leave this function: it would unwind into the child's copy of the
        // parent's stack and run the parent's code a second time.
        status = 1;
    }
    // Neither the parent's exit handlers nor its buffered output belong to the child.
    _exit(status);
}

// Reads the child's output to its end; false when the deadline passes first.
bool ReadUntil(int input, TClock::time_point deadline, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        // Worked out afresh in each round, so that neither a signal nor output that trickles in
        // extends the deadline. Less than a whole millisecond left is cut to 0 and counts as
        // passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{input, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        // 0 means that the time ran out; an error of poll is treated the same way, and the caller
        // then kills the child.
        if (polled <= 0)
            return false;
        const ssize_t count = read(input, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

TChildResult RunInChild(const std::function<std::string()>& work, TClock::time_point deadline,
                        std::size_t mostMemoryBytes)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    // Measured before the fork, because the child starts with the parent's mappings and its limit
    // counts them as well.
    const std::size_t mostBytes = MappedBytes() + mostMemoryBytes;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(work, pipeEnds[1], mostBytes);
    }
    // The parent's copy of the write end has to go first: while it is open, read would never
    // report the end of the output.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return {};
    }
    TChildResult result;
    const bool ended = ReadUntil(pipeEnds[0], deadline, result.Bytes);
    close(pipeEnds[0]);
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        result.Outcome = TChildResult::TOutcome::TimedOut;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        result.Outcome = TChildResult::TOutcome::Done;
    else
        result.Outcome = TChildResult::TOutcome::Failed;
    // A child that failed or was killed may have sent part of its output, which must not pass for
    // a result.
    if (result.Outcome != TChildResult::TOutcome::Done)
        result.Bytes.clear();
    return result;
}
