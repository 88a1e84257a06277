#pragma once

#include <string>

// The writing library reports success when the disk fills up under it: its temporary files
// are cut short, and the workbook then holds a sheet that ends early, in a zip that is itself
// sound. The file is read back to tell.

// Why the workbook at the path is not the whole of what was written, empty when it is: its
// zip's directory must end the file where the directory says, and its first sheet must end
// as a sheet does, its last row the one numbered lastRow (counted from 1).
std::string WrittenWorkbookProblem(const std::string& path, unsigned lastRow);
