// Start-up of the wizard beside a minimal Qt dialog: process start to the window shown and
// closed again, the processor time and the peak memory of the process.
#include "ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the program, with its option when there is one, to its end.
TProgramRun RunToEnd(const std::string& program, const std::string& option)
{
    std::vector<std::string> command = {program};
    if (!option.empty())
        command.push_back(option);
    return RunProgram(command);
}

void UseOffscreenDisplay()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

void StartAndClose(benchmark::State& state, const char* program, const char* option = "")
{
    UseOffscreenDisplay();
    TProgramRun cost;
    for (auto _ : state)
        cost = RunToEnd(program, option);
    state.counters["peak_KiB"] = static_cast<double>(cost.PeakKilobytes);
}

// The wizard against the dialog showing text, started by turns so that both meet the same load
// of the machine: the time is the wizard's; the counters are the wizard's cost over the
// dialog's, summed over all runs, and the peak memories' ratio.
void WizardOverTextDialog(benchmark::State& state)
{
    UseOffscreenDisplay();
    TProgramRun wizard;
    TProgramRun dialog;
    for (auto _ : state) {
        const TProgramRun dialogRun = RunToEnd(BELMOTH_MINIMAL_DIALOG, "--text");
        const TProgramRun wizardRun = RunToEnd(BELMOTH_STARTUP_PROBE, "");
        state.SetIterationTime(wizardRun.Seconds);
        dialog.Seconds += dialogRun.Seconds;
        dialog.ProcessorSeconds += dialogRun.ProcessorSeconds;
        dialog.PeakKilobytes = std::max(dialog.PeakKilobytes, dialogRun.PeakKilobytes);
        wizard.Seconds += wizardRun.Seconds;
        wizard.ProcessorSeconds += wizardRun.ProcessorSeconds;
        wizard.PeakKilobytes = std::max(wizard.PeakKilobytes, wizardRun.PeakKilobytes);
    }
    state.counters["time_ratio"] = wizard.Seconds / dialog.Seconds;
    state.counters["cpu_ratio"] = wizard.ProcessorSeconds / dialog.ProcessorSeconds;
    state.counters["peak_ratio"] =
        static_cast<double>(wizard.PeakKilobytes) / static_cast<double>(dialog.PeakKilobytes);
    state.counters["peak_KiB"] = static_cast<double>(wizard.PeakKilobytes);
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
