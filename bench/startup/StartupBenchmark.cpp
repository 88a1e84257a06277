// Start-up of the wizard beside a minimal Qt dialog: process start to the window shown and
// closed again, and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end and returns its peak resident memory in KiB.
long RunToEnd(const std::string& program)
{
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not end cleanly");
    return usage.ru_maxrss;
}

void StartAndClose(benchmark::State& state, const char* program)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    long peak = 0;
    for (auto _ : state)
        peak = RunToEnd(program);
    state.counters["peak_KiB"] = static_cast<double>(peak);
}

} // namespace

BENCHMARK_CAPTURE(StartAndClose, MinimalDialog, BELMOTH_MINIMAL_DIALOG)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartAndClose, Wizard, BELMOTH_STARTUP_PROBE)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
