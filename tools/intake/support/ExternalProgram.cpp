#include "ExternalProgram.h"

#include "FileDescriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

std::string SystemError(int error)
{
    return std::strerror(error);
}

std::string VariableName(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

// The parent's environment with the request's entries in place of those of the same names.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added)
{
    std::vector<std::string> names;
    for (const std::string& entry : added)
        names.push_back(VariableName(entry));
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& name : names)
            replaced = replaced || VariableName(text) == name;
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The input as a file in memory, read from its start: a program that never reads it blocks
// nothing, and one that stops reading early raises no broken pipe here.
int InputFile(const std::string& input, std::string& error)
{
    const int file = memfd_create("input", MFD_CLOEXEC);
    if (file < 0) {
        error = SystemError(errno);
        return -1;
    }
    std::size_t written = 0;
    while (written < input.size()) {
        const ssize_t count = write(file, input.data() + written, input.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = SystemError(errno);
            close(file);
            return -1;
        }
        written += static_cast<std::size_t>(count);
    }
    lseek(file, 0, SEEK_SET);
    return file;
}

// Forks and runs the program in a process group of its own, so that a program past its time
// is killed with what it started; the child asks to be killed when this process dies, which
// posix_spawn cannot ask for. Between fork and exec only async-signal-safe calls. Why exec
// failed comes back through a pipe that exec closes.
pid_t StartChild(char* const* arguments, char* const* environment, int input, int output, std::string& error)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = SystemError(errno);
        return -1;
    }
    TFileDescriptor reportRead(report[0]);
    TFileDescriptor reportWrite(report[1]);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        error = SystemError(errno);
        return -1;
    }
    if (child == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent died before the request took hold.
        if (getppid() != parent)
            _exit(127);
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
            // Nothing else of this process (the order book's file among them) reaches the program.
            close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            const int failure = errno;
            (void)!write(report[1], &failure, sizeof failure);
            _exit(127);
        }
        execvpe(arguments[0], arguments, environment);
        const int failure = errno;
        (void)!write(report[1], &failure, sizeof failure);
        _exit(127);
    }
    // Also here, so that the group exists before the parent may kill it.
    setpgid(child, child);
    reportWrite.Reset();
    int failure = 0;
    ssize_t got = 0;
    while ((got = read(reportRead.Get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    if (got > 0) {
        waitpid(child, nullptr, 0);
        error = SystemError(failure);
        return -1;
    }
    return child;
}

// The input's pipe: this process writes it without blocking and keeps its own reading end,
// so that a program that ended without reading is told by what is left in the pipe, and a
// write to it never raises SIGPIPE.
struct TInputPipe {
    TFileDescriptor Read;
    TFileDescriptor Write;
    std::size_t Written = 0;

    bool Open(std::string& error)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            error = SystemError(errno);
            return false;
        }
        Read.Reset(ends[0]);
        Write.Reset(ends[1]);
        fcntl(Write.Get(), F_SETFL, O_NONBLOCK);
        return true;
    }

    // Writes what the pipe takes now; closes the writing end once all is written, so that the
    // program reads its end.
    void Feed(const std::string& input)
    {
        while (Write.Get() >= 0 && Written < input.size()) {
            const ssize_t count = write(Write.Get(), input.data() + Written, input.size() - Written);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return;
            Written += static_cast<std::size_t>(count);
        }
        Write.Reset();
    }

    bool AllTaken(const std::string& input) const
    {
        int left = 0;
        return Written == input.size() && Write.Get() < 0 && ioctl(Read.Get(), FIONREAD, &left) == 0 &&
               left == 0;
    }
};

// Keeps what the program writes up to the most asked for and reads on past it, so that it is
// never stopped by a full pipe.
void Keep(TProgramRun& run, const char* bytes, ssize_t count, std::size_t most)
{
    const std::size_t room = most - std::min(most, run.Output.size());
    run.Output.append(bytes, std::min(static_cast<std::size_t>(count), room));
}

void SetEnded(TProgramRun& run, int status)
{
    if (WIFEXITED(status))
        run.ExitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
}

} // namespace

TProgramRun RunExternalProgram(const TProgramRequest& request)
{
    TProgramRun run;
    TFileDescriptor input;
    TInputPipe inputPipe;
    if (request.MustTakeInput) {
        if (!inputPipe.Open(run.StartError))
            return run;
    } else {
        input.Reset(InputFile(request.Input, run.StartError));
        if (input.Get() < 0)
            return run;
    }
    int outputPipe[2];
    if (pipe2(outputPipe, O_CLOEXEC) != 0) {
        run.StartError = SystemError(errno);
        return run;
    }
    TFileDescriptor output(outputPipe[0]);
    TFileDescriptor outputEnd(outputPipe[1]);

    std::vector<std::string> arguments = request.Arguments;
    std::vector<std::string> environment = ChildEnvironment(request.Environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);
    const pid_t child = StartChild(argumentPointers.data(), environmentPointers.data(),
                                   request.MustTakeInput ? inputPipe.Read.Get() : input.Get(),
                                   outputEnd.Get(), run.StartError);
    if (child < 0)
        return run;
    input.Reset();
    outputEnd.Reset();

    const auto deadline = std::chrono::steady_clock::now() + request.Limit;
    int status = 0;
    bool ended = false;
    bool outputOpen = true;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.TimedOut = true;
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        if (request.MustTakeInput)
            inputPipe.Feed(request.Input);
        pollfd watched[2] = {{output.Get(), POLLIN, 0}, {inputPipe.Write.Get(), POLLOUT, 0}};
        const nfds_t count = inputPipe.Write.Get() >= 0 ? 2 : 1;
        if (outputOpen || count == 2) {
            if (!outputOpen)
                watched[0].fd = -1;
            // Short waits, so that a program that ended while a process it started holds its
            // output open is seen to have ended.
            const int ready = poll(watched, count, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buffer[4096];
                const ssize_t got = read(output.Get(), buffer, sizeof buffer);
                if (got > 0)
                    Keep(run, buffer, got, request.MostOutput);
                else if (got == 0 || errno != EINTR)
                    outputOpen = false;
            }
        } else {
            usleep(10000);
        }
        const pid_t waited = waitpid(child, &status, WNOHANG);
        ended = waited == child;
    }
    if (ended) {
        // What it wrote just before it ended.
        pollfd readable{output.Get(), POLLIN, 0};
        char buffer[4096];
        while (outputOpen && poll(&readable, 1, 0) > 0) {
            const ssize_t got = read(output.Get(), buffer, sizeof buffer);
            if (got <= 0)
                break;
            Keep(run, buffer, got, request.MostOutput);
        }
    }
    if (!run.TimedOut)
        SetEnded(run, status);
    run.InputTaken = request.MustTakeInput && inputPipe.AllTaken(request.Input);
    return run;
}

std::string HowItEnded(const TProgramRun& run)
{
    if (run.Signal != 0)
        return "signal " + std::to_string(run.Signal);
    return "exit status " + std::to_string(run.ExitStatus);
}
