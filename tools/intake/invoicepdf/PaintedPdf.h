#pragma once

#include "HybridInvoicePdf.h"

#include <QByteArray>

// The pages as Qt's PDF writer paints them in its PDF/A-1b form: every font embedded, an sRGB
// output intent with its ICC profile, no transparency. Empty when the painter could not start.
QByteArray PaintedPdfA1b(const TInvoicePainting& paint, const QString& title);
