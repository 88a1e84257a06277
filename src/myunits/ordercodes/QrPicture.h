#pragma once

#include <string>
#include <string_view>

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

// The bytes as a code at error correction level M, in the smallest version that holds
// them, drawn black on white with its quiet zone, as PNG data. Raises Exception when the
// bytes need a version above largestVersion.
std::string QrPng(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion);

// PNG data as a rich-text picture group of the given size on paper.
std::string RtfPngPicture(const std::string& png, int widthPixels, int heightPixels, int widthTwips,
                          int heightTwips);

// The bytes' code as a rich-text picture group whose modules are QrTwipsPerModule wide.
std::string QrRtfPicture(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion);
