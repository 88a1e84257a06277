/*
 * Draws a page through Splash but refuses an image with too many pixels before it is decoded. The
 * image callbacks ask Allowed first and hand the image to SplashOutputDev only when it agrees. The
 * first refusal leaves its reason in Refused; from then on Allowed turns down every further image
 * and Abandoned returns true, so that a renderer asking it can stop.
 */
#include "PixelCappedOutput.h"

#include "Jbig2Extent.h"

#include <Stream.h>

#include <algorithm>

namespace {

// Not const, because Splash takes the paper colour through a pointer to non-const.
SplashColor White = {255, 255, 255, 255};
// Enough of an image's data to hold the segment headers that size its decoding.
constexpr int HeadBytes = 64 * 1024;

// The most pixels an image's own data makes its decoder allocate where the decoder believes
// the data rather than the image's size (JBIG2); 0 for other images.
long long PixelsDeclaredByData(Stream* str)
{
    // The JBIG2 stream is the decoder; the stream beneath it gives the data still encoded, which
    // is what the header walk needs.
    if (str == nullptr || str->getKind() != strJBIG2 || str->getNextStream() == nullptr)
        return 0;
    // Read from its start; the decoder starts it again when it decodes.
    Stream* const data = str->getNextStream();
    data->reset();
    std::string head(HeadBytes, '\0');
    const int read = data->doGetChars(HeadBytes, reinterpret_cast<unsigned char*>(head.data()));
    // Cut to what was read, so that the zeros filled in beforehand are not walked as segments. A
    // negative count would otherwise turn into a huge size.
    head.resize(static_cast<std::size_t>(std::max(read, 0)));
    return Jbig2MostPixels(head);
}

} // namespace

// Mono8 keeps one byte a pixel, and the 4 pads each row to a multiple of four bytes.
TPixelCappedOutput::TPixelCappedOutput(long long maxPixels)
    : SplashOutputDev(splashModeMono8, 4, false, White), MostPixels(maxPixels)
{
}

bool TPixelCappedOutput::Abandoned(void* data)
{
    // Refused serves as the flag as well as the message. The cast is unchecked, so data must point
    // to a TPixelCappedOutput.
    return !static_cast<const TPixelCappedOutput*>(data)->Refused.empty();
}

bool TPixelCappedOutput::Allowed(Stream* str, int width, int height)
{
    // The stated size is tested first, as it costs nothing; the data is read only when that
    // passes.
    if (!Allowed(width, height))
        return false;
    const long long declared = PixelsDeclaredByData(str);
    // With a cap of 50,000,000, an image stated as 100 x 100 passes the first test, but is refused
    // here when its data declares 60,000 x 60,000, or 3,600,000,000 pixels. Images other than
    // JBIG2 declare 0 and pass.
    if (declared <= MostPixels)
        return true;
    Refused = "the page holds an image whose data declares " + std::to_string(declared) +
              " pixels, more than the " + std::to_string(MostPixels / 1000000) + " million a page may have";
    return false;
}

bool TPixelCappedOutput::Allowed(int width, int height)
{
    // Widened before the multiplication, since 60,000 x 60,000 already overflows a 32-bit int. An
    // image within the cap is still turned down once another was refused.
    if (static_cast<long long>(width) * height <= MostPixels)
        return Refused.empty();
    // Only the first reason is kept; later images do not overwrite it.
    if (Refused.empty())
        Refused = "the page holds an image of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels, more than the " + std::to_string(MostPixels / 1000000) +
                  " million a page may have";
    return false;
}

void TPixelCappedOutput::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       bool invert, bool interpolate, bool inlineImg)
{
    // An inline image's data lies within the page's content stream, so it is judged by its size
    // alone and not read ahead.
    if (inlineImg ? Allowed(width, height) : Allowed(str, width, height))
        SplashOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void TPixelCappedOutput::setSoftMaskFromImageMask(GfxState* state, Object* ref, Stream* str, int width,
                                                  int height, bool invert, bool inlineImg, double* baseMatrix)
{
    const bool allowed = inlineImg ? Allowed(width, height) : Allowed(str, width, height);
    // Recorded for refused masks too, so that each later unset finds the entry of its own set.
    MasksSet.push_back(allowed);
    if (allowed)
        SplashOutputDev::setSoftMaskFromImageMask(state, ref, str, width, height, invert, inlineImg,
                                                  baseMatrix);
}

void TPixelCappedOutput::unsetSoftMaskFromImageMask(GfxState* state, double* baseMatrix)
{
    // The base class may undo only a mask it was given. With an allowed mask and a refused one
    // inside it the stack is true, false: the first unset is dropped and the second passed on. An
    // unset without a recorded set is passed on as well.
    const bool wasSet = MasksSet.empty() || MasksSet.back();
    if (!MasksSet.empty())
        MasksSet.pop_back();
    if (wasSet)
        SplashOutputDev::unsetSoftMaskFromImageMask(state, baseMatrix);
}

void TPixelCappedOutput::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                                   bool inlineImg)
{
    if (inlineImg ? Allowed(width, height) : Allowed(str, width, height))
        SplashOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors,
                                   inlineImg);
}

void TPixelCappedOutput::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                         int maskWidth, int maskHeight, bool maskInvert, bool maskInterpolate)
{
    // The mask has a size and data of its own: an image of 100 x 100 may bring a mask of 20,000 x
    // 20,000, which is 400,000,000 pixels. When the image is refused, the mask's data is not read.
    if (Allowed(str, width, height) && Allowed(maskStr, maskWidth, maskHeight))
        SplashOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr,
                                         maskWidth, maskHeight, maskInvert, maskInterpolate);
}

void TPixelCappedOutput::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                             int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                             bool maskInterpolate)
{
    // A soft mask is decoded as an image in its own right, so both streams must pass here too.
    if (Allowed(str, width, height) && Allowed(maskStr, maskWidth, maskHeight))
        SplashOutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr,
                                             maskWidth, maskHeight, maskColorMap, maskInterpolate);
}
