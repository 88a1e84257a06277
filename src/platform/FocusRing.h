#pragma once

#include <QPointer>
#include <QWidget>

// A ring around the control of one window that has the keyboard focus, thick enough and far
// enough in colour from what lies beneath it to be seen at a glance: white on a dark
// background, black on a light one. It lies just outside the control, so that the control
// looks as it always does, follows the focus from control to control and hides while no
// control of its window has the focus. The window owns it.
class TFocusRing : public QWidget {
public:
    static constexpr int Thickness = 2;

    explicit TFocusRing(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* focused);
    void Place();
    QColor Colour() const;

    QWidget* const Window;
    QPointer<QWidget> Ringed;
};
