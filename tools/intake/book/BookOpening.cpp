#include "BookOpening.h"

#include "BookFile.h"
#include "CalendarDay.h"
#include "ProductSettings.h"
#include "RegularFile.h"
#include "ProductSettings.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>

const char* const NoDefaultBookPath =
    "neither XDG_DATA_HOME nor HOME names a folder for the order book; choose one with --book FILE";

std::string BookPathOrDefault(const std::string& chosenPath)
{
    return chosenPath.empty() ? DefaultBookPath() : chosenPath;
}

std::unique_ptr<TOrderBook> OpenBook(const std::string& chosenPath, TBookUse use, std::string& error)
{
    const std::string path = BookPathOrDefault(chosenPath);
    if (path.empty()) {
        error = NoDefaultBookPath;
        return nullptr;
    }
    struct stat status {};
    const bool missing = ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
    if (missing && use == TBookUse::Read) {
        error = "no order book at " + path + "; add or pay makes one";
        return nullptr;
    }
    // SQLite would open a pipe or a device as well and fail on it without naming it.
    if (!missing)
        if (const std::string problem = RegularFileProblem(path); !problem.empty()) {
            error = path + ": " + problem;
            return nullptr;
        }
    // list reads a book its user may only read, and makes nothing.
    if (use == TBookUse::Change)
        error = PrepareBookFile(path);
    if (!error.empty())
        return nullptr;
    try {
        return std::make_unique<TOrderBook>(path, use);
    } catch (const TSqliteError& failure) {
        error = failure.what();
        return nullptr;
    }
}

std::string Today()
{
    // A day of the vendor's choosing, for a test or for doing a missed day's work in its place.
    const std::string variable = std::string(ProductSettings::EnvironmentPrefix) + "INTAKE_TODAY";
    if (const char* chosen = std::getenv(variable.c_str()); chosen != nullptr && DayNumber(chosen))
        return chosen;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::time_t NowOnToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string today = Today();
    // Today() gives a real day written 2024-05-21.
    local.tm_year = std::stoi(today.substr(0, 4)) - 1900;
    local.tm_mon = std::stoi(today.substr(5, 2)) - 1;
    local.tm_mday = std::stoi(today.substr(8, 2));
    local.tm_isdst = -1;
    return std::mktime(&local);
}
