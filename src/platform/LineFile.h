#pragma once

#include "Exceptions.h"

#include <cstddef>
#include <string>
#include <vector>

// Text files as lists of lines: a line ends at CR, LF or CR LF; saved lines end in CR LF.
// Failures raise Exception "Cannot open file <name>" / "Cannot create file <name>".
std::vector<std::string> LoadLines(const std::string& fileName);
void SaveLines(const std::string& fileName, const std::vector<std::string>& lines);

// The lines joined as one text, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& text);

// Whole files, byte for byte.
std::string LoadFileBytes(const std::string& fileName);

// A file that exists but is not read: not a regular file, or longer than allowed. Its message is
// the plain "Cannot open file <name>"; the reason is for callers that say more.
class EFileRefused : public Exception {
public:
    enum class TReason { NotRegular, TooLarge };
    EFileRefused(const std::string& fileName, TReason reason)
        : Exception("Cannot open file " + fileName), Reason(reason)
    {
    }
    TReason Reason;
};

// A file that comes from outside the program (an affiliate's file, a letter template), byte for
// byte: only a regular file, reached through links, of at most maxBytes. A missing file raises
// Exception "Cannot open file <name>"; a directory, device, FIFO or socket, or a longer file,
// raises EFileRefused at once; nothing blocks and nothing beyond maxBytes is read.
std::string LoadRegularFileBytes(const std::string& fileName, std::size_t maxBytes);
void SaveFileBytes(const std::string& fileName, const std::string& bytes);
