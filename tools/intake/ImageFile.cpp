#include "ImageFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Qt decodes into 32 bits a pixel before the image turns grey.
constexpr long long DecodedBytesPerPixel = 4;
constexpr long long BytesPerMegabyte = 1024 * 1024;

} // namespace

TImagePages::TImagePages(const std::string& path, long long maxPixels) : MostPixels(maxPixels)
{
    // Opened by the path's bytes: a name that is no text in the locale's encoding still opens.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Failure = std::string("cannot be read: ") + std::strerror(errno);
        return;
    }
    if (!File.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        Failure = "cannot be read: " + File.errorString().toStdString();
        return;
    }
    Reader.setDevice(&File);
    Reader.setAllocationLimit(static_cast<int>(maxPixels * DecodedBytesPerPixel / BytesPerMegabyte + 1));
    if (!Reader.canRead()) {
        Failure = "is neither a PDF file nor an image that can be read";
        return;
    }
    // The frames of an animation are no pages; the directories of a TIFF file are.
    Pages = Reader.supportsAnimation() ? 1 : std::max(Reader.imageCount(), 1);
}

TImageReading TImagePages::Read(int page)
{
    if (page != Reader.currentImageNumber() && page > 0 && !Reader.jumpToImage(page))
        return {{}, "the page cannot be found in the file"};
    const QSize size = Reader.size();
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > MostPixels)
        return {{},
                "is an image of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                    " pixels, more than the " + std::to_string(MostPixels / 1000000) +
                    " million a page may have"};
    QImage image;
    if (!Reader.read(&image))
        return {{}, "is an image that cannot be read: " + Reader.errorString().toStdString()};
    return {image.convertToFormat(QImage::Format_Grayscale8), {}};
}
