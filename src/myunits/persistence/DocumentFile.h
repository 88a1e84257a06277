#pragma once

#include <string>

// A document file as the loader reads it: its words in order, each followed by one space,
// and one more space when the file ends in whitespace, so that every run of whitespace
// reaches the parser as a single space. Raises Exception "Cannot open file <name>".
std::string ReadDocumentFile(const std::string& FileName);
