#pragma once

#include <QImage>

#include <memory>
#include <string>

namespace poppler {
class document;
}

// A PDF file whose pages are rendered one at a time as 8-bit grey images, so that memory
// does not grow with the number of pages.
class TPdfPages {
public:
    // Opens the file; Error() tells why it cannot be read (damaged, encrypted, not a PDF).
    explicit TPdfPages(const std::string& path);
    ~TPdfPages();

    const std::string& Error() const { return Failure; }
    int Count() const;

    // The page (from 0) at the resolution, or at a lower one for a page so large that it
    // would pass maxPixels; a null image when the page cannot be rendered.
    QImage Render(int page, double dotsPerInch, long long maxPixels) const;

private:
    std::unique_ptr<poppler::document> Document;
    std::string Failure;
};
