#pragma once

#include "CheckedDirectory.h"

#include <string>

struct TOrderLetterValues;

// Where the filled letter is written: not beside the template, whose directory may belong
// to the system, but in a directory of the user's own that no one else can write. The
// directory is decided and checked anew at every write.

// The product's directory in the user's cache: on Linux $XDG_CACHE_HOME, else the home
// directory's ".cache" ($HOME, else the account's home); on Windows the local application data
// folder; then the vendor's and the product's names. Empty when no home is known. Nothing is
// created.
std::string UserCacheDirectory();

// The filled letter of one Finish: a file of its own, which no other Finish, of this run or of
// another wizard running at the same time, writes or reads, removed when the object goes.
class TFilledLetter {
public:
    TFilledLetter(TCheckedDirectory directory, std::string name);
    TFilledLetter(TFilledLetter&& other) noexcept;
    TFilledLetter& operator=(TFilledLetter&&) = delete;
    TFilledLetter(const TFilledLetter&) = delete;
    TFilledLetter& operator=(const TFilledLetter&) = delete;
    ~TFilledLetter();

    std::string Path() const;

private:
    TCheckedDirectory Directory;
    std::string Name;
};

// Reads the template, fills it and writes the filled letter as a new file of its own: the
// template's file name with its last three characters replaced by sixteen random hexadecimal
// digits and ".tmp", in the user's cache directory of the product, created private to the user,
// when every level of it passes the check; otherwise in one private directory under the
// temporary directory for the whole run, removed with its letters when the program ends.
// Raises the template's errors (see ReadLetterTemplate) or Exception "Cannot create file
// <letter>".
TFilledLetter WriteOrderLetter(const std::string& templatePath, const TOrderLetterValues& values);
