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
long RunToEnd(const std::string& program, const std::string& option)
{
    std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
    if (!option.empty())
        arguments.push_back(const_cast<char*>(option.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not end cleanly");
    return usage.ru_maxrss;
}

void StartAndClose(benchmark::State& state, const char* program, const char* option = "")
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    long peak = 0;
    for (auto _ : state)
        peak = RunToEnd(program, option);
    state.counters["peak_KiB"] = static_cast<double>(peak);
}

} // namespace

BENCHMARK_CAPTURE(StartAndClose, MinimalDialog, BELMOTH_MINIMAL_DIALOG)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartAndClose, MinimalDialogWithText, BELMOTH_MINIMAL_DIALOG, "--text")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartAndClose, Wizard, BELMOTH_STARTUP_PROBE)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
