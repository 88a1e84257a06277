#pragma once

#include <string>

struct TOrderLetterValues;

// Where the filled letter is written: not beside the template, whose directory may belong
// to the system, but in a directory of the user's own that no one else can write. The
// directory is decided and checked anew at every write.

// The product's directory in the user's cache: $XDG_CACHE_HOME, else the home directory's
// ".cache" ($HOME, else the account's home), then the vendor's and the product's names.
// Empty when no home is known. Nothing is created.
std::string UserCacheDirectory();

// The filled letter's path for a template: its file name with the last three characters
// replaced by "tmp", in the user's cache directory of the product, created private to the
// user, when every level of it passes the check; otherwise in one private directory under the
// temporary directory for the whole run, removed with its letters when the program ends.
std::string FilledLetterPath(const std::string& templatePath);

// Reads the template, fills it and writes the filled letter as a new file; returns the
// letter's path. Raises Exception "Cannot open file <template>" (or a message naming a
// damaged template) or "Cannot create file <letter>".
std::string WriteOrderLetter(const std::string& templatePath, const TOrderLetterValues& values);
