#pragma once

#include <chrono>

// The time that the slow pages of one file may take together. A letter's page takes a
// fraction of a second; a file whose pages each keep the reader busy for seconds, under the
// limit of one page, would otherwise take that many seconds times its page count (a small PDF
// can name thousands of pages that share one costly picture). Ordinary pages never count, so a
// long batch of letters is read whole.
class TSlowPageBudget {
public:
    using TDuration = std::chrono::steady_clock::duration;

    TSlowPageBudget(TDuration slowPage, TDuration budget) : SlowPage(slowPage), Left(budget) {}

    void Count(TDuration pageTime)
    {
        if (pageTime >= SlowPage)
            Left -= pageTime;
    }

    bool Spent() const { return Left <= TDuration::zero(); }

private:
    TDuration SlowPage;
    TDuration Left;
};
