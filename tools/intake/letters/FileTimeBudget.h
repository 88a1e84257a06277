#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

// The time that reading the pages of one file may take together, in proportion to its size.
// A page of a letter takes a fraction of a second, and a scanned page brings its own picture,
// tens of kilobytes at least; but pages may share one costly picture, so a small PDF can name
// thousands of pages that each keep the reader busy for a while, under the limit of one page.
// Past the budget the file's further pages are skipped, so the work stays in proportion to
// what was received.
class TFileTimeBudget {
public:
    using TDuration = std::chrono::steady_clock::duration;

    static constexpr std::chrono::seconds Base{30};
    static constexpr std::uintmax_t BytesPerSecond = 10 * 1024;

    explicit TFileTimeBudget(std::uintmax_t fileBytes)
        : Budget(Base +
                 std::chrono::seconds(static_cast<std::chrono::seconds::rep>(fileBytes / BytesPerSecond))),
          Left(Budget)
    {
    }

    // The budget of the file at the path (the platform's bytes); a size that cannot be read
    // counts as none.
    static TFileTimeBudget ForFile(const std::string& path)
    {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        return TFileTimeBudget(error ? 0 : bytes);
    }

    void Count(TDuration pageTime) { Left -= pageTime; }

    bool Spent() const { return Left <= TDuration::zero(); }

    std::chrono::seconds Total() const { return Budget; }

private:
    std::chrono::seconds Budget;
    TDuration Left;
};
