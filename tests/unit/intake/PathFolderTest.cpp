// The folder a file lies in, for the book's folders, the outbox beside the book and the sheet's
// staging folder.
#include "PathFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(PathFolder, TheFolderOfABareNameIsTheWorkingOneAndOfARootNameTheRoot)
{
    const std::pair<std::string, std::string> cases[] = {
        {"orders.sqlite", "."},
        {"/orders.sqlite", "/"},
        {"/home/v/orders.sqlite", "/home/v"},
        {"a/b", "a"},
        {"a/", "a"},
        {"", "."},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FolderOf(path), folder) << path;
}

} // namespace
