#include "TemplateFile.h"

#include "LineFile.h"
#include "RegularFile.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t MostTemplateBytes = 64 * 1024;

} // namespace

std::string LoadTemplateFile(const std::string& path, std::string& problem)
{
    problem = RegularFileProblem(path);
    if (!problem.empty())
        return "";
    try {
        return LoadRegularFileBytes(path, MostTemplateBytes);
    } catch (const EFileRefused& refused) {
        problem = refused.Reason == EFileRefused::TReason::TooLarge
                      ? "is longer than " + std::to_string(MostTemplateBytes / 1024) + " KiB"
                      : "is not a regular file";
    } catch (const Exception&) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    }
    return "";
}
