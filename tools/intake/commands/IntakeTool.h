#pragma once

#include <ostream>
#include <string>
#include <vector>

// The commands of the intake tool. Returns the exit status: 0 when every file was read, 1
// when one could not be (after writing what could) or when out or err could not be written
// in full, 2 for a wrong command line. Records go
// to out; the help, a one-line reason for every file that could not be read, every page
// without an order code and, when showProgress is set, the pages read so far go to err.
int RunIntakeTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  bool showProgress);
