// Start-up of the wizard beside a minimal Qt dialog: process start to the window shown and
// closed again, the processor time and the peak memory of the process.
#include "ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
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

// Both programs run offscreen with a home, config, cache, data and runtime folder of their own,
// as bench/startup/instruction-ratio runs them: nothing of the user's desktop settings or caches
// weighs on one program and not the other.
class TOwnFolders {
public:
    TOwnFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "belmoth-startup-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_home = pattern;
        const std::filesystem::path& home = m_home;
        for (const char* folder : {"config", "cache", "data", "runtime"})
            std::filesystem::create_directory(home / folder);
        std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    }

    ~TOwnFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

    TOwnFolders(const TOwnFolders&) = delete;
    TOwnFolders& operator=(const TOwnFolders&) = delete;

private:
    std::filesystem::path m_home;
};

void UseOffscreenDisplay()
{
    static const TOwnFolders folders;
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
