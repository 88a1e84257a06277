#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// Work on outside input that a library cannot be asked to abandon (a PDF page's rendering)
// runs in a child process: killed at the deadline, refused memory beyond its share, and
// when it crashes only the child is lost.
struct TChildResult {
    enum class TOutcome { Done, TimedOut, Failed };
    TOutcome Outcome = TOutcome::Failed;
    // What the work returned; empty unless it is Done.
    std::string Bytes;
};

// Runs work in a forked child that may map at most mostMemoryBytes beyond what this process
// has mapped, and returns what it returned unless the deadline passes first or the child
// fails (runs out of memory, crashes).
TChildResult RunInChild(const std::function<std::string()>& work,
                        std::chrono::steady_clock::time_point deadline, std::size_t mostMemoryBytes);
