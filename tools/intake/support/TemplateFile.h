#pragma once

#include <string>

// The whole text of a template the vendor edits (the mail's, the postal letter's): a regular
// file of at most 64 KiB, far more than a letter's text, so that a device or a growing file is
// refused rather than read until memory runs out. Empty, with the reason in problem ("is a
// folder, not a file", "is longer than 64 KiB"), when it cannot be had.
std::string LoadTemplateFile(const std::string& path, std::string& problem);
