#pragma once

#include "TAffiliateParameterOverrider.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A program directory of its own for each test, removed afterwards.
class ProgramDirectoryFixture {
public:
    ProgramDirectoryFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "affiliate-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary directory");
        Directory = pattern + "/";
    }
    ~ProgramDirectoryFixture() { std::filesystem::remove_all(Directory); }
    ProgramDirectoryFixture(const ProgramDirectoryFixture&) = delete;
    ProgramDirectoryFixture& operator=(const ProgramDirectoryFixture&) = delete;

    void Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(Directory + name, std::ios::binary | std::ios::trunc) << content;
    }

    std::string Directory;
};

inline std::array<std::string, 5> DeclaredValues(const TAffiliateParameterOverrider& object)
{
    return {object.GermanOrderSite, object.EnglishOrderSite, object.ManualGermanOrderSite,
            object.ManualEnglishOrderSite, object.TrackingId};
}
