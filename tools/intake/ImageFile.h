#pragma once

#include <QImage>

#include <string>

// A scanned page (PNG, JPEG, TIFF or any other format Qt reads) as an 8-bit grey image. An
// image with more than maxPixels is refused by its size before its pixels are read.
struct TImageReading {
    QImage Image;
    // Why the file gave no image; empty when it did.
    std::string Error;
};

TImageReading ReadImageFile(const std::string& path, long long maxPixels);
