// Number texts. The suite runs under a decimal-comma locale when the machine
// has one (see the shared test main), so every case here also proves that the
// texts do not depend on the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

#include "framework/core/YNumberText.h"
#include "framework/core/YString.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YNumberText, RunsUnderADecimalCommaLocaleWhenInstalled)
{
    // A null locale name only asks for the current setting, so this call leaves the locale of the
    // other tests alone.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (std::strncmp(numeric, "de_DE", 5) != 0)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed here";
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1,5"); // the locale is really active
}

TEST(YNumberText, ToInteger)
{
    // The last column counts the characters read, sign included: "-12ab" uses 3 in base 10, where
    // 'a' ends the number, and 5 in base 16, where it is a digit. A plus sign is not read, while a
    // lone minus counts as 1 although no digit follows. 18446744073709551617 is 2^64 + 1, so it
    // wraps to 1 with all 20 digits used.
    const struct
    {
        const char* text;
        int base;
        int64_t value;
        int used;
    } cases[] = {
        {"-12ab", 10, -12, 3}, {"-12ab", 16, -0x12AB, 5},
        {"+5", 10, 0, 0},      {"ff", 10, 0, 0},
        {"7", 8, 7, 1},        {"8", 8, 0, 0},
        {"-", 10, 0, 1},       {"", 10, 0, 0},
        {"FFz", 16, 255, 2},   {"18446744073709551617", 10, 1, 20}, // wraps
    };
    for (const auto& c : cases)
    {
        // No case expects -1, so a call that fails to store the count is noticed.
        int used = -1;
        EXPECT_EQ(YString::ToInteger(c.text, c.base, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

TEST(YNumberText, ToDouble)
{
    EXPECT_EQ(YString::ToDouble("1e3"), 1000.0);
    EXPECT_EQ(YString::ToDouble(""), 0.0);
    // Leading spaces are skipped and the number ends at the first character that cannot belong to
    // it.
    EXPECT_EQ(YString::ToDouble("  -2.5xyz"), -2.5);
    EXPECT_EQ(YString::ToDouble(YString::CopyText("0.125")), 0.125);
    // The comma ends the number under a decimal-comma locale too, so only the 1 is read.
    EXPECT_EQ(YString::ToDouble("1,5"), 1.0);
}

// Every text reads as strtod in the "C" locale reads it, to the bit, in
// either storage: numbers as the settings write them, edges of the range and
// texts of other shapes.
TEST(YNumberText, ToDoubleReadsAsStrtod)
{
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "1e-320",
                                      "4.9406564584124654e-324",
                                      "2e-400",
                                      "1e400",
                                      "-1e400",
                                      "1.7976931348623157e308",
                                      "+3",
                                      ".5",
                                      "-.5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "-",
                                      "--1",
                                      "0x1p3",
                                      "inf",
                                      "nan",
                                      " 7",
                                      "7 ",
                                      "1.5e+07",
                                      "12345678901234567890123",
                                      "0.1000000000000000055511151231257827"};
    // A fixed start and unsigned arithmetic that wraps at 2^64 give the same bit patterns in every
    // run, so a failing text can be reproduced.
    uint64_t bits = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 400; ++i)
    {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        // A pattern whose exponent bits are all ones is an infinity or a NaN, not a number to
        // print; the fixed texts above already hold "inf" and "nan".
        if (!std::isfinite(value))
            continue;
        char text[40];
        // Seventeen significant digits identify a double exactly, while twelve give a rounded text
        // that usually lies between two doubles and so tests the rounding of the reader.
        for (const char* format : {"%.12g", "%.17g"})
        {
            std::snprintf(text, sizeof(text), format, value);
            texts.push_back(text);
        }
    }
    // A locale object of its own lets strtod_l read by the "C" rules while the process keeps its
    // locale; it has to be freed after the loop.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    ASSERT_NE(c, locale_t(0));
    for (const std::string& text : texts)
    {
        const double expected = strtod_l(text.c_str(), nullptr, c);
        // The borrowed text points into the string in the list, which is neither changed nor moved
        // while the loop runs.
        for (const YString& stored : {YString::BorrowText(text.c_str()), YString::CopyText(text.c_str())})
        {
            const double read = YString::ToDouble(stored);
            // Comparing the bytes tells -0 from 0, which == would treat as equal, and lets a NaN
            // match a NaN, which == would refuse.
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof(double)), 0) << text << " " << read << " " << expected;
        }
    }
    freelocale(c);
}

TEST(YNumberText, HexDigitValue)
{
    EXPECT_EQ(HexDigitValue(u'7'), 7);
    EXPECT_EQ(HexDigitValue(u'b'), 11);
    EXPECT_EQ(HexDigitValue(u'F'), 15);
    // 'g' is the first letter past the hexadecimal digits; it raises an exception, so it cannot be
    // mistaken for a value.
    ExpectYException([] { HexDigitValue(u'g'); }, "Invalid character to be converted to a number.");
}

TEST(YNumberText, FromInteger)
{
    // The width counts digits only: -5 is padded to 005 and the sign comes on top, which makes
    // four characters.
    EXPECT_EQ(YString::FromInteger(-5, 10, 3, u'0'), "-005");
    EXPECT_EQ(YString::FromInteger(255, 16, 4, u'0'), "00FF");
    EXPECT_EQ(YString::FromInteger(0), "0");
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(YString::FromInteger(12345, 10, 2), "12345");
    EXPECT_EQ(YString::FromInteger(5, 2, 4, u' '), " 101");
    // The smallest int64_t has no positive counterpart in its type, so plain negation before
    // writing the digits would overflow.
    EXPECT_EQ(YString::FromInteger(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(YString::FromUnsigned(std::numeric_limits<uint64_t>::max(), 16), "FFFFFFFFFFFFFFFF");
}

TEST(YNumberText, FromDouble)
{
    // 2.5 and -0.25 are exact in binary and lie halfway between two results; they go to the even
    // digit, giving 2 and -0.2. With 4 decimals the zeros of 1.5000 stay, while the cases with 10
    // and 12 decimals come out in a short form without trailing zeros, and with an exponent for
    // the tiny value.
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {3.14159, 2, "3.14"}, {2.5, 0, "2"},      {1234.5678, 12, "1234.5678"}, {0.000012345, 10, "1.2345e-05"},
        {1.5, 4, "1.5000"},   {-0.25, 1, "-0.2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YString::FromDouble(c.value, c.decimals), c.text) << c.value;
}
} // namespace
