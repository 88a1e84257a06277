#pragma once

#include <string>

struct TOrderLetterValues;

// Where the filled letter is written: not beside the template, whose directory may belong
// to the system, but in a directory of the user's own that no one else can write.

// The user's cache directory of the product, created private to the user; when it cannot be
// used, a fresh private directory under the temporary directory. The same for the whole run.
std::string FilledLetterDirectory();

// The filled letter's path for a template: its file name with the last three characters
// replaced by "tmp", in the filled-letter directory.
std::string FilledLetterPath(const std::string& templatePath);

// Reads the template, fills it and writes the filled letter; returns the letter's path.
// Raises Exception "Cannot open file <template>" or "Cannot create file <letter>".
std::string WriteOrderLetter(const std::string& templatePath, const TOrderLetterValues& values);
