#pragma once

#include <optional>
#include <string>

// A directory of the user's own, reached from the file system's root without following a
// link. Every level on the way belongs to root or to the user and no one else may change it
// (a sticky level such as /tmp excepted, where no one may rename another's entry); the last
// level belongs to the user and no one else may write it. Files are created through the
// descriptor of the checked directory, so a level swapped after the check changes nothing.
// On Windows, where the profile's access lists keep others out, every level is checked to be a
// folder of its own rather than a link or junction, and files are created by path.
class TCheckedDirectory {
public:
    enum class TMissingLevels { Create, Fail };

    // Checks the absolute path level by level, creating the missing levels private to the user
    // if asked to; empty when a level fails the check, is missing or cannot be made.
    static std::optional<TCheckedDirectory> Open(const std::string& path, TMissingLevels missing);

    TCheckedDirectory(TCheckedDirectory&& other) noexcept;
    TCheckedDirectory& operator=(TCheckedDirectory&&) = delete;
    TCheckedDirectory(const TCheckedDirectory&) = delete;
    TCheckedDirectory& operator=(const TCheckedDirectory&) = delete;
    ~TCheckedDirectory();

    const std::string& Path() const { return DirectoryPath; }

    // Writes the bytes to a new file that only the user can read, named prefix, sixteen random
    // hexadecimal digits and suffix, a name no other file had; returns the name. Raises Exception
    // "Cannot create file <path>/<name>".
    std::string WriteUniqueFile(const std::string& prefix, const std::string& suffix,
                                const std::string& bytes) const;

    // Removes the file of that name in this directory, if there is one.
    void RemoveFile(const std::string& name) const;

private:
    TCheckedDirectory(int descriptor, std::string path);

    int Descriptor; // on Linux; -1 on Windows

    std::string DirectoryPath;
};
