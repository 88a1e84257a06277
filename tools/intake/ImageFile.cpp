#include "ImageFile.h"

#include <QFile>
#include <QImageReader>

namespace {

// Qt decodes into 32 bits a pixel before the image turns grey.
constexpr long long DecodedBytesPerPixel = 4;
constexpr long long BytesPerMegabyte = 1024 * 1024;

} // namespace

TImageReading ReadImageFile(const std::string& path, long long maxPixels)
{
    QImageReader reader(QFile::decodeName(path.c_str()));
    reader.setAllocationLimit(static_cast<int>(maxPixels * DecodedBytesPerPixel / BytesPerMegabyte + 1));
    if (!reader.canRead())
        return {{}, "is neither a PDF file nor an image that can be read"};
    const QSize size = reader.size();
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > maxPixels)
        return {{},
                "is an image of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                    " pixels, more than the " + std::to_string(maxPixels / 1000000) +
                    " million a page may have"};
    QImage image;
    if (!reader.read(&image))
        return {{}, "is an image that cannot be read: " + reader.errorString().toStdString()};
    return {image.convertToFormat(QImage::Format_Grayscale8), {}};
}
