#include "plugin/modulation/YPhaseSyncGroups.h"

#include <gtest/gtest.h>

namespace
{
struct Report
{
    bool replaced;
    double increment;
};

Report SyncMember(YPhaseSyncGroups& groups, double rate)
{
    double phase = 0.25;
    double increment = rate;
    const bool replaced = groups.Sync(0, phase, increment, 32);
    return {replaced, increment};
}

// A leader change that is still pending when a piece passes without any
// member reporting (every member switched off for a while) is dropped at the
// following pass just as it is when the members do report.
TEST(PhaseSyncGroups, PassesWithoutReportsStillDropAPendingLeaderChange)
{
    YPhaseSyncGroups groups;
    groups.StartPass();
    SyncMember(groups, 0.1); // A leads
    groups.StartPass();
    SyncMember(groups, 0.1);                        // A again
    EXPECT_FALSE(SyncMember(groups, 0.2).replaced); // B, at another rate, takes the lead
    for (int quiet = 0; quiet < 2; ++quiet)
        groups.StartPass();
    // The pending resync is gone: A's rate is its own and A leads again.
    const Report a = SyncMember(groups, 0.1);
    EXPECT_FALSE(a.replaced);
    EXPECT_EQ(a.increment, 0.1);
    // B now follows A.
    const Report b = SyncMember(groups, 0.2);
    EXPECT_TRUE(b.replaced);
    EXPECT_EQ(b.increment, 0.1);
}
} // namespace
