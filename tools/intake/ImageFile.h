#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <string>

// A scanned page (PNG, JPEG, TIFF or any other format Qt reads) as an 8-bit grey image. An
// image with more than maxPixels is refused by its size before its pixels are read.
struct TImageReading {
    QImage Image;
    // Why the file gave no image; empty when it did.
    std::string Error;
};

// An image file of one page or, as a multi-page TIFF file, of several, read one at a time.
class TImagePages {
public:
    // Opens the file by its bytes; Error() tells why it holds no image that can be read.
    TImagePages(const std::string& path, long long maxPixels);

    const std::string& Error() const { return Failure; }
    int Count() const { return Pages; }

    // The page (from 0); pages are read in order.
    TImageReading Read(int page);

private:
    QFile File;
    QImageReader Reader;
    const long long MostPixels;
    std::string Failure;
    int Pages = 0;
};
