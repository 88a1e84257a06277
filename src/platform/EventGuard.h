#pragma once

#include "MessageBoxes.h"

#include <exception>
#include <utility>

class QWidget;

// Every handler bound to a control runs inside this guard: an exception never crosses Qt's
// event loop; its message is shown in the error box and the window stays open.
template <typename Handler>
void RunGuarded(QWidget* parent, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(parent, error.what());
    } catch (...) {
        ShowErrorBox(parent, "Unknown error");
    }
}
