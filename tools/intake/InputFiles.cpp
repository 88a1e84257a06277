/*
 * Turns the names given into a flat list of files to read. A name that is no folder is taken
 * whatever its ending, while a folder gives only the scans directly inside it. The order of the
 * names is kept, a file named twice is listed twice, and a name that fails does not stop the
 * others.
 */
#include "InputFiles.h"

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
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::find(ScanEndings.begin(), ScanEndings.end(), ending) != ScanEndings.end();
}

} // namespace

TInputFiles ListInputFiles(const std::vector<std::string>& names)
{
    TInputFiles input;
    for (const std::string& name : names) {
        std::error_code error;
        if (!std::filesystem::is_directory(name, error)) {
            if (std::filesystem::exists(name, error))
                input.Files.push_back(name);
            else
                input.Errors.push_back(name + ": no such file or folder");
            continue;
        }
        std::vector<std::string> scans;
        // With an error code the iterator reports a folder it cannot open instead of throwing.
        std::filesystem::directory_iterator entries(name, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
            if (entries->is_regular_file(error) && IsScan(entries->path()))
                scans.push_back(entries->path().string());
        if (error)
            input.Errors.push_back(name + ": the folder cannot be listed: " + error.message());
        // A folder is listed in no particular order; sorting makes runs repeatable.
        std::sort(scans.begin(), scans.end());
        input.Files.insert(input.Files.end(), scans.begin(), scans.end());
    }
    return input;
}
