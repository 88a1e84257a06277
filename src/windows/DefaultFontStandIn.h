#pragma once

#include <QFont>
#include <QString>

// While it lives, a font made without a font of its own (QFont()) tries the given family
// first; it is otherwise the application font, which comes back unchanged when it ends.
// Widgets are not told. A widget that takes its font from its parent or from a font of its
// own gets the very font it gets without the stand-in, down to which attributes it holds as
// its own: only the order of the families differs from the application font, so every
// attribute compares with the stand-in as with the application font. Where the application
// font names no family or the given one already, nothing stands in.
class TDefaultFontStandIn {
public:
    explicit TDefaultFontStandIn(const QString& family);
    ~TDefaultFontStandIn();

    TDefaultFontStandIn(const TDefaultFontStandIn&) = delete;
    TDefaultFontStandIn& operator=(const TDefaultFontStandIn&) = delete;

private:
    const QFont m_applicationFont;
    bool m_standing = false;
};
