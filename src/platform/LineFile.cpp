#include "LineFile.h"

#include "Exceptions.h"
#include "FileSystemPath.h"

#include <fstream>
#include <iterator>

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string LoadFileBytes(const std::string& fileName)
{
    std::ifstream file(NativePath(fileName), std::ios::binary);
    if (!file)
        throw Exception("Cannot open file " + fileName);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SaveFileBytes(const std::string& fileName, const std::string& bytes)
{
    std::ofstream file(NativePath(fileName), std::ios::binary | std::ios::trunc);
    if (!file)
        throw Exception("Cannot create file " + fileName);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        throw Exception("Cannot create file " + fileName);
}

std::vector<std::string> LoadLines(const std::string& fileName)
{
    return SplitLines(LoadFileBytes(fileName));
}

void SaveLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    SaveFileBytes(fileName, JoinLines(lines));
}
