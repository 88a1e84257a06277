// The pieces the reading of scans stands on: a path shown readably whatever its bytes, work
// that a library cannot abandon bounded in a child process, and the time of a file's pages
// bounded together.
#include "ForkedWorker.h"
#include "Jbig2Extent.h"
#include "PathText.h"
#include "FileTimeBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

TEST(ReadablePath, Utf8StaysEveryOtherByteIsItsLatin1CharacterAndControlsTheirPictures)
{
    const struct {
        const char* Path;
        const char* Shown;
    } cases[] = {
        {"post/2024-05-21/letter.pdf", "post/2024-05-21/letter.pdf"},
        {"Stra\xc3\x9f"
         "e/\xe2\x82\xac/\xf0\x9f\x93\xa8.pdf",
         "Stra\xc3\x9f"
         "e/\xe2\x82\xac/\xf0\x9f\x93\xa8.pdf"},
        {"M\xfcller.pdf", "M\xc3\xbcller.pdf"},
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                                             // overlong '/'
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xef\xbf\xbd"},                             // a surrogate
        {"cut\xe2\x82", "cut\xc3\xa2\xef\xbf\xbd"},                                   // a character cut short
        {"\xf4\x90\x80\x80", "\xc3\xb4\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},         // past U+10FFFF
        {"two\nlines\t\x7f.pdf", "two\xe2\x90\x8alines\xe2\x90\x89\xe2\x90\xa1.pdf"}, // control pictures
        // C1 controls as characters and as stray bytes, the line and paragraph separators
        {"n\xc2\x85l\xc2\x9b\x9b\x85x\xe2\x80\xa8y\xe2\x80\xa9.pdf",
         "n\xef\xbf\xbdl\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx\xef\xbf\xbdy\xef\xbf\xbd.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadablePath(c.Path), c.Shown) << c.Path;
}

// A JBIG2 segment header: number, flags (the type), referred-to segments, page, data length.
std::string Segment(std::uint32_t number, std::uint8_t type, const std::string& referred,
                    const std::string& data, std::uint32_t length)
{
    std::string header;
    for (int shift = 24; shift >= 0; shift -= 8)
        header += static_cast<char>((number >> shift) & 0xFF);
    header += static_cast<char>(type);
    header += referred;
    header += '\x01';
    for (int shift = 24; shift >= 0; shift -= 8)
        header += static_cast<char>((length >> shift) & 0xFF);
    return header + data;
}

std::string Size(std::uint32_t width, std::uint32_t height)
{
    std::string bytes;
    for (const std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

TEST(Jbig2MostPixels, ThePageAndEveryRegionCountWhereverTheHeadersLead)
{
    const std::string page =
        Segment(0, 48, std::string(1, '\0'), Size(2480, 3508) + std::string(11, '\0'), 19);
    const std::string region = Segment(1, 38, std::string("\x20\x00", 2), Size(100000, 100000) + "xy", 10);
    const std::string striped =
        Segment(0, 48, std::string(1, '\0'), Size(2480, 0xFFFFFFFF) + std::string(11, '\0'), 19);
    const struct {
        const char* What;
        std::string Data;
        long long Pixels;
    } cases[] = {
        {"a scanned page", page, 2480LL * 3508},
        {"a huge region after the page", page + region, 10000000000LL},
        {"a striped page of unknown height", striped, 0},
        {"a region behind a segment of unknown length",
         page + Segment(2, 38, std::string(1, '\0'), Size(300, 200) + "xy", 0xFFFFFFFF) + region,
         2480LL * 3508},
        {"a cut header", page.substr(0, 12), 0},
        {"the largest sizes", Segment(0, 48, std::string(1, '\0'), Size(0xFFFFFFFF, 0xFFFFFFFE), 8),
         std::numeric_limits<long long>::max()},
        {"no data", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Jbig2MostPixels(c.Data), c.Pixels) << c.What;
}

const auto Soon = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(20); };
constexpr std::size_t Memory = std::size_t{256} << 20;

// The child answers "pid" with its process id, "crash" by crashing, "sleep" too late, and
// anything else with a large answer of its own.
std::string Answer(const std::string& request)
{
    if (request == "pid")
        return std::to_string(getpid());
    if (request == "crash")
        std::abort();
    if (request == "sleep")
        std::this_thread::sleep_for(std::chrono::minutes(10));
    return std::string(3000000, request.empty() ? '-' : request[0]);
}

TEST(FileTimeBudget, ThirtySecondsAndOneForEachTenKilobytes)
{
    using namespace std::chrono_literals;
    const struct {
        const char* Name;
        std::uintmax_t Bytes;
        std::vector<std::chrono::milliseconds> Pages;
        bool Spent;
    } cases[] = {
        {"no page", 0, {}, false},
        {"a small file's pages under the base", 6000, std::vector<std::chrono::milliseconds>(29, 1000ms),
         false},
        {"a small file's pages that reach it", 6000, std::vector<std::chrono::milliseconds>(30, 1000ms),
         true},
        {"a batch of 500 scanned letters, 200 kB and half a second each", 500 * 200 * 1024,
         std::vector<std::chrono::milliseconds>(500, 500ms), false},
        {"4000 shared-picture pages of 600 ms in 80 kB", 80 * 1024,
         std::vector<std::chrono::milliseconds>(4000, 600ms), true},
    };
    for (const auto& c : cases) {
        TFileTimeBudget budget(c.Bytes);
        for (const std::chrono::milliseconds page : c.Pages)
            budget.Count(page);
        EXPECT_EQ(budget.Spent(), c.Spent) << c.Name;
    }
    EXPECT_EQ(TFileTimeBudget(80 * 1024).Total(), 38s);
    EXPECT_EQ(TFileTimeBudget(80 * 1024).TotalText(), "38 s");
    // A base chosen for a test, below a second.
    EXPECT_EQ(TFileTimeBudget(0, 250ms).TotalText(), "0.25 s");
    EXPECT_EQ(TFileTimeBudget(20 * 1024, 1ms).TotalText(), "2.001 s");
    TFileTimeBudget small(6000, 1ms);
    small.Count(2ms);
    EXPECT_TRUE(small.Spent());
}

TEST(ChildWorker, OneChildServesTheRequestsUntilItFailsThenANewOneDoes)
{
    TForkedWorker worker(Answer, Memory);
    const TWorkerAnswer first = worker.Ask("pid", Soon());
    ASSERT_EQ(first.Outcome, TWorkerAnswer::TOutcome::Done);
    EXPECT_NE(first.Bytes, std::to_string(getpid()));
    const TWorkerAnswer large = worker.Ask("x", Soon());
    EXPECT_EQ(large.Outcome, TWorkerAnswer::TOutcome::Done);
    EXPECT_EQ(large.Bytes, std::string(3000000, 'x'));
    EXPECT_EQ(worker.Ask("pid", Soon()).Bytes, first.Bytes);

    const TWorkerAnswer crashed = worker.Ask("crash", Soon());
    EXPECT_EQ(crashed.Outcome, TWorkerAnswer::TOutcome::Failed);
    EXPECT_TRUE(crashed.Bytes.empty());
    const TWorkerAnswer second = worker.Ask("pid", Soon());
    ASSERT_EQ(second.Outcome, TWorkerAnswer::TOutcome::Done);
    EXPECT_NE(second.Bytes, first.Bytes);

    const TWorkerAnswer late =
        worker.Ask("sleep", std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    EXPECT_EQ(late.Outcome, TWorkerAnswer::TOutcome::TimedOut);
    EXPECT_TRUE(late.Bytes.empty());
    const TWorkerAnswer third = worker.Ask("pid", Soon());
    ASSERT_EQ(third.Outcome, TWorkerAnswer::TOutcome::Done);
    EXPECT_NE(third.Bytes, second.Bytes);
}

} // namespace
