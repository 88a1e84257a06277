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

    // The base is what any file may take, whatever its size.
    explicit TFileTimeBudget(std::uintmax_t fileBytes, std::chrono::milliseconds base = Base)
        : Budget(base +
                 std::chrono::seconds(static_cast<std::chrono::seconds::rep>(fileBytes / BytesPerSecond))),
          Left(Budget)
    {
    }

    // The budget of the file at the path (the platform's bytes); a size that cannot be read
    // counts as none.
    static TFileTimeBudget ForFile(const std::string& path, std::chrono::milliseconds base = Base)
    {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        return TFileTimeBudget(error ? 0 : bytes, base);
    }

    void Count(TDuration pageTime) { Left -= pageTime; }

    bool Spent() const { return Left <= TDuration::zero(); }

    std::chrono::milliseconds Total() const { return Budget; }

    // The total in seconds as a message gives it: "38 s", "0.25 s".
    std::string TotalText() const
    {
        const auto milliseconds = Budget.count();
        std::string text = std::to_string(milliseconds / 1000);
        if (const auto part = milliseconds % 1000; part != 0) {
            std::string digits = std::to_string(1000 + part).substr(1);
            digits.erase(digits.find_last_not_of('0') + 1);
            text += "." + digits;
        }
        return text + " s";
    }

private:
    std::chrono::milliseconds Budget;
    TDuration Left;
};
