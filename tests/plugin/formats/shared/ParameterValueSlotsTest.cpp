#include "plugin/formats/shared/YParameterValueSlots.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
// A range kept at once stores what lies inside the slots and passes over the rest.
TEST(ParameterValueSlots, ARangeKeepsOnlyTheIndicesInsideTheSlots)
{
    struct Case
    {
        int32_t first;
        std::vector<double> values;
        std::vector<int32_t> kept; // index of each slot's value in values; -1 for none
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}}, {-2, {1, 2, 3, 4}, {2, 3, -1, -1, -1}},
        {3, {1, 2, 3}, {-1, -1, -1, 0, 1}},    {5, {1, 2}, {-1, -1, -1, -1, -1}},
        {-3, {1, 2}, {-1, -1, -1, -1, -1}},    {1, {}, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        YParameterValueSlots slots(5);
        slots.KeepRange(c.first, c.values.data(), int32_t(c.values.size()));
        for (int32_t i = 0; i < 5; ++i)
        {
            double value = -1.0;
            const bool found = slots.Find(i, value);
            const int32_t from = c.kept[size_t(i)];
            EXPECT_EQ(found, from >= 0) << c.first << " " << i;
            if (found && from >= 0)
            {
                EXPECT_EQ(value, c.values[size_t(from)]) << c.first << " " << i;
            }
        }
    }
}
} // namespace
