#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "plugin/core/YAutomationAdapterEntry.h"
#include "plugin/core/YParameterRamp.h"

// The ramps of a plug-in's interpolated values across its blocks (see
// YAudioPlugin::ProcessEventSplit): a value that moved by more than 1e-5
// since the last block moves there in equal steps per sample, applied at
// piece boundaries, and lands on its target at the block's end; a smaller
// move waits until the moves add up. All values are normalised.
//
// The values are read through their adapters, and only where they may have
// moved: polled values before every block, announced ones (see YRampTracking)
// only after NoteSettingsChange. While nothing was read anew and nothing
// ramps, a block calls no adapter at all.
//
// Threads: Build and Clear run on the main thread while no block runs (the
// plug-in's three locks); NoteSettingsChange on any thread, under the
// processing lock or inside a block; the rest inside blocks (or whoever
// processes under the processing lock). Nothing here allocates but Build.
class YParameterRamps
{
public:
    using Adapters = std::vector<YAutomationAdapterEntry>;

    // One record per interpolated value of the adapters, in list order,
    // starting at its present value; the other values never ramp and have
    // none.
    void Build(const Adapters& adapters, int32_t valueCount);
    void Clear() noexcept;

    // Announced values may have changed: the next block reads them again.
    void NoteSettingsChange() noexcept { settingsChanged_.store(true, std::memory_order_relaxed); }

    // Every ramp starts from the present values.
    void Capture(const Adapters& adapters);
    // The block's targets; true when a value ramps (count 2 or more): its
    // adapter then interpolates, from the ramp's start value.
    bool Prepare(const Adapters& adapters, int32_t count);
    // After a piece of count samples: the ramps move on.
    void Advance(const Adapters& adapters, int32_t count);
    // At the end of a block that ramped: the ramps land on their targets.
    void Finish(const Adapters& adapters);
    // A block too short for ramps: the ramps' starts follow the values.
    void Follow(const Adapters& adapters);

    const std::vector<YParameterRamp>& GetRecords() const noexcept { return records_; }
    const std::vector<int32_t>& GetInterpolatedIndices() const noexcept { return interpolated_; }

private:
    static bool IsValid(const YParameterRamp& ramp, const Adapters& adapters) noexcept;
    // Reads the targets that may have moved; true when one did (bit for
    // bit), and after every noted change.
    bool RefreshTargets(const Adapters& adapters);
    // After a failure half-way: everything is read and worked out again.
    void Unsettle() noexcept;

    std::vector<YParameterRamp> records_;
    std::vector<int32_t> interpolated_; // the records' values as indices among all values, in order
    std::vector<int32_t> polled_;       // the records, by tracking (positions in records_)
    std::vector<int32_t> announced_;
    std::vector<int32_t> ramping_; // the block's ramping records; room for all
    std::atomic<bool> settingsChanged_{true};
    // While no target moves: Prepare would start and change nothing (idle),
    // and Follow would change nothing (every valid start equals its target).
    bool idle_ = false;
    bool startsAtTargets_ = false;
};
