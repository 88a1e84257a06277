/*
 * Converts text between the bytes of code page 1252 and QString. FromQString puts "?" for what the
 * code page lacks, while FromQStringNearest looks for a similar letter first. Byte1252 and
 * Nearest1252 show the same difference for a single character.
 */
#include "Text1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Text1252, EveryByteRoundTrips)
{
    std::string all;
    // The counter is an int because an unsigned char could never reach 256. The run includes bytes
    // such as 0x81 that the code page leaves undefined; they must come back too.
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(Text1252, MapsTheRangeWhereItDiffersFromLatin1)
{
    EXPECT_EQ(ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ToQString("\x93q\x94"), QString::fromUtf8("\u201Cq\u201D"));
    EXPECT_EQ(FromQString(QString::fromUtf8("\u20AC \u0160 \u2122")), "\x80 \x8a \x99");
    EXPECT_EQ(ToQString("\xe4\xf6\xfc\xdf"), QString::fromUtf8("äöüß"));
}

TEST(Text1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(FromQString(QString::fromUtf8("a\u0394b\u4e2dc")), "a?b?c");
    // This character takes two QChars, a surrogate pair, yet becomes one question mark.
    EXPECT_EQ(FromQString(QString::fromUtf8("x\U0001F600y")), "x?y");
}

// Readers that take 1252 bytes only get the nearest letter: the base letter of a letter with
// marks, a small table for letters with a stroke, else "?".
TEST(Text1252, CharactersOutsideTheCodePageBecomeTheirNearestLetter)
{
    const std::pair<const char*, std::string> cases[] = {
        {"\u015eahin", "Sahin"},
        {"\u0141\u00f3d\u017a", "L\xf3"
                                "dz"},
        {"Dvo\u0159\u00e1k", "Dvor\xe1k"},
        {"\u0142\u0141\u0111\u0110\u0127\u0131\u0167", "lLdDhit"},
        {"\u01fb\u1e69", "as"},
        {"\u00f8 \u0152 \u20ac ?", "\xf8 \x8c \x80 ?"},
        {"\u03a9\u0436\u4e2d\U0001F600", "????"},
    };
    for (const auto& [typed, sent] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(FromQStringNearest(QString::fromUtf8(typed)), sent);
    }
    EXPECT_EQ(Nearest1252(0x015E), 'S');
    // The exact conversion gives no value here, so a caller can tell a real match from a
    // substitute.
    EXPECT_EQ(Byte1252(0x015E), std::nullopt);
    EXPECT_EQ(Byte1252(0x20AC), '\x80');
}

} // namespace
