// Start-up of the wizard beside a minimal Qt dialog: process start to the window shown and
// closed again, the processor time and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRunCost {
    double Seconds = 0;
    double ProcessorSeconds = 0;
    long PeakKiB = 0;
};

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs the program to its end.
TRunCost RunToEnd(const std::string& program, const std::string& option)
{
    std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
    if (!option.empty())
        arguments.push_back(const_cast<char*>(option.c_str()));
    arguments.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not end cleanly");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

void UseOffscreenDisplay()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void StartAndClose(benchmark::State& state, const char* program, const char* option = "")
{
    UseOffscreenDisplay();
    TRunCost cost;
    for (auto _ : state)
        cost = RunToEnd(program, option);
    state.counters["peak_KiB"] = static_cast<double>(cost.PeakKiB);
}

// The wizard against the dialog showing text, started by turns so that both meet the same load
// of the machine: the time is the wizard's; the counters are the wizard's cost over the
// dialog's, summed over all runs, and the peak memories' ratio.
void WizardOverTextDialog(benchmark::State& state)
{
    UseOffscreenDisplay();
    TRunCost wizard;
    TRunCost dialog;
    for (auto _ : state) {
        const TRunCost dialogRun = RunToEnd(BELMOTH_MINIMAL_DIALOG, "--text");
        const TRunCost wizardRun = RunToEnd(BELMOTH_STARTUP_PROBE, "");
        state.SetIterationTime(wizardRun.Seconds);
        dialog.Seconds += dialogRun.Seconds;
        dialog.ProcessorSeconds += dialogRun.ProcessorSeconds;
        dialog.PeakKiB = std::max(dialog.PeakKiB, dialogRun.PeakKiB);
        wizard.Seconds += wizardRun.Seconds;
        wizard.ProcessorSeconds += wizardRun.ProcessorSeconds;
        wizard.PeakKiB = std::max(wizard.PeakKiB, wizardRun.PeakKiB);
    }
    state.counters["time_ratio"] = wizard.Seconds / dialog.Seconds;
    state.counters["cpu_ratio"] = wizard.ProcessorSeconds / dialog.ProcessorSeconds;
    state.counters["peak_ratio"] = static_cast<double>(wizard.PeakKiB) / static_cast<double>(dialog.PeakKiB);
    state.counters["peak_KiB"] = static_cast<double>(wizard.PeakKiB);
}

} // namespace

BENCHMARK_CAPTURE(StartAndClose, MinimalDialog, BELMOTH_MINIMAL_DIALOG)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartAndClose, MinimalDialogWithText, BELMOTH_MINIMAL_DIALOG, "--text")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StartAndClose, Wizard, BELMOTH_STARTUP_PROBE)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WizardOverTextDialog)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
