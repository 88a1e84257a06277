/*
 * Runs StrayUtf8Literals first on short snippets with known answers and then on the C++ sources
 * below BELMOTH_SOURCE_DIR. The snippets pin which literals the scan reports, so that an empty
 * result of the second test means something. That test gathers its findings as path:line entries
 * and fails once with the whole list.
 */
#include "Utf8LiteralScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct ScanCase {
    const char* source;
    // The expected line numbers in order, one for each reported literal; an empty list means that
    // nothing may be reported.
    std::vector<int> lines;
};

class Utf8LiteralScanner : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Utf8LiteralScanner, FindsUndecodedLiteralsOnly)
{
    EXPECT_EQ(StrayUtf8Literals(GetParam().source), GetParam().lines) << GetParam().source;
}

// The first snippet is split after \xb6 because a hex escape takes every hex digit that follows,
// and the c of "chte" is one. In the last snippet the argument of g is reported and the same text
// in the second call is not, since only the innermost open call counts.
INSTANTIATE_TEST_SUITE_P(
    Snippets, Utf8LiteralScanner,
    ::testing::Values(ScanCase{"SetCaption(b, Text1252FromUtf8(\"Ja, ich m\xc3\xb6"
                               "chte \") + app + \" zus\xc3\xa4tzlich\");",
                               {1}},
                      ScanCase{"SetCaption(b, Text1252FromUtf8(\"zus\xc3\xa4tzlich\"));", {}},
                      ScanCase{"x = Text1252FromUtf8(\"a\"\n  \"b\xc3\xa4\");", {}},
                      ScanCase{"e->setText(QString::fromUtf8(\"K\xc3\xb6ln\"));", {}},
                      ScanCase{"// K\xc3\xb6ln\n/* Gr\xc3\xbc\xc3\x9f */ f(\"ok\");", {}},
                      ScanCase{"a(\"x\");\nb(\"\\\"K\xc3\xb6ln\");", {2}},
                      ScanCase{"const char c = '\xc3\xa4';", {1}},
                      ScanCase{"int n = 1'000; s = u8\"\xc3\xa4\";", {1}},
                      ScanCase{"s = R\"x(\"\xc3\xa4)\" )x\";\nt = \"ok\";", {1}},
                      ScanCase{"s = \"\\xe4\";", {}},
                      ScanCase{"f(g(\"\xc3\xa4\"), Text1252FromUtf8(\"\xc3\xa4\"));", {1}}));

// Every literal of the product, its tools, benchmarks and fuzz targets.
TEST(SourceLiterals, NoUtf8ReachesATextUndecoded)
{
    std::vector<std::string> stray;
    for (const char* folder : {"src", "tools", "bench", "fuzz"}) {
        const std::filesystem::path root = std::filesystem::path(BELMOTH_SOURCE_DIR) / folder;
        // The directory iterator throws on a missing folder.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            const bool cxx = name.ends_with(".cpp") || name.ends_with(".h") || name.ends_with(".cpp.in") ||
                             name.ends_with(".h.in");
            if (!entry.is_regular_file() || !cxx)
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            for (const int line : StrayUtf8Literals(text.str()))
                stray.push_back(entry.path().string() + ":" + std::to_string(line));
        }
    }
    EXPECT_TRUE(stray.empty()) << ::testing::PrintToString(stray);
}

} // namespace
