#pragma once

#include "FileSystemPath.h"
#include "RandomSuffix.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh directory for the files of one test, removed with everything in it afterwards.
class TTemporaryDirectory {
public:
    TTemporaryDirectory()
    {
        // Private to the user, as the program's own temporary folders are.
        for (int attempt = 0; attempt < 100 && Path.empty(); ++attempt) {
            const std::filesystem::path made =
                std::filesystem::temp_directory_path() / ("belmoth-test-" + RandomSuffix());
            if (std::filesystem::create_directory(made)) {
                std::filesystem::permissions(made, std::filesystem::perms::owner_all);
                Path = PathBytes(made) + "/";
            }
        }
        if (Path.empty())
            throw std::runtime_error("no temporary directory");
    }
    ~TTemporaryDirectory() { std::filesystem::remove_all(NativePath(Path)); }
    TTemporaryDirectory(const TTemporaryDirectory&) = delete;
    TTemporaryDirectory& operator=(const TTemporaryDirectory&) = delete;

    // Writes the bytes as they are and returns the file's path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string path = Path + name;
        std::ofstream(NativePath(path), std::ios::binary | std::ios::trunc) << content;
        return path;
    }

    // With a trailing "/", as the program directory is handed to the engine.
    std::string Path;
};
