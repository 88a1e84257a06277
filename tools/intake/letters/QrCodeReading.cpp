/*
 * Runs ZXing over a grey image held by the caller and returns what each valid QR code carries.
 */
#include "QrCodeReading.h"

#define ZX_USE_UTF8
#include <ReadBarcode.h>

std::vector<std::string> ReadQrCodes(const std::uint8_t* pixels, int width, int height, int bytesPerLine)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Results results = ZXing::ReadBarcodes(
        ZXing::ImageView(pixels, width, height, ZXing::ImageFormat::Lum, bytesPerLine), hints);
    std::vector<std::string> codes;
    // The bytes are copied without decoding their text, so a string may hold zero bytes.
    for (const ZXing::Result& result : results)
        if (result.isValid())
            codes.emplace_back(result.bytes().begin(), result.bytes().end());
    return codes;
}
