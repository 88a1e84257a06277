#include "PdfPages.h"

#include "ForkedWorker.h"
#include "PixelCappedOutput.h"

#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <goo/GooString.h>
#include <splash/SplashBitmap.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr double PointsPerInch = 72;
// Even a page without content takes a page object and a reference to it; a page tree that
// claims more pages than the file has room for, so counted, is damaged or built to keep the
// reader busy.
constexpr std::uintmax_t LeastBytesPerPage = 16;
// A page's rendering may take this much memory besides the document's: a page of the most
// pixels and the decoded images it is drawn from, with room to spare.
constexpr std::size_t RenderingMemoryBytes = std::size_t{2} << 30;

constexpr char Rendered = 'R';
constexpr char Refused = 'X';

// Poppler writes its complaints about damaged files to standard error by default; the tool
// gives one line of its own instead.
void Quiet(ErrorCategory, Goffset, const char*)
{
}

void SetUpPoppler()
{
    static const bool done = [] {
        globalParams = std::make_unique<GlobalParams>();
        setErrorCallback(Quiet);
        return true;
    }();
    static_cast<void>(done);
}

struct TRenderRequest {
    std::int32_t Page = 0;
    double DotsPerInch = 0;
    long long MaxPixels = 0;
};

struct TImageHeader {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BytesPerRow = 0;
};

// Runs in the rendering child: the page's grey pixels after a mark and a header, the reason
// after another mark when an image on it is too large, or nothing when it cannot be rendered.
std::string RenderedBytes(PDFDoc& document, int page, double dotsPerInch, long long maxPixels)
{
    Page* const pdfPage = document.getPage(page + 1);
    if (pdfPage == nullptr)
        return {};
    const double points = pdfPage->getCropWidth() * pdfPage->getCropHeight();
    if (!std::isfinite(points) || points <= 0)
        return {};
    const double pixelsPerPoint =
        std::min(dotsPerInch / PointsPerInch, std::sqrt(static_cast<double>(maxPixels) / points));
    const double resolution = pixelsPerPoint * PointsPerInch;
    // Without anti-aliasing: a QR code's modules keep their sharp edges.
    TPixelCappedOutput output(maxPixels);
    output.setFontAntialias(false);
    output.setVectorAntialias(false);
    output.setFreeTypeHinting(false, false);
    output.startDoc(&document);
    document.displayPageSlice(&output, page + 1, resolution, resolution, 0, false, true, false, -1, -1, -1,
                              -1, TPixelCappedOutput::Abandoned, &output);
    if (!output.Refusal().empty())
        return Refused + output.Refusal();
    const SplashBitmap* const bitmap = output.getBitmap();
    if (bitmap == nullptr || bitmap->getDataPtr() == nullptr)
        return {};
    const TImageHeader header{bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize()};
    std::string bytes(1, Rendered);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(bitmap->getDataPtr()),
                 static_cast<std::size_t>(header.BytesPerRow) * static_cast<std::size_t>(header.Height));
    return bytes;
}

// Runs in the rendering child: a request is a TRenderRequest and the file's path. The child
// keeps the last file open, as a file's pages are asked for in turn.
std::string RenderRequested(const std::string& request)
{
    static std::string openPath;
    static std::unique_ptr<PDFDoc> document;
    TRenderRequest asked;
    if (request.size() < sizeof asked)
        return {};
    std::memcpy(&asked, request.data(), sizeof asked);
    const std::string path = request.substr(sizeof asked);
    if (!document || path != openPath) {
        document = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
        openPath = path;
    }
    if (!document->isOk())
        return {};
    return RenderedBytes(*document, asked.Page, asked.DotsPerInch, asked.MaxPixels);
}

// Forked at the first page rendered, and again after a page failed.
TForkedWorker& Renderer()
{
    static TForkedWorker renderer(RenderRequested, RenderingMemoryBytes);
    return renderer;
}

QImage ImageFromBytes(const std::string& bytes)
{
    TImageHeader header;
    if (bytes.size() < 1 + sizeof header)
        return {};
    std::memcpy(&header, bytes.data() + 1, sizeof header);
    const std::size_t pixels = bytes.size() - 1 - sizeof header;
    if (header.Width <= 0 || header.Height <= 0 || header.BytesPerRow < header.Width ||
        pixels != static_cast<std::size_t>(header.BytesPerRow) * static_cast<std::size_t>(header.Height))
        return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.data() + 1 + sizeof header), header.Width,
                  header.Height, header.BytesPerRow, QImage::Format_Grayscale8)
        .copy();
}

} // namespace

TPdfPages::TPdfPages(const std::string& path) : Path(path)
{
    SetUpPoppler();
    Document = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
    if (!Document->isOk()) {
        Failure = Document->getErrorCode() == errEncrypted
                      ? "is an encrypted PDF file that needs a password"
                      : "is not a PDF file that can be read (damaged or of another kind)";
        return;
    }
    const int pages = Document->getNumPages();
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    if (pages <= 0) {
        Failure = "is a damaged PDF file: its pages cannot be counted";
    } else if (!error && static_cast<std::uintmax_t>(pages) > fileBytes / LeastBytesPerPage) {
        Failure = "is a damaged PDF file: its page tree claims " + std::to_string(pages) + " pages in " +
                  std::to_string(fileBytes) + " bytes";
    } else {
        for (int page = 1; page <= pages && Failure.empty(); ++page)
            if (Document->getPage(page) == nullptr)
                Failure = "is a damaged PDF file: page " + std::to_string(page) + " of " +
                          std::to_string(pages) + " cannot be found in its page tree";
    }
}

TPdfPages::~TPdfPages() = default;

int TPdfPages::Count() const
{
    return Failure.empty() ? Document->getNumPages() : 0;
}

TPageRendering TPdfPages::Render(int page, double dotsPerInch, long long maxPixels,
                                 std::chrono::steady_clock::time_point deadline) const
{
    const TRenderRequest asked{page, dotsPerInch, maxPixels};
    const TWorkerAnswer result =
        Renderer().Ask(std::string(reinterpret_cast<const char*>(&asked), sizeof asked) + Path, deadline);
    switch (result.Outcome) {
    case TWorkerAnswer::TOutcome::TimedOut:
        return {{}, "the page takes too long to render; skipped"};
    case TWorkerAnswer::TOutcome::Failed:
        return {{}, "the page cannot be rendered (damaged, or it needs too much memory)"};
    case TWorkerAnswer::TOutcome::Done:
        break;
    }
    if (!result.Bytes.empty() && result.Bytes.front() == Refused)
        return {{}, result.Bytes.substr(1) + "; skipped"};
    QImage image = ImageFromBytes(result.Bytes);
    if (image.isNull() || result.Bytes.front() != Rendered)
        return {{}, "the page cannot be rendered"};
    return {std::move(image), {}};
}
