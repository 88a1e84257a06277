#include "DocumentFile.h"

#include "Exceptions.h"

#include <cctype>
#include <fstream>

std::string ReadDocumentFile(const std::string& FileName)
{
    std::ifstream file(FileName, std::ios::binary);
    if (!file)
        throw Exception("Cannot open file " + FileName);
    std::string text;
    std::string word;
    while (file >> word)
        text += word + " ";
    file.clear();
    file.seekg(-1, std::ios::end);
    char last = 0;
    if (file.get(last) && std::isspace(static_cast<unsigned char>(last)))
        text += " ";
    return text;
}
