#include "PixelCappedOutput.h"

namespace {

SplashColor White = {255, 255, 255, 255};

} // namespace

TPixelCappedOutput::TPixelCappedOutput(long long maxPixels)
    : SplashOutputDev(splashModeMono8, 4, false, White), MostPixels(maxPixels)
{
}

bool TPixelCappedOutput::Abandoned(void* data)
{
    return !static_cast<const TPixelCappedOutput*>(data)->Refused.empty();
}

bool TPixelCappedOutput::Allowed(int width, int height)
{
    if (static_cast<long long>(width) * height <= MostPixels)
        return Refused.empty();
    if (Refused.empty())
        Refused = "the page holds an image of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels, more than the " + std::to_string(MostPixels / 1000000) +
                  " million a page may have";
    return false;
}

void TPixelCappedOutput::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                       bool invert, bool interpolate, bool inlineImg)
{
    if (Allowed(width, height))
        SplashOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void TPixelCappedOutput::setSoftMaskFromImageMask(GfxState* state, Object* ref, Stream* str, int width,
                                                  int height, bool invert, bool inlineImg, double* baseMatrix)
{
    const bool allowed = Allowed(width, height);
    MasksSet.push_back(allowed);
    if (allowed)
        SplashOutputDev::setSoftMaskFromImageMask(state, ref, str, width, height, invert, inlineImg,
                                                  baseMatrix);
}

void TPixelCappedOutput::unsetSoftMaskFromImageMask(GfxState* state, double* baseMatrix)
{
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
    if (Allowed(width, height))
        SplashOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors,
                                   inlineImg);
}

void TPixelCappedOutput::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                         int maskWidth, int maskHeight, bool maskInvert, bool maskInterpolate)
{
    if (Allowed(width, height) && Allowed(maskWidth, maskHeight))
        SplashOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr,
                                         maskWidth, maskHeight, maskInvert, maskInterpolate);
}

void TPixelCappedOutput::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                             int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                             bool maskInterpolate)
{
    if (Allowed(width, height) && Allowed(maskWidth, maskHeight))
        SplashOutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr,
                                             maskWidth, maskHeight, maskColorMap, maskInterpolate);
}
