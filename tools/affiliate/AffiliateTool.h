#pragma once

#include <ostream>
#include <string>
#include <vector>

// The commands of belmoth-affiliate. Returns the exit status; results go to out, the help
// and one-line reasons for failures to err. The affiliate key is used, never shown.
// The process-wide cipher object must exist.
int RunAffiliateTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
