#include "FilePages.h"

#include "FileTimeBudget.h"
#include "ImageFile.h"
#include "PathText.h"
#include "PdfPages.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

using TClock = std::chrono::steady_clock;

// A QR code module of 0.53 mm is two pixels at the quick resolution, which the reader reads
// from a cleanly rendered page in a fraction of the time a scanner's resolution takes; a page
// without an order code at it is rendered again at the fine one before it counts as empty.
constexpr double QuickDotsPerInch = 100;
constexpr double FineDotsPerInch = 200;
// More than an A4 page scanned at 600 dpi; a larger picture is no scanned letter.
constexpr long long MostPixels = 64'000'000;
// The time a PDF page may take to render, at both resolutions together: far more than a
// letter takes, and little enough that a page built to keep the renderer busy costs no more.
constexpr std::chrono::seconds PageTimeLimit{5};
// PDF readers accept a header anywhere in the first kilobyte, after a scanner's or a mail
// gateway's bytes.
constexpr std::size_t PdfHeaderWindow = 1024;

enum class TFileKind { Pdf, Image, Unreadable };

// PDF files are told by their header, whatever their names; anything else may be an image.
TFileKind KindOf(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return TFileKind::Unreadable;
    }
    std::string start(PdfHeaderWindow, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start.find("%PDF-") != std::string::npos ? TFileKind::Pdf : TFileKind::Image;
}

class TFilePagesRun {
public:
    TFilePagesRun(std::chrono::milliseconds timeBase, TPageReader& reader)
        : TimeBase(timeBase), Reader(reader)
    {
    }

    void ReadFile(const std::string& file)
    {
        const std::string shown = ReadablePath(file);
        std::string error;
        const TFileKind kind = KindOf(file, error);
        if (kind == TFileKind::Unreadable)
            return Reader.NotRead(shown + ": " + error);
        if (kind == TFileKind::Pdf)
            return ReadPdf(file, shown);
        ReadImage(file, shown);
    }

private:
    void ReadImage(const std::string& file, const std::string& shown)
    {
        TImagePages pages(file, MostPixels);
        if (!pages.Error().empty())
            return Reader.NotRead(shown + ": " + pages.Error());
        ReadPagesInBudget(file, shown, pages.Count(), [&](int page, TClock::time_point) {
            const std::string source = pages.Count() > 1 ? shown + "#" + std::to_string(page + 1) : shown;
            const TImageReading reading = pages.Read(page);
            if (!reading.Error.empty())
                Reader.NotRead(source + ": " + reading.Error);
            else
                Reader.PageDone(source, Reader.ReadPage(source, reading.Image));
        });
    }

    void ReadPdf(const std::string& file, const std::string& shown)
    {
        const TPdfPages pages(file);
        if (!pages.Error().empty())
            return Reader.NotRead(shown + ": " + pages.Error());
        ReadPagesInBudget(file, shown, pages.Count(), [&](int page, TClock::time_point started) {
            ReadPdfPage(pages, page, shown + "#" + std::to_string(page + 1), started + PageTimeLimit);
        });
    }

    // Reads the file's pages one by one, each given the time it started, while the file's time
    // budget lasts; the pages past it are skipped with one line.
    void ReadPagesInBudget(const std::string& file, const std::string& shown, int count,
                           const std::function<void(int, TClock::time_point)>& readPage)
    {
        Reader.PagesFound(count);
        TFileTimeBudget budget = TFileTimeBudget::ForFile(file, TimeBase);
        for (int page = 0; page < count; ++page) {
            if (budget.Spent())
                return SkipRestOfFile(shown, page, count, budget);
            const TClock::time_point started = TClock::now();
            readPage(page, started);
            budget.Count(TClock::now() - started);
        }
    }

    void ReadPdfPage(const TPdfPages& pages, int page, const std::string& source, TClock::time_point deadline)
    {
        const TPageRendering quick = pages.Render(page, QuickDotsPerInch, MostPixels, deadline);
        if (!quick.Error.empty())
            return Reader.NotRead(source + ": " + quick.Error);
        if (Reader.ReadPage(source, quick.Image))
            return Reader.PageDone(source, true);
        const TPageRendering fine = pages.Render(page, FineDotsPerInch, MostPixels, deadline);
        if (!fine.Error.empty())
            Reader.NotRead(source + ": " + fine.Error);
        else
            Reader.PageDone(source, Reader.ReadPage(source, fine.Image));
    }

    // The pages from the one at index first on are not read.
    void SkipRestOfFile(const std::string& shown, int first, int count, const TFileTimeBudget& budget)
    {
        const std::string pages = first + 1 == count
                                      ? std::to_string(count)
                                      : std::to_string(first + 1) + "-" + std::to_string(count);
        Reader.NotRead(shown + "#" + pages + ": skipped: reading the file took more than the " +
                       budget.TotalText() + " a file of its size may take");
    }

    const std::chrono::milliseconds TimeBase;
    TPageReader& Reader;
};

} // namespace

void ReadFilePages(const std::string& file, std::chrono::milliseconds timeBase, TPageReader& reader)
{
    TFilePagesRun(timeBase, reader).ReadFile(file);
}
