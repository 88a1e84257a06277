#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh directory for the files of one test, removed with everything in it afterwards.
class TTemporaryDirectory {
public:
    TTemporaryDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "belmoth-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary directory");
        Path = pattern + "/";
    }
    ~TTemporaryDirectory() { std::filesystem::remove_all(Path); }
    TTemporaryDirectory(const TTemporaryDirectory&) = delete;
    TTemporaryDirectory& operator=(const TTemporaryDirectory&) = delete;

    // Writes the bytes as they are and returns the file's path.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::string path = Path + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }

    // With a trailing "/", as the program directory is handed to the engine.
    std::string Path;
};
