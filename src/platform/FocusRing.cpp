#include "FocusRing.h"

#include "Contrast.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

// The control the customer sees as focused: a part that hands its focus on, such as the text
// field inside a spin box, stands for the whole.
QWidget* ShownControl(QWidget* focused)
{
    QWidget* control = focused;
    while (control->parentWidget() != nullptr && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    return control;
}

// The colour the customer sees behind a control: that of the nearest container that paints
// its background.
QColor BackgroundBehind(const QWidget* widget)
{
    const QWidget* painter = widget;
    while (!painter->isWindow() && !painter->autoFillBackground())
        painter = painter->parentWidget();
    return painter->palette().color(painter->backgroundRole());
}

} // namespace

TFocusRing::TFocusRing(QWidget* window) : QWidget(window), Window(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void TFocusRing::Follow(QWidget* focused)
{
    if (Ringed)
        Ringed->removeEventFilter(this);
    Ringed = focused != nullptr && focused != Window && focused->window() == Window ? ShownControl(focused)
                                                                                    : nullptr;
    if (!Ringed) {
        hide();
        return;
    }
    Ringed->installEventFilter(this);
    setParent(Ringed->parentWidget());
    Place();
}

void TFocusRing::Place()
{
    setGeometry(Ringed->geometry().adjusted(-Thickness, -Thickness, Thickness, Thickness));
    setVisible(Ringed->isVisible());
    raise();
    update();
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ringed) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QColor TFocusRing::Colour() const
{
    const QColor background = BackgroundBehind(this);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
}

void TFocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = Colour();
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, Thickness, colour);
    painter.fillRect(0, h - Thickness, w, Thickness, colour);
    painter.fillRect(0, Thickness, Thickness, h - 2 * Thickness, colour);
    painter.fillRect(w - Thickness, Thickness, Thickness, h - 2 * Thickness, colour);
}
