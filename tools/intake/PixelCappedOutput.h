#pragma once

#include <SplashOutputDev.h>

#include <string>
#include <vector>

// Renders a PDF page as 8-bit grey like any Splash output, but checks the size every image
// declares (drawn directly, as a mask, in a pattern, a form, a font or an annotation) before
// the image is decoded, and for JBIG2 the size its data declares too: one of more pixels than
// the cap is not decoded, and the rendering is abandoned at its next check. A decoder of
// JBIG2 or JPEG 2000 allocates the whole image at once, so a file of a few kilobytes could
// otherwise ask for gigabytes.
class TPixelCappedOutput : public SplashOutputDev {
public:
    explicit TPixelCappedOutput(long long maxPixels);

    // Why the page was abandoned: an image too large; empty while none was met.
    const std::string& Refusal() const { return Refused; }
    // For Page::displaySlice's abort check; data is the output.
    static bool Abandoned(void* data);

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override;
    void setSoftMaskFromImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                  bool invert, bool inlineImg, double* baseMatrix) override;
    void unsetSoftMaskFromImageMask(GfxState* state, double* baseMatrix) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                   bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                         int maskHeight, bool maskInvert, bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

private:
    // False, and the refusal noted, when an image of the size may not be decoded.
    bool Allowed(int width, int height);
    // The same for an image whose data may declare a size of its own; an inline image's data
    // cannot be read ahead.
    bool Allowed(Stream* str, int width, int height);

    const long long MostPixels;
    std::string Refused;
    // For every mask set and not yet unset, whether it was handed on to the renderer.
    std::vector<bool> MasksSet;
};
