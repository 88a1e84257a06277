#include "Text1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Text1252, EveryByteRoundTrips)
{
    std::string all;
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
    EXPECT_EQ(FromQString(QString::fromUtf8("x\U0001F600y")), "x?y");
}

} // namespace
