#include "InputFiles.h"

#include "AsciiCharacters.h"
#include "PathText.h"
#include "RegularFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr std::array<std::string_view, 6> ScanEndings = {".pdf", ".png", ".jpg", ".jpeg", ".tif", ".tiff"};

bool IsScan(const std::filesystem::path& path)
{
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::find(ScanEndings.begin(), ScanEndings.end(), ending) != ScanEndings.end();
}

} // namespace

TInputFiles ListInputFiles(const std::vector<std::string>& names)
{
    TInputFiles input;
    for (const std::string& name : names) {
        std::error_code error;
        if (!std::filesystem::is_directory(name, error)) {
            const std::string problem = RegularFileProblem(name);
            if (problem.empty())
                input.Files.push_back(name);
            else
                input.Errors.push_back(ReadablePath(name) + ": " + problem);
            continue;
        }
        std::vector<std::string> scans;
        std::vector<std::string> refused;
        std::filesystem::directory_iterator entries(name, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            const std::string path = entries->path().string();
            std::error_code kindError;
            if (!IsScan(entries->path()) || entries->is_directory(kindError))
                continue;
            const std::string problem = RegularFileProblem(path);
            if (problem.empty())
                scans.push_back(path);
            else
                refused.push_back(ReadablePath(path) + ": " + problem);
        }
        if (error)
            input.Errors.push_back(ReadablePath(name) + ": the folder cannot be listed: " + error.message());
        std::sort(scans.begin(), scans.end());
        std::sort(refused.begin(), refused.end());
        input.Files.insert(input.Files.end(), scans.begin(), scans.end());
        input.Errors.insert(input.Errors.end(), refused.begin(), refused.end());
    }
    return input;
}
