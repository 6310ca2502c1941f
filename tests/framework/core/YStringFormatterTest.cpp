/*
 * Fills patterns with numbered placeholders and compares the finished text. A formatter is built
 * from its pattern, which is where a cut-off placeholder throws, and then takes arguments through
 * chained Arg calls. Arguments go to the placeholders by rising number, not by position, and
 * GetText returns the result. YFormat does the same in one call for arguments of mixed types.
 */
#include <gtest/gtest.h>

#include "framework/core/YMessage.h"
#include "framework/core/YStringFormatter.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YStringFormatter, PlacesArgumentsInTextualOrder)
{
    EXPECT_EQ(YStringFormatter("Value {0} of {1}").ArgInteger(3).ArgInteger(7).GetText(), "Value 3 of 7");
    EXPECT_EQ(YStringFormatter("{1}/{0}").ArgText("a").ArgText("b").GetText(), "b/a");
    EXPECT_EQ(YStringFormatter("{0}{1}").ArgText("x").ArgText("y").GetText(), "xy");
    EXPECT_EQ(YStringFormatter("{1}{0}{2}").ArgText("a").ArgText("b").ArgText("c").GetText(), "bac");
    // One argument for two equal numbers lands in the last of them, and the earlier one leaves
    // nothing behind.
    EXPECT_EQ(YStringFormatter("{0} {0}").ArgText("z").GetText(), " z");
    EXPECT_EQ(YStringFormatter("{{0}}").GetText(), "{0}");
    EXPECT_EQ(YStringFormatter("no args {0}").GetText(), "no args ");
}

TEST(YStringFormatter, Options)
{
    // An x selects upper-case hex, and a leading 0 in the width pads with zeros instead of spaces:
    // 255 with "{0x;04}" gives FF, then 00FF. A plus sign marks positive values and leaves zero
    // bare.
    const struct
    {
        const char* format;
        int64_t value;
        const char* text;
    } integers[] = {{"{0x;04}", 255, "00FF"}, {"{0x;02}", 10, "0A"}, {"{0 3}", 5, "  5"}, {"{0:02}", 7, "07"},
                    {"{0+}", 5, "+5"},        {"{0+}", 0, "0"},      {"{0+}", -5, "-5"},  {"{x}", 171, "AB"}};
    for (const auto& c : integers)
        EXPECT_EQ(YStringFormatter(c.format).ArgInteger(c.value).GetText(), c.text) << c.format;

    // Without options a double gets four decimals. The tie 2.25 comes out as 2.2 at one decimal,
    // and 1e-30 gets no plus sign because it is shown as zero.
    const struct
    {
        const char* format;
        double value;
        const char* text;
    } doubles[] = {{"{0}", 1.5, "1.5000"},
                   {"{0.1}", 2.25, "2.2"},
                   {"{+0.2}", 1e-30, "0.00"},
                   {"{+0.2}", 0.5, "+0.50"},
                   {"{0;.2}", 3.14159, "3.14"}};
    for (const auto& c : doubles)
        EXPECT_EQ(YStringFormatter(c.format).ArgDouble(c.value).GetText(), c.text) << c.format;

    EXPECT_EQ(YStringFormatter("{0+}").ArgUnsigned(3).GetText(), "+3");
    EXPECT_EQ(YStringFormatter("[{0}]").ArgString(W(u"€")).GetText(), W(u"[€]"));
}

TEST(YStringFormatter, FormatEndingInsideAPlaceholderThrows)
{
    for (const char* format : {"{0", "abc {1;02", "{"})
    {
        SCOPED_TRACE(format);
        ExpectYException([&] { YStringFormatter formatter(format); },
                         "Formatting string ends in an argument specification.");
    }
}

TEST(YStringFormatter, ClosingBraceTakesTheNextCharacterLiterally)
{
    EXPECT_EQ(YStringFormatter("a}}b").GetText(), "a}b");
    EXPECT_EQ(YStringFormatter("a}xb").GetText(), "axb");
    EXPECT_EQ(YStringFormatter("end}").GetText(), "end}"); // never reads past the end
}

TEST(YStringFormatter, CopiesShareTheResult)
{
    YStringFormatter first("{0}-{1}");
    // The copy works on the same pending result, so the argument given to second fills placeholder
    // 1 of first.
    YStringFormatter second = first;
    first.ArgText("a");
    second.ArgText("b");
    EXPECT_EQ(first.GetText(), "a-b");
}

TEST(YMessage, FormatsMixedArguments)
{
    EXPECT_EQ(YFormat("{0} {1} {2} {3}", "t", YString("s"), 42, 0.5), "t s 42 0.5000");
    EXPECT_EQ(YFormat("{0}", 7u), "7");
}
} // namespace
