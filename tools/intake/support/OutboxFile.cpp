#include "OutboxFile.h"

#include "RegularFile.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string WriteOutboxFile(const std::string& outbox, const std::string& path, const std::string& bytes)
{
    if (const std::string problem = OutputFolderProblem(outbox); !problem.empty())
        return "the outbox " + outbox + ": " + problem;
    if (::mkdir(outbox.c_str(), 0700) != 0 && errno != EEXIST)
        return "the outbox " + outbox + " cannot be made: " + std::strerror(errno);
    if (const std::string problem = OutputFileProblem(path); !problem.empty())
        return path + ": " + problem;
    if (const int error = ReplaceFile(path, bytes, 0600); error != 0)
        return path + " cannot be written: " + std::strerror(error);
    return "";
}
