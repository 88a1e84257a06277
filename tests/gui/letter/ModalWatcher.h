#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>

// Acts on a modal window of one kind from inside its own modal loop, once for every window
// that shows while the watcher lives: the way a customer answers a window the program waits on.
// A window the action leaves open is closed all the same, so that a failing test never hangs.
template <typename Window>
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(Window&)> action) : Action(std::move(action))
    {
        QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
        Timer.start(10);
    }

    // How many windows were shown, and how many the action did not close.
    int Shown() const { return ShownCount; }
    int LeftOpen() const { return LeftOpenCount; }

private:
    void Poll()
    {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible() || window->property(HandledProperty).toBool())
            return;
        window->setProperty(HandledProperty, true);
        ++ShownCount;
        Action(*window);
        if (window->isVisible()) {
            ++LeftOpenCount;
            static_cast<QDialog*>(window)->done(QDialog::Rejected);
        }
    }

    static constexpr const char* HandledProperty = "modalWatcherHandled";
    std::function<void(Window&)> Action;
    QTimer Timer;
    int ShownCount = 0;
    int LeftOpenCount = 0;
};

// The text of the message box the action opens, answered with OK; empty when none opens.
inline QString MessageShownBy(const std::function<void()>& action)
{
    QString shown;
    ModalWatcher<QMessageBox> boxes([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    action();
    return shown;
}
