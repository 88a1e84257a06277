#pragma once

#include <QImage>

#include <chrono>
#include <string>

// What reading the pages of a file tells the one who reads their order codes.
class TPageReader {
public:
    virtual ~TPageReader() = default;
    // The file has this many pages; said once, before its first page.
    virtual void PagesFound(int count) = 0;
    // The page's picture, named as the records show it (the file, "#" and the page's number);
    // true when it holds an order code. A PDF page without one is rendered again, finer.
    virtual bool ReadPage(const std::string& source, const QImage& image) = 0;
    // The page is read: ordersFound as its last picture's ReadPage said.
    virtual void PageDone(const std::string& source, bool ordersFound) = 0;
    // A file or page that was not read, and why: unreadable, or skipped for the time its file took.
    virtual void NotRead(const std::string& message) = 0;
};

// Reads the pages of the file, a PDF file or an image, one by one while the file's time budget
// (TFileTimeBudget, on the base given) lasts; the pages past it are named in one line.
void ReadFilePages(const std::string& file, std::chrono::milliseconds timeBase, TPageReader& reader);
