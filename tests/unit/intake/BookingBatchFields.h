#pragma once

// The booking batch read back: its lines and each line's fields, its quotes undone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string> BatchFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        if (character == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (character == '"')
            quoted = !quoted;
        else if (character == ';' && !quoted)
            fields.emplace_back();
        else
            fields.back() += character;
    }
    return fields;
}

// The file's lines, each checked to end in CR LF and to hold no other line break.
inline std::vector<std::string> BatchLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF: " << text.substr(start);
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}
