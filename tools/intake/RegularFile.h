#pragma once

#include <string>

// Why the path names nothing the tool may open and read to its end: empty for a regular file
// (symbolic links followed), else a reason to follow the name, such as "is a named pipe
// (FIFO), not a file". A pipe, socket or device is refused before it is opened, as opening
// one may block forever or act on the device.
std::string RegularFileProblem(const std::string& path);
