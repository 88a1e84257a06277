#pragma once

#include <string>
#include <string_view>
#include <vector>

class QImage;

// A QR code as a picture in a rich-text letter, printed large enough for a phone to read.

// Each module is 30 twips (0.53 mm) on paper, and two pixels of the picture: at the
// screen's 96 dots per inch the preview shows the picture pixel for pixel.
constexpr int QrTwipsPerModule = 30;
constexpr int QrPixelsPerModule = 2;
constexpr int QrQuietZoneModules = 4;

// How a reader learns the bytes' character set: from the text itself, as a credit-transfer
// code says it in a field and its readers expect nothing else, or from the code's ECI
// designator for UTF-8 in front of the bytes.
enum class TQrCharacterSet { InText, Utf8Designator };

// The bytes as a code at error correction level M, in the smallest version that holds them.
// Raises Exception when the bytes need a version above largestVersion.
class TQrSymbol {
public:
    TQrSymbol(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion);

    // The side in modules, quiet zone included.
    int Modules() const;
    // Drawn black on white with its quiet zone, as PNG data.
    std::string Png() const;
    // Drawn as a rich-text picture group whose modules are QrTwipsPerModule wide, at the top
    // of a picture at least heightModules tall.
    std::string RtfPicture(int heightModules = 0) const;

private:
    QImage Draw(int heightModules) const;

    // The modules without the quiet zone, row by row.
    int Width = 0;
    std::vector<bool> Dark;
};

// TQrSymbol(bytes, characterSet, largestVersion).Png()
std::string QrPng(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion);

// PNG data as a rich-text picture group of the given size on paper.
std::string RtfPngPicture(const std::string& png, int widthPixels, int heightPixels, int widthTwips,
                          int heightTwips);
