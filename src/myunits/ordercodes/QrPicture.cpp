/*
 * Turns bytes into a QR symbol and the symbol into a PNG or a rich-text picture group. Encode has
 * libqrencode build the code through function pointers that are looked up at run time, and the
 * symbol keeps just one dark or light flag per module, so the library's own object is freed once
 * the constructor ends. Draw paints those flags into a one-bit image, quiet zone included, and
 * both output forms start from that image. Failures on the way surface as Exception.
 */
#include "QrPicture.h"

#include "Exceptions.h"
#include "SharedLibrary.h"

#include <QBuffer>
#include <QImage>

#include <qrencode.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Even, because each byte takes two digits: 128 digits are 64 bytes of PNG data to a line.
constexpr std::size_t HexDigitsPerLine = 128;

// The QR library is loaded when the first code is made: only a postal letter needs one, and the
// wizard starts sooner and smaller without it. The header gives the functions' types only.
class TQrLibrary {
public:
    static const TQrLibrary& Instance()
    {
        // Built on the first call and kept for the rest of the process. Should loading throw, the
        // object does not count as built and the next call tries again.
        static const TQrLibrary library;
        return library;
    }

    decltype(&QRinput_new2) NewInput = nullptr;
    decltype(&QRinput_free) FreeInput = nullptr;
    decltype(&QRinput_appendECIheader) AppendEciHeader = nullptr;
    decltype(&QRinput_append) Append = nullptr;
    decltype(&QRcode_encodeInput) EncodeInput = nullptr;
    decltype(&QRcode_free) FreeCode = nullptr;

private:
    TQrLibrary() : m_library(QrEncodeLibraryName)
    {
        Load(NewInput, "QRinput_new2");
        Load(FreeInput, "QRinput_free");
        Load(AppendEciHeader, "QRinput_appendECIheader");
        Load(Append, "QRinput_append");
        Load(EncodeInput, "QRcode_encodeInput");
        Load(FreeCode, "QRcode_free");
    }

    template <class TFunction>
    void Load(TFunction& function, const char* name)
    {
        function = m_library.Function<TFunction>(name);
    }

    // Declared after the pointers, so it is opened once they are null and before the constructor's
    // body fills them. It stays a member because the pointers lead into the loaded library.
    TSharedLibrary m_library;
};

struct QrCodeDeleter {
    // The code was allocated inside the library, so the library's own function has to release it.
    void operator()(QRcode* code) const { TQrLibrary::Instance().FreeCode(code); }
};
using QrCodePointer = std::unique_ptr<QRcode, QrCodeDeleter>;

struct QrInputDeleter {
    void operator()(QRinput* input) const { TQrLibrary::Instance().FreeInput(input); }
};

constexpr unsigned int Utf8Designator = 26;

QrCodePointer Encode(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion)
{
    const TQrLibrary& library = TQrLibrary::Instance();
    // Version 0 leaves the choice to the library, which takes the smallest version that holds the
    // data.
    const std::unique_ptr<QRinput, QrInputDeleter> input(library.NewInput(0, QR_ECLEVEL_M));
    // The designator has to go in before the data, since it applies to the bytes that follow it.
    if (!input || (characterSet == TQrCharacterSet::Utf8Designator &&
                   library.AppendEciHeader(input.get(), Utf8Designator) != 0))
        throw Exception("The QR code could not be made.");
    QrCodePointer code;
    if (library.Append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.data())) == 0)
        code.reset(library.EncodeInput(input.get()));
    // As the library may choose any version up to 40, the limit can be checked only afterwards.
    // Bytes that could not be appended or encoded leave code null and end in the same exception.
    if (!code || code->version > largestVersion)
        throw Exception("The text is too long for a QR code of version " + std::to_string(largestVersion) +
                        ".");
    return code;
}

std::string PngData(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Exception("The QR code could not be drawn.");
    return png.toStdString();
}

} // namespace

TQrSymbol::TQrSymbol(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion)
{
    const QrCodePointer code = Encode(bytes, characterSet, largestVersion);
    Width = code->width;
    const std::size_t modules = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Width);
    Dark.resize(modules);
    // Only the lowest bit of a module's byte tells its colour; the higher bits say which part of
    // the symbol it belongs to.
    for (std::size_t i = 0; i < modules; ++i)
        Dark[i] = (code->data[i] & 1) != 0;
}

int TQrSymbol::Modules() const
{
    // The quiet zone counts on both sides: version 25 is 117 modules wide, so this gives 125.
    return Width + 2 * QrQuietZoneModules;
}

// The code at the top of its picture, which is at least heightModules tall: blank paper below
// it lets a shorter code stand beside a taller one with both tops in line.
QImage TQrSymbol::Draw(int heightModules) const
{
    const int side = Modules() * QrPixelsPerModule;
    QImage image(side, std::max(Modules(), heightModules) * QrPixelsPerModule, QImage::Format_Mono);
    // Index 0 is white and 1 is black, so filling with 0 gives blank paper and the loop below
    // needs to set bits for dark modules only.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    // Each row of modules is drawn once, bit by bit from the left, and copied below itself.
    for (int y = 0; y < Width; ++y) {
        const int top = (y + QrQuietZoneModules) * QrPixelsPerModule;
        uchar* const row = image.scanLine(top);
        for (int x = 0; x < Width; ++x) {
            if (!Dark[static_cast<std::size_t>(y * Width + x)])
                continue;
            // The highest bit of a byte is its leftmost pixel. Module x = 0 starts at pixel 8, so
            // it sets the bits 0x80 and 0x40 of byte 1.
            const int left = (x + QrQuietZoneModules) * QrPixelsPerModule;
            for (int pixel = left; pixel < left + QrPixelsPerModule; ++pixel)
                row[pixel / 8] |= static_cast<uchar>(0x80 >> (pixel % 8));
        }
        for (int copy = 1; copy < QrPixelsPerModule; ++copy)
            std::memcpy(image.scanLine(top + copy), row, static_cast<std::size_t>(image.bytesPerLine()));
    }
    // Readers that ignore the picture's size on paper still print it at the same size.
    const int dotsPerMetre = static_cast<int>(QrPixelsPerModule * 56692.9 / QrTwipsPerModule + 0.5);
    // 56692.9 twips make a metre, so 2 pixels per 30 twips come to 3780 dots per metre, which is
    // 96 dots per inch.
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

std::string TQrSymbol::Png() const
{
    return PngData(Draw(0));
}

std::string TQrSymbol::RtfPicture(int heightModules) const
{
    const QImage image = Draw(heightModules);
    // Both sides are whole multiples of QrPixelsPerModule, so the division is exact: 250 pixels
    // are 125 modules and 3750 twips.
    return RtfPngPicture(PngData(image), image.width(), image.height(),
                         image.width() / QrPixelsPerModule * QrTwipsPerModule,
                         image.height() / QrPixelsPerModule * QrTwipsPerModule);
}

std::string QrPng(std::string_view bytes, TQrCharacterSet characterSet, int largestVersion)
{
    return TQrSymbol(bytes, characterSet, largestVersion).Png();
}

std::string RtfPngPicture(const std::string& png, int widthPixels, int heightPixels, int widthTwips,
                          int heightTwips)
{
    static const char digits[] = "0123456789abcdef";
    std::string rtf = "{\\pict\\pngblip\\picw" + std::to_string(widthPixels) + "\\pich" +
                      std::to_string(heightPixels) + "\\picwgoal" + std::to_string(widthTwips) +
                      "\\pichgoal" + std::to_string(heightTwips);
    // Two digits per byte, two characters per line break, and 8 to spare for the first break and
    // the closing brace.
    rtf.reserve(rtf.size() + png.size() * 2 + png.size() / (HexDigitsPerLine / 2) * 2 + 8);
    for (std::size_t i = 0; i < png.size(); ++i) {
        // True for the first byte as well: that break ends the number after \pichgoal, which would
        // otherwise swallow the first hex digits.
        if (i % (HexDigitsPerLine / 2) == 0)
            rtf += "\r\n";
        // Unsigned, because a negative char would index in front of the digits.
        const auto byte = static_cast<unsigned char>(png[i]);
        rtf += digits[byte >> 4];
        rtf += digits[byte & 0x0F];
    }
    return rtf + "}";
}
