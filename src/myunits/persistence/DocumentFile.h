#pragma once

#include <cstddef>
#include <string>

// Far above any real document; a file beyond it is refused rather than parsed at length.
constexpr std::size_t MaxDocumentFileBytes = 64 * 1024;

// A document file's bytes as the loader reads them: its words in order, each followed by one
// space, and one more space when the file ends in whitespace, so that every run of whitespace
// reaches the parser as a single space.
std::string DocumentWords(const std::string& bytes);

// The words of the file. Only a regular file of at most MaxDocumentFileBytes is read; anything
// else raises Exception "Cannot open file <name>".
std::string ReadDocumentFile(const std::string& FileName);
