/*
 * Reads values back out of a text by matching it against a pattern with numbered placeholders. The
 * constructor takes the pattern and the text, and the chained Read calls then convert the tokens
 * in order of their numbers and store them through references. GetCount tells how many tokens are
 * usable, and it falls to 0 when a number cannot be read.
 */
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/core/YStringScanner.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YStringScanner, ReadsATime)
{
    YStringScanner scanner("{0:02}:{1:02}:{2:02}.{3}", "12:05:33.250");
    uint8_t hours = 0, minutes = 0, seconds = 0;
    int32_t milliseconds = 0;
    scanner.ReadByte(hours).ReadByte(minutes).ReadByte(seconds).ReadInteger(milliseconds);
    EXPECT_EQ(hours, 12);
    EXPECT_EQ(minutes, 5);
    EXPECT_EQ(seconds, 33);
    EXPECT_EQ(milliseconds, 250);
    EXPECT_EQ(scanner.GetCount(), 4);
}

TEST(YStringScanner, TokenBoundaries)
{
    int64_t value = 0;
    // The token ends at the space, so the 34 is left unread without an error.
    YStringScanner("{0}", "12 34").ReadInteger64(value);
    EXPECT_EQ(value, 12);
    YStringScanner("{0x}", "ff").ReadInteger64(value);
    EXPECT_EQ(value, 255);

    int32_t a = 0, b = 0;
    // A single space in the pattern takes the whole run of four in the text.
    YStringScanner spaced("{0} {1}", "3    4");
    spaced.ReadInteger(a).ReadInteger(b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(spaced.GetCount(), 2);

    YStringScanner reordered("{1}-{0}", "5-6");
    reordered.ReadInteger(a).ReadInteger(b);
    EXPECT_EQ(a, 6); // token 0 first
    EXPECT_EQ(b, 5);

    double d = 0;
    float f = 0;
    YStringScanner("{0};{1}", "1.25;-2.5").ReadDouble(d).ReadFloat(f);
    EXPECT_EQ(d, 1.25);
    EXPECT_EQ(f, -2.5f);
}

TEST(YStringScanner, AMissingNumberStopsTheScanner)
{
    YStringScanner scanner("{0},{1}", "a,7");
    int32_t first = 99, second = 99;
    scanner.ReadInteger(first);
    // The failed read still overwrites its target with 0, whereas the next one finds the scanner
    // stopped and leaves its target at 99.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(scanner.GetCount(), 0);
    scanner.ReadInteger(second);
    EXPECT_EQ(second, 99);
}

TEST(YStringScanner, AMismatchLimitsTheTokens)
{
    YStringScanner scanner("v{0}", "x5");
    EXPECT_EQ(scanner.GetCount(), 0);
    int32_t value = 99;
    scanner.ReadInteger(value);
    EXPECT_EQ(value, 99);

    YStringScanner partial("{0}:{1}", "7");
    // The text ends before the colon, so token 0 counts and token 1 does not.
    EXPECT_EQ(partial.GetCount(), 1);
    // The doubled brace stands for one literal '{', and the third opens the placeholder.
    YStringScanner braces("{{{0}", "{9");
    braces.ReadInteger(value);
    EXPECT_EQ(value, 9);
}

TEST(YStringScanner, PatternEndingInsideAPlaceholderThrows)
{
    EXPECT_THROW(YStringScanner("{0", "1"), YException);
}
} // namespace
