#pragma once

#include <string>
#include <vector>

// The files named on the command line: a file as it is, a folder as its PDF files and
// images (by their names' endings: .pdf, .png, .jpg, .jpeg, .tif, .tiff, any case), sorted by
// name, without looking into its subfolders. Names stay the platform's bytes.
struct TInputFiles {
    std::vector<std::string> Files;
    // One line for every name that is neither a regular file nor a folder that can be listed,
    // and for every scan's name in a folder that is no regular file (a pipe, a device, a
    // loop of symbolic links).
    std::vector<std::string> Errors;
};

TInputFiles ListInputFiles(const std::vector<std::string>& names);
