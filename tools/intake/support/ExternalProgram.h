#pragma once

#include <chrono>
#include <string>
#include <vector>

// Runs another program directly, never through a shell: whatever its arguments, environment
// and input hold reaches it as data. The program is killed when this process dies, so that
// nothing it does goes on after a run that was stopped.

struct TProgramRun {
    // Empty when the program ran; else why it could not be started.
    std::string StartError;
    bool TimedOut = false;
    // The exit status when it ended by itself, -1 when a signal ended it.
    int ExitStatus = -1;
    int Signal = 0;
    // What it wrote to standard output, at most the bytes asked for.
    std::string Output;
    // With MustTakeInput: it read every byte of its input before it ended.
    bool InputTaken = false;
};

struct TProgramRequest {
    // The program's name, looked up in PATH when it holds no "/", and its arguments after it.
    std::vector<std::string> Arguments;
    // "NAME=value" entries added to the environment, replacing any of the same name.
    std::vector<std::string> Environment;
    std::string Input;
    // The input through a pipe, watched until the program has read all of it, rather than as
    // a file it may leave unread.
    bool MustTakeInput = false;
    std::size_t MostOutput = 64 * 1024;
    // Past this the program and every process it started in its group are killed.
    std::chrono::milliseconds Limit{30000};
};

TProgramRun RunExternalProgram(const TProgramRequest& request);

// "program" ended how: "exit status 3", "signal 9".
std::string HowItEnded(const TProgramRun& run);
