#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// What a child worker answered, or how it failed.
struct TWorkerAnswer {
    enum class TOutcome { Done, TimedOut, Failed };
    TOutcome Outcome = TOutcome::Failed;
    // The answer; empty unless it is Done.
    std::string Bytes;
};

// Work on outside input that a library cannot be asked to abandon (a PDF page's rendering)
// is done by a child process: killed when an answer is late, refused memory beyond its
// share, and when it crashes only the child is lost. The child is forked at the first
// request and serves the requests that follow, keeping what it loaded and the memory it
// touched; after a failure the next request forks a new one.
class TForkedWorker {
public:
    using THandler = std::function<std::string(const std::string& request)>;

    // The child may map at most mostMemoryBytes beyond what this process has mapped.
    TForkedWorker(THandler handler, std::size_t mostMemoryBytes);
    ~TForkedWorker();
    TForkedWorker(const TForkedWorker&) = delete;
    TForkedWorker& operator=(const TForkedWorker&) = delete;

    // The handler's answer to the request, given by the child before the deadline.
    TWorkerAnswer Ask(const std::string& request, std::chrono::steady_clock::time_point deadline);

private:
    bool Start();
    void Stop();

    const THandler Handler;
    const std::size_t MostMemoryBytes;
    pid_t Child = -1;
    int Socket = -1;
};
