// Searches in the sorted value arrays of graphs: segments and the last value
// not above a value, with values closer than 1e-20 counting as equal.
#include <gtest/gtest.h>

#include <vector>

#include "gui/graphs/YSortedValueSearch.h"

namespace
{
TEST(SortedValueSearch, TheSegmentThatHoldsAValue)
{
    const std::vector<double> three = {0.0, 0.5, 1.0};
    const struct
    {
        double v;
        int32_t segment;
    } cases[] = {{0.25, 0}, {0.75, 1}, {-3.0, 0}, {7.0, 1}, {0.0, 0}, {0.5, 1}, {1.0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindValueSegment(three, c.v), c.segment) << c.v;
    for (const double v : {-1.0, 0.5, 2.0})
        EXPECT_EQ(FindValueSegment(std::vector<double>{0.0, 1.0}, v), 0) << v;
    EXPECT_EQ(FindValueSegment(std::vector<double>{0.5}, 0.5), -1);
    EXPECT_EQ(FindValueSegment(std::vector<double>{}, 0.5), -1);
}

TEST(SortedValueSearch, TheLastValueNotAboveAValue)
{
    const std::vector<double> values = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
    EXPECT_EQ(FindValueAtOrBelow(std::vector<double>{}, 1.0, false), -1);
    EXPECT_EQ(FindValueAtOrBelow(std::vector<double>{3.0}, 1.0, false), 0);
    EXPECT_EQ(FindValueAtOrBelow(values, -1.0, false), 0);
    EXPECT_EQ(FindValueAtOrBelow(values, 9.0, false), 5);
    EXPECT_EQ(FindValueAtOrBelow(values, 0.5, false), 5);
    EXPECT_EQ(FindValueAtOrBelow(values, 0.2, false), 2);
    // Between two values the bisection ends on a pair of neighbours.
    EXPECT_EQ(FindValueAtOrBelow(values, 0.35, false), 3);
    EXPECT_EQ(FindValueAtOrBelow(values, 0.35, true), 4);
}
} // namespace
