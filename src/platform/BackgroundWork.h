#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// Runs the work on a thread of its own while this thread's event loop keeps going (windows
// repaint, timers fire, the end of the program is noticed; the customer's clicks and keys wait),
// and returns once the work has ended. The work must end by itself in bounded time.
void RunOffTheWindowThread(const std::function<void()>& work);

// The same for work with a result; an exception the work raises is raised here.
template <typename Work>
auto RunInBackground(Work work) -> decltype(work())
{
    using Result = decltype(work());
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        RunOffTheWindowThread([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<Result> result;
        RunOffTheWindowThread([&] {
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}
