#pragma once

#include "EnvironmentOverride.h"
#include "TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Takes the place of the desktop's opener (xdg-open) for the object's lifetime, through PATH:
// either no opener at all, or a shell script of the test's in front of the real one.
class TStandInOpener {
public:
    static constexpr struct TNone {
    } None{};

    explicit TStandInOpener(TNone) { Environment.Set("PATH", Directory.Path); }

    explicit TStandInOpener(const std::string& scriptBody)
    {
        const std::string script = Directory.Write("xdg-open", "#!/bin/sh\n" + scriptBody + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        Environment.Set("PATH", Directory.Path + (path ? std::string(":") + path : std::string()));
    }

    // A file beside the script, for the script to leave a sign in.
    std::string FilePath(const std::string& name) const { return Directory.Path + name; }

private:
    TTemporaryDirectory Directory;
    TEnvironmentOverride Environment;
};
