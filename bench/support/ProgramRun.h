#pragma once
#include <string>
#include <vector>

// What one run of a program cost.
struct TProgramRun {
    double Seconds = 0;
    double ProcessorSeconds = 0;
    // The peak resident memory of the program, in kilobytes.
    long PeakKilobytes = 0;
};

// Runs a program (looked up in PATH) to its end with its standard output written to outputPath
// and its errors discarded; throws std::runtime_error when it cannot start or does not end with
// status 0.
TProgramRun RunProgram(const std::vector<std::string>& command, const std::string& outputPath = "/dev/null");
