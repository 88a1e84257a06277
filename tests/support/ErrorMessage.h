#pragma once

#include "Exceptions.h"

#include <functional>
#include <string>

// What ErrorMessageOf gives for an action that raises nothing.
inline const std::string NoError = "no error";

// The message of the exception the action raises, so a test can compare it with the text
// the customer would see.
inline std::string ErrorMessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return NoError;
}
