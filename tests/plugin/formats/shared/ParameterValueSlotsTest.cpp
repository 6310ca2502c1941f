#include "plugin/formats/shared/YParameterValueSlots.h"

#include <functional>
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
        {1, {1, 2, 3, 4}, {-1, 0, 1, 2, 3}},   {-1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}},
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

// Forgetting all leaves no value, however it was kept: one at a time, a
// range, kept before the slots moved, or kept again after a first forgetting.
TEST(ParameterValueSlots, ForgettingAllLeavesNoValueHoweverItWasKept)
{
    const double range[] = {0.25, 0.5};
    const std::function<YParameterValueSlots()> keepings[] = {
        []
        {
            YParameterValueSlots slots(5);
            slots.Keep(4, 0.75);
            return slots;
        },
        [&]
        {
            YParameterValueSlots slots(5);
            slots.KeepRange(1, range, 2);
            return slots;
        },
        []
        {
            YParameterValueSlots slots(5);
            slots.Keep(0, 1.0);
            YParameterValueSlots moved(std::move(slots));
            YParameterValueSlots assigned;
            assigned = std::move(moved);
            return assigned;
        },
        []
        {
            YParameterValueSlots slots(5);
            slots.Keep(2, 0.5);
            slots.ForgetAll();
            slots.ForgetAll();
            slots.Keep(3, 0.5);
            return slots;
        },
    };
    int32_t way = 0;
    for (const auto& keep : keepings)
    {
        YParameterValueSlots slots = keep();
        int32_t kept = 0;
        double value = 0.0;
        for (int32_t i = 0; i < slots.GetCount(); ++i)
            kept += slots.Find(i, value) ? 1 : 0;
        EXPECT_GT(kept, 0) << way;
        slots.ForgetAll();
        for (int32_t i = 0; i < slots.GetCount(); ++i)
            EXPECT_FALSE(slots.Find(i, value)) << way << " " << i;
        ++way;
    }
}
} // namespace
