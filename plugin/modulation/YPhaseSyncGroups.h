#pragma once

#include <array>
#include <cstdint>

// The four phase-sync groups of an adapter's modulators: members of a group
// with equal rates start every piece at the phase of the group's first
// member in list order; a member with another rate becomes the leader.
// Audio thread only.
class YPhaseSyncGroups
{
public:
    static constexpr int32_t kGroupCount = 4;

    // A new pass: once per piece, before any member reports.
    void StartPass() noexcept;
    // A member of group g (0-based) reports its phase and increment for a
    // piece of n samples; both may be replaced. True when the increment was
    // replaced by the group's.
    bool Sync(int32_t g, double& phase, double& increment, int32_t n) noexcept;

private:
    struct Group
    {
        bool resync = false;
        int32_t calls = 0;
        int32_t leaderCalls = 0; // the call count at the last leader change
        double startPhase = 0.0;
        double nextPhase = 0.0;
        double increment = 0.0;
    };
    std::array<Group, kGroupCount> groups_{};
    // Whether a new pass would leave every group as it is (no member reported
    // since the last pass, and no leader change waits to be dropped), so that
    // modulators outside the groups pay nothing per piece.
    bool settled_ = true;
};
