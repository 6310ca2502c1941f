/*
 * Runs each character filter over one text it must accept in full and one it must refuse in full,
 * and pins the key group value that the filter reports.
 */
#include <gtest/gtest.h>

#include "framework/core/YCharFilter.h"

namespace
{
struct FilterCase
{
    const char* name;
    const YCharFilter::Interface& filter;
    const char16_t* accepted;
    const char16_t* refused;
    uint32_t keyGroups;
};

TEST(YCharFilter, AcceptsOnlyItsCharacters)
{
    const FilterCase cases[] = {
        {"float", YCharFilter::Float(), u"-.7", u"+e,", 6},
        {"integer", YCharFilter::Integer(), u"-09", u".+a", 2},
        {"hexa", YCharFilter::IntegerHexa(), u"Fa09", u"gš-", 10},
        {"alpha strict", YCharFilter::AlphaStrict(), u"aZ9", u" -.", 3},
        {"alpha", YCharFilter::Alpha(), u" -.aZ9", u"_\t", 7},
        {"letters", YCharFilter::Letters(), u"aZ", u"é5", 1},
        {"all", YCharFilter::All(), u"é_\t", u"", 23},
    };
    for (const FilterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The loop stops at the terminator, so a zero character cannot be listed in a case; the
        // check after the table covers it for the filter that accepts everything.
        for (const char16_t* p = c.accepted; *p; ++p)
            EXPECT_TRUE(c.filter.Accepts(p)) << int(*p);
        for (const char16_t* p = c.refused; *p; ++p)
            EXPECT_FALSE(c.filter.Accepts(p)) << int(*p);
        EXPECT_EQ(c.filter.GetKeyGroups(), c.keyGroups);
    }
    const char16_t zero = 0;
    EXPECT_TRUE(YCharFilter::All().Accepts(&zero));
}
} // namespace
