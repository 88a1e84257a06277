/*
 * Runs a program with a given input, a time limit and a cap on the output kept. RunChild puts the
 * input in a memory file, opens a pipe for standard output and spawns the program with both; a
 * failure in these steps returns early with StartError set. It then alternates between reading the
 * pipe and asking whether the child has ended, until it has or the deadline passes. HowItEnded
 * puts the recorded signal or exit status into words.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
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

// Owns one descriptor and closes it on Reset or destruction, so that the early returns of RunChild
// leak none; a negative value means it holds none. It is not copyable, as two owners would close
// the same number twice.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor = -1) : Descriptor(descriptor) {}
    ~TFileDescriptor() { Reset(); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return Descriptor; }
    void Reset(int descriptor = -1)
    {
        if (Descriptor >= 0)
            close(Descriptor);
        Descriptor = descriptor;
    }

private:
    int Descriptor;
};

// An entry without "=" is its own name, since substr then takes the whole text.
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
        // Whole names are compared, so an added "PATH=..." replaces "PATH" but leaves "PATHEXT"
        // alone.
        for (const std::string& name : names)
            replaced = replaced || VariableName(text) == name;
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// The pointers lead into the strings' own buffers, so the texts must outlive the result and stay
// unchanged. The null at the end is how the spawned program's argument and environment lists are
// terminated.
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
        // A write may take fewer bytes than offered, so the loop goes on from what was written; an
        // interrupted call is simply repeated.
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
    // The child's standard input shares this file offset, which the writing left at the end;
    // without the rewind it would read end of file at once.
    lseek(file, 0, SEEK_SET);
    return file;
}

// Ties the two spawn objects to a scope, so that they are destroyed on the failed start as well as
// on the normal way out.
struct TSpawnSettings {
    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
    TSpawnSettings()
    {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~TSpawnSettings()
    {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    TSpawnSettings(const TSpawnSettings&) = delete;
    TSpawnSettings& operator=(const TSpawnSettings&) = delete;
};

// Keeps what the program writes up to the most asked for and reads on past it, so that it is
// never stopped by a full pipe.
void Keep(TChildRun& run, const char* bytes, ssize_t count, std::size_t most)
{
    // The inner min keeps the unsigned subtraction from wrapping. With a most of 10 and 8 bytes
    // kept, a read of 5 adds 2; after that the room is 0 and further bytes are dropped.
    const std::size_t room = most - std::min(most, run.Output.size());
    run.Output.append(bytes, std::min(static_cast<std::size_t>(count), room));
}

void SetEnded(TChildRun& run, int status)
{
    if (WIFEXITED(status))
        run.ExitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
}

} // namespace

TChildRun RunChild(const TChildRequest& request)
{
    TChildRun run;
    // Arguments must not be empty: at(0) throws before any descriptor is opened.
    const std::string& program = request.Arguments.at(0);
    TFileDescriptor input(InputFile(request.Input, run.StartError));
    if (input.Get() < 0)
        return run;
    int outputPipe[2];
    // Close-on-exec covers the two original ends; the copy that dup2 makes as standard output does
    // not carry the flag and so stays open in the child.
    if (pipe2(outputPipe, O_CLOEXEC) != 0) {
        run.StartError = SystemError(errno);
        return run;
    }
    TFileDescriptor output(outputPipe[0]);
    TFileDescriptor outputEnd(outputPipe[1]);

    TSpawnSettings settings;
    posix_spawn_file_actions_adddup2(&settings.Actions, input.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&settings.Actions, outputEnd.Get(), STDOUT_FILENO);
    // Nothing else of this process (the order book's file among them) reaches the program.
    posix_spawn_file_actions_addclosefrom_np(&settings.Actions, STDERR_FILENO + 1);
    // A group of its own, so that a program past its time is killed with what it started.
    posix_spawnattr_setpgroup(&settings.Attributes, 0);
    // A signal ignored by the parent stays ignored across exec. With the default restored, a
    // program writing to a closed pipe is ended by SIGPIPE.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&settings.Attributes, &defaults);
    // The group and the signal defaults set above take effect only with these flags.
    posix_spawnattr_setflags(&settings.Attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    // The spawn call wants pointers to non-const characters, so it gets copies, not the caller's
    // request.
    std::vector<std::string> arguments = request.Arguments;
    std::vector<std::string> environment = ChildEnvironment(request.Environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &settings.Actions, &settings.Attributes,
                                     argumentPointers.data(), environmentPointers.data());
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        run.StartError = SystemError(spawned);
        return run;
    }
    input.Reset();
    // The parent's write end has to go, or the pipe would never report end of file while this
    // process holds it open.
    outputEnd.Reset();

    // The steady clock keeps a change of the system time from moving the deadline.
    const auto deadline = std::chrono::steady_clock::now() + request.Limit;
    int status = 0;
    bool ended = false;
    bool outputOpen = true;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than one millisecond left already counts as time over.
        if (left.count() <= 0) {
            run.TimedOut = true;
            // The negative number addresses the process group, whose id is the child's own pid.
            // SIGKILL cannot be caught, so the waitpid below can block until the child is reaped.
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        if (outputOpen) {
            pollfd readable{output.Get(), POLLIN, 0};
            // Short waits, so that a program that ended while a process it started holds its
            // output open is seen to have ended.
            const int ready = poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            // poll also reports a hang-up, where read returns 0; that is how the closed pipe is
            // noticed. An interrupted read leaves outputOpen set and is tried again in the next
            // round.
            if (ready > 0) {
                char buffer[4096];
                const ssize_t count = read(output.Get(), buffer, sizeof buffer);
                if (count > 0)
                    Keep(run, buffer, count, request.MostOutput);
                else if (count == 0 || errno != EINTR)
                    outputOpen = false;
            }
        } else {
            // The program closed its output but still runs. A closed pipe would make poll return
            // at once, so a 10 ms sleep keeps the loop from spinning.
            usleep(10000);
        }
        const pid_t waited = waitpid(child, &status, WNOHANG);
        ended = waited == child;
    }
    if (ended) {
        // What it wrote just before it ended.
        pollfd readable{output.Get(), POLLIN, 0};
        char buffer[4096];
        // A wait of 0 takes what is already in the pipe without waiting for a surviving process
        // that holds the other end open.
        while (outputOpen && poll(&readable, 1, 0) > 0) {
            const ssize_t count = read(output.Get(), buffer, sizeof buffer);
            if (count <= 0)
                break;
            Keep(run, buffer, count, request.MostOutput);
        }
    }
    // After a timeout the status only reflects the kill above, so TimedOut stands alone.
    if (!run.TimedOut)
        SetEnded(run, status);
    return run;
}

// StartError and TimedOut are not looked at here, so those outcomes have to be told apart
// beforehand.
std::string HowItEnded(const TChildRun& run)
{
    if (run.Signal != 0)
        return "signal " + std::to_string(run.Signal);
    return "exit status " + std::to_string(run.ExitStatus);
}
