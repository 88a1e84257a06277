#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A vector file: one case a line, fields separated by blanks, "#" starts a comment line.
inline std::vector<std::vector<std::string>> ReadVectorFile(const std::string& name)
{
    std::ifstream file(std::string(BELMOTH_TEST_DATA_DIR) + "/cipher/" + name);
    if (!file)
        throw std::runtime_error("missing test data " + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;)
            row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

inline std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}
