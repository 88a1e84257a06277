#pragma once

class QColor;

// How far apart two colours look, by the relative luminance of the sRGB standard: 1 for the
// same colour, 21 for black on white. Three is what a marking must reach to be seen at a glance.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& first, const QColor& second);
