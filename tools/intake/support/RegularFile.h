#pragma once

#include <string>

// Why the path names nothing the tool may open and read to its end: empty for a regular file
// (symbolic links followed), else a reason to follow the name, such as "is a named pipe
// (FIFO), not a file". A pipe, socket or device is refused before it is opened, as opening
// one may block forever or act on the device.
std::string RegularFileProblem(const std::string& path);

// Why the tool may not write a file of its own at the path: empty when nothing is there yet or
// a regular file is, else the reason. A symbolic link is refused rather than followed or
// replaced, and so is anything that is no regular file: writing puts a new file in the
// name's place, which would turn a device, a pipe or a link into a plain file.
std::string OutputFileProblem(const std::string& path);

// The same for a folder the tool writes its files into: empty when there is none yet or a
// real folder (no link to one) is there.
std::string OutputFolderProblem(const std::string& path);
