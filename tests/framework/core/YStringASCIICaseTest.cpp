/*
 * Checks that the ASCII case conversions change only unaccented Latin letters and return their
 * result, leaving the source text as it was, for wide, borrowed and empty texts.
 */
#include <gtest/gtest.h>

#include "framework/core/YString.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YStringASCIICase, OnlyASCIILettersChangeAndTheArgumentStays)
{
    const YString text = W(u"Grüße aus Köln 42!");
    EXPECT_EQ(text.ToUpperASCII(), W(u"GRüßE AUS KöLN 42!"));
    EXPECT_EQ(text.ToLowerASCII(), W(u"grüße aus köln 42!"));
    EXPECT_EQ(text, W(u"Grüße aus Köln 42!"));

    const YString borrowed("MiXeD");
    EXPECT_EQ(borrowed.ToUpperASCII(), "MIXED");
    EXPECT_EQ(borrowed.ToLowerASCII(), "mixed");
    EXPECT_EQ(YString().ToUpperASCII(), "");
}
} // namespace
