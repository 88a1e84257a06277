/*
 * Opens a PDF file with Poppler and renders single pages into grey images, at a lower resolution
 * where a page would be too large. When opening fails, Failure is set and Count gives 0, so a loop
 * over the pages does not reach Render, which needs a document.
 */
#include "PdfPages.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>

namespace {

constexpr double PointsPerInch = 72;

// Poppler writes its complaints about damaged files to standard error by default; the tool
// gives one line of its own instead.
void Quiet(const std::string&, void*)
{
}

} // namespace

TPdfPages::TPdfPages(const std::string& path)
{
    poppler::set_debug_error_function(Quiet, nullptr);
    Document.reset(poppler::document::load_from_file(path));
    if (!Document)
        Failure = "is not a PDF file that can be read (damaged or of another kind)";
    else if (Document->is_locked())
        Failure = "is an encrypted PDF file that needs a password";
}

TPdfPages::~TPdfPages() = default;

int TPdfPages::Count() const
{
    return Document && Failure.empty() ? Document->pages() : 0;
}

QImage TPdfPages::Render(int page, double dotsPerInch, long long maxPixels) const
{
    const std::unique_ptr<poppler::page> pdfPage(Document->create_page(page));
    if (!pdfPage)
        return {};
    const poppler::rectf box = pdfPage->page_rect();
    const double points = box.width() * box.height();
    // The area is a divisor below, so it must be finite and above 0.
    if (!std::isfinite(points) || points <= 0)
        return {};
    // A page of 595 x 842 points has 500,990 square points. With 2,000,000 pixels allowed the root
    // is about 2.0, so 300 dots per inch (4.17 pixels a point) drop to about 144.
    const double pixelsPerPoint =
        std::min(dotsPerInch / PointsPerInch, std::sqrt(static_cast<double>(maxPixels) / points));
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    const double resolution = pixelsPerPoint * PointsPerInch;
    const poppler::image image = renderer.render_page(pdfPage.get(), resolution, resolution);
    if (!image.is_valid() || image.format() != poppler::image::format_gray8)
        return {};
    // This QImage only borrows the pixels of image, which is gone on return; copy() gives the
    // result its own.
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_Grayscale8)
        .copy();
}
