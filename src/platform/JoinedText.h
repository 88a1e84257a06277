#pragma once

#include <string>
#include <string_view>
#include <vector>

// The parts in their order with the separator between each two, empty parts included.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator);
