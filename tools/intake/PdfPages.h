#pragma once

#include <QImage>

#include <chrono>
#include <memory>
#include <string>

class PDFDoc;

// A page rendered, or why it was not.
struct TPageRendering {
    QImage Image;
    std::string Error;
};

// A PDF file whose pages are rendered one at a time as 8-bit grey images, so that memory
// does not grow with the number of pages. The renderings run in a child process under a
// deadline, so a page built to keep a renderer busy for minutes costs seconds; one child
// serves the run's files, keeping the fonts and memory it loaded for the next page.
class TPdfPages {
public:
    // Opens the file and loads every page; Error() tells why it cannot be read (damaged,
    // encrypted, not a PDF, a page tree with no page, with a page that cannot be loaded or
    // with more pages than the file has room for).
    explicit TPdfPages(const std::string& path);
    ~TPdfPages();

    const std::string& Error() const { return Failure; }
    int Count() const;

    // The page (from 0) at the resolution, or at a lower one for a page so large that it
    // would pass maxPixels, unless its rendering is still running at the deadline or it
    // draws an image of more than maxPixels.
    TPageRendering Render(int page, double dotsPerInch, long long maxPixels,
                          std::chrono::steady_clock::time_point deadline) const;

private:
    const std::string Path;
    std::unique_ptr<PDFDoc> Document;
    std::string Failure;
};
