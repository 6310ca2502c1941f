/*
 * Keeps the modulators of a group in phase by their call order within a pass. StartPass restarts
 * each group's call count, then Sync gives callers the group's phase and increment or makes one
 * the leader. Both share settled_, which Sync clears so that the next StartPass does its work.
 */
#include "plugin/modulation/YPhaseSyncGroups.h"

#include <cmath>

namespace
{
double Advanced(double phase, double increment, int32_t n) noexcept
{
    double next = phase + double(n) * increment;
    // A phase past 1 keeps its fraction: 0.9 + 4 * 0.05 = 1.1 becomes 0.1.
    if (next > 1.0)
        next -= std::trunc(next);
    return next;
}
} // namespace

void YPhaseSyncGroups::StartPass() noexcept
{
    if (settled_)
        return;
    settled_ = true;
    for (Group& group : groups_)
    {
        // The last pass ended before the leader's turn came round again, so its hold on the group
        // lapses.
        if (group.calls < group.leaderCalls)
            group.resync = false;
        group.startPhase = group.nextPhase;
        group.calls = 0;
        // The next pass would still drop this resync.
        if (group.resync && group.leaderCalls > 0)
            settled_ = false;
    }
}

bool YPhaseSyncGroups::Sync(int32_t g, double& phase, double& increment, int32_t n) noexcept
{
    if (g < 0 || g >= kGroupCount)
        return false;
    settled_ = false;
    Group& group = groups_[size_t(g)];
    // With leaderCalls 2, calls 0 and 1 of the next pass follow the leader, and call 2, its own
    // turn, ends that.
    if (group.calls == group.leaderCalls)
    {
        group.resync = false;
        group.leaderCalls = 0;
    }
    bool replaced = false;
    if (std::fabs(group.increment - increment) < 1e-20 || group.resync)
    {
        increment = group.increment;
        replaced = true;
        if (group.calls != 0)
            phase = group.startPhase;
        else
        {
            group.startPhase = phase;
            group.nextPhase = Advanced(phase, increment, n);
        }
    }
    else
    {
        group.resync = true;
        group.leaderCalls = group.calls;
        group.increment = increment;
        group.startPhase = phase;
        group.nextPhase = Advanced(phase, increment, n);
    }
    ++group.calls;
    return replaced;
}
