// A modulator's work per processing piece: automation playback, the rate
// with its phase-sync group and host sync, the shape, the source, the phase
// advance, automation recording, then the target sync and writes.
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/platform/LockGuard.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YLFO.h"

float YLFO::ShapeLookup(double z) const noexcept
{
    const float* table = shape.GetTable();
    if (!std::isfinite(z))
        z = 0.0;
    const double x = double(kTableSize) * z;
    // Phases run forward: below 2^62 the conversion truncates exactly as
    // std::trunc does, and a power-of-two size wraps by a mask.
    static_assert((kTableSize & (kTableSize - 1)) == 0);
    if (x >= 0.0 && x < 0x1p62)
    {
        const int64_t whole = int64_t(x);
        const float f = float(x - double(whole));
        const int64_t k = whole & (kTableSize - 1);
        return (1.0f - f) * table[k] + f * table[k + 1];
    }
    const double whole = std::trunc(x);
    const float f = float(x - whole);
    int64_t k = int64_t(whole) % kTableSize;
    if (k < 0)
        k += kTableSize;
    return (1.0f - f) * table[k] + f * table[k + 1];
}

namespace
{
// The host's transport as a modulator reads it: without a running host the
// positions are unknown; a tempo of 0 or none counts as 120 beats per
// minute. A running host with a usable tempo is taken as it is, without a
// copy. Made where a source reads it: most pieces read none of it.
const YMIDIState& UsableTransport(const YMIDIState& host, YMIDIState& copy) noexcept
{
    const bool usableTempo = host.tempo > 0.0 && std::isfinite(host.tempo);
    if (host.playing && usableTempo)
        return host;
    copy = host;
    if (!host.playing)
    {
        copy.position = -1.0;
        copy.barStart = -1.0;
        copy.timelineSample = -1.0;
    }
    if (!usableTempo)
        copy.tempo = 120.0;
    return copy;
}
} // namespace

void YLFO::ProcessPiece(float* const* inputs, int32_t count, const YMIDIState& transport)
{
    if (count <= 0 || !HasBuffers())
        return;
    // One bus of inputs: the main one, or the side chain at slot 8; only the
    // audio modes read them.
    int32_t channels = 0;
    if (plugin_ && ReadsInputs())
        channels = std::max(std::min({plugin_->GetHostInputChannels(), plugin_->GetChannelsPerBus(), kMaxChannels}), 0);
    ProcessModulatorBlock(transport, inputs, count, channels);
}

// Inlined into both callers below: a block's piece then reads the block
// depth once, inside the frame its work needs anyway.
[[gnu::always_inline]] inline void YLFO::RunPiece(const YMIDIState& transport, float* const* inputs, int32_t n,
                                                  int32_t channels, bool insideBlock)
{
    double v;
    if (automationR && !automationW)
        v = 2.0 * automatedValue.GetFloatValue() - 1.0;
    else
    {
        const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
        double increment = frequency.GetFloatValue() / rate;
        if (hiSpeed)
            increment *= 10.0;
        if (phaseSyncGroup > 0)
            shared_->phaseGroups.Sync(phaseSyncGroup - 1, phase, increment, n);
        // The length and the host's position only count while the host sync
        // is on; off, the phase and the increment stay as they are.
        if (hostSync.IsEnabled())
        {
            hostSync.UpdateSyncLength();
            double scratch = phase;
            double& phaseTarget = midiReset_.GetSettings().enabled ? scratch : phase;
            YMIDIState copy;
            hostSync.ComputeSyncPosition(UsableTransport(transport, copy), phaseTarget, increment, rate, phaseTarget);
        }

        if (!insideBlock || std::exchange(shapeUpdateDue_, false))
            shape.ProcessDeferredUpdate();
        const double p = phase > 1.0 ? phase - std::trunc(phase) : phase;
        const double s = ShapeLookup(p);

        float* const* selected = nullptr;
        if (ReadsInputs())
        {
            selected = inputs;
            if (sideChain.GetBoolValue() && sideChainPresent_ && inputs)
                selected = inputs + kSideChainOffset;
            // Only channels that are there are read.
            int32_t present = 0;
            while (selected && present < channels && selected[present])
                ++present;
            channels = present;
            if (!selected || !selected[0])
                selected = nullptr;
        }

        switch (mode)
        {
        case YLFOMode::Envelope:
        {
            const double l = follower.lfoModulation.GetFloatValue();
            v = l * s + (1.0 - l) * FollowerSource(selected, n, channels);
            break;
        }
        case YLFOMode::MIDIEnvelope:
        {
            const double l = envelope.lfoModulation.GetFloatValue();
            YMIDIState copy;
            v = l * s + (1.0 - l) * EnvelopeSource(selected, n, channels, UsableTransport(transport, copy));
            break;
        }
        case YLFOMode::Random:
        {
            const double l = random.lfoModulation.GetFloatValue();
            YMIDIState copy;
            v = l * s + (1.0 - l) * RandomSource(n, UsableTransport(transport, copy));
            break;
        }
        case YLFOMode::Pitch:
        {
            const double l = pitch.lfoModulation.GetFloatValue();
            v = l * s + (1.0 - l) * PitchSource(selected, n);
            break;
        }
        case YLFOMode::Normal:
        default:
            v = s;
            break;
        }

        phase += double(n) * increment;

        if (automationW)
        {
            automatedValue.SetFloatValue((1.0 + v) * 0.5);
            if (automationAdapter && plugin_ && !plugin_->IsAutomationSuspended())
                automationAdapter->SendAllAutomation();
        }
    }
    // Inside this plug-in's block the targets' refreshes wait for its end:
    // the editor shows where the block leaves them.
    WriteTargets(v, insideBlock && plugin_ && plugin_->OwesBlockRefreshes());
}

void YLFO::ProcessModulatorBlock(const YMIDIState& transport, float* const* inputs, int32_t n, int32_t channels)
{
    if (!YBlockScope::IsInsideBlock())
    {
        RunPieceOutsideBlock(transport, inputs, n, channels);
        return;
    }
    RunPiece(transport, inputs, n, channels, true);
}

void YLFO::RunPieceOutsideBlock(const YMIDIState& transport, float* const* inputs, int32_t n, int32_t channels)
{
    // This holds what a block would, since writing targets may reach
    // handlers that need it; a block holds it already.
    YSettingsChange access(plugin_);
    RunPiece(transport, inputs, n, channels, false);
}

inline void YLFO::WriteTargets(double v, bool owingRefresh) noexcept
{
    // The adapter holds the shared target lock across its modulators'
    // pieces: held by this thread, the list cannot change under us and the
    // lock need not be entered again.
    if (ModulatorTargetListLock().IsHeldByCurrentThread())
        WriteTargetsLocked(v, owingRefresh);
    else
        WriteTargetsUnderOwnLock(v, owingRefresh);
}

// Apart, so that the common case above saves no registers for the guard.
void YLFO::WriteTargetsUnderOwnLock(double v, bool owingRefresh) noexcept
{
    // Busy (the main thread edits a target list): the targets keep their
    // values for this piece.
    YBlockAwareLock guard(GetTargetLock());
    if (guard.IsHeld())
        WriteTargetsLocked(v, owingRefresh);
}

void YLFO::WriteTargetsLocked(double v, bool owingRefresh) noexcept
{
    // A lone target, the usual list, has no exposed records to sync and is
    // written without the list's set-up.
    if (GetTargetCount() == 1 && plugin_)
        WriteEntry(First(), First(), v, owingRefresh);
    else
        WriteTargetListLocked(v, owingRefresh);
}

void YLFO::WriteTargetListLocked(double v, bool owingRefresh) noexcept
{
    SyncTargetParameters();
    if (!plugin_)
        return;
    YLFOParameter& first = First();
    for (const auto& entry : targets_)
        WriteEntry(*entry, first, v, owingRefresh);
}

inline void YLFO::WriteEntry(YLFOParameter& entry, const YLFOParameter& first, double v, bool owingRefresh) noexcept
{
    if (entry.enabled && entry.parameterIndex >= 0)
        entry.WriteTarget(*plugin_, entry.ComputeValue(first, v), owingRefresh);
}
