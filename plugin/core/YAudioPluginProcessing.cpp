#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/dsp/YDspMath.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBlockScope.h"
#include "sdk/signal/SigDenormals.h"
#include "sdk/signal/SigVector.h"

namespace
{
// A first sample beyond this (or not finite) marks an input channel as garbage.
constexpr float kGarbageLevel = 100000.0f;
// Stands in for the input's mean square when a plug-in has none.
constexpr double kNoInputMeanSquare = 0.05;

bool IsGarbage(float firstSample) noexcept
{
    return !(std::fabs(firstSample) <= kGarbageLevel);
}

// Releases a lock taken before, at the end of a scope.
class HeldLock
{
public:
    explicit HeldLock(YLock& lock) noexcept : lock_(lock) {}
    ~HeldLock() { lock_.Unlock(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    YLock& lock_;
};
} // namespace

void YAudioPlugin::ProcessFromHost(float** inputs, float** outputs, int32_t count, bool replacing)
{
    // The audio thread never waits. While another thread holds the set-up
    // lock (a set-up, a state load, randomising, the gain computation) or
    // the processing lock (a short change of what blocks read together),
    // the block only copies its inputs to its outputs; so it does while
    // another thread waits for either (unless the caller took them already).
    const bool awaited = lockInterest_.IsAwaited() && !processingLock_.IsHeldByCurrentThread();
    if (awaited || !setupLock_.TryLock())
    {
        PassThroughWhileBusy(inputs, outputs, count);
        return;
    }
    HeldLock setup(setupLock_);
    if (!processingLock_.TryLock())
    {
        PassThroughWhileBusy(inputs, outputs, count);
        return;
    }
    HeldLock processing(processingLock_);
    YBlockScope block;
    // Open while the block runs: its modulators' writes leave their editor
    // refreshes to its end, when they are queued once each.
    struct OwedRefreshes
    {
        explicit OwedRefreshes(YAudioPlugin& plugin) noexcept : plugin_(plugin) { plugin_.blockRefreshes_.Open(); }
        ~OwedRefreshes() { plugin_.QueueOwedRefreshes(); }
        OwedRefreshes(const OwedRefreshes&) = delete;
        OwedRefreshes& operator=(const OwedRefreshes&) = delete;
        YAudioPlugin& plugin_;
    } owedRefreshes(*this);
    // Denormals flushed and rounding to nearest whatever the host's thread
    // set, and the host's modes back afterwards: the same input gives the
    // same bits on every thread.
    sig::ScopedProcessingControl floatingPoint;
    // Longer blocks than prepared for go through in pieces of the prepared
    // length (a piece's inputs and outputs start that far into the host's).
    const int32_t longest = preparedBlockSize_ > 0 ? preparedBlockSize_ : count;
    float* pieceInputs[kChannelSlots];
    float* pieceOutputs[kChannelSlots];
    for (int32_t done = 0; done < count || count <= 0;)
    {
        const int32_t n = count <= 0 ? count : std::min(longest, count - done);
        float** in = inputs;
        float** out = outputs;
        if (done > 0)
        {
            in = inputs ? OffsetPieceInputs(inputs, pieceInputs, done) : nullptr;
            out = outputs ? OffsetPieceOutputs(outputs, pieceOutputs, done) : nullptr;
        }
        try
        {
            ProcessBlock(in, out, n, replacing);
        }
        catch (const YException&)
        {
            BypassAfterFailure(in, out, n);
        }
        if (n <= 0)
            break;
        done += n;
    }
}

void YAudioPlugin::QueueOwedRefreshes() noexcept
{
    // The numbering cannot change while the block holds the set-up lock.
    const int32_t adapters = GetAutomationAdapterCount();
    blockRefreshes_.Close(
        [&](int32_t position)
        {
            if (position < adapters)
                NeedUpdateEditor(adapters_[size_t(position)].get());
        });
}

float** YAudioPlugin::CopyInputPointers(float** host) noexcept
{
    return host ? OffsetPieceInputs(host, blockInputs_, 0) : nullptr;
}

float** YAudioPlugin::CopyOutputPointers(float** host) noexcept
{
    return host ? OffsetPieceOutputs(host, blockOutputs_, 0) : nullptr;
}

float** YAudioPlugin::OffsetPieceInputs(float** host, float** piece, int32_t offset) noexcept
{
    const int32_t channels =
        std::max(std::max(GetInputChannelCount(), GetOutputChannelCount()), GetHostInputChannels());
    CopyBusPointers(host, piece, GetInputBusCount(), channels);
    OffsetPointers(piece, GetInputBusCount(), channels, offset);
    return piece;
}

float** YAudioPlugin::OffsetPieceOutputs(float** host, float** piece, int32_t offset) noexcept
{
    const int32_t channels =
        std::max(std::max(GetInputChannelCount(), GetOutputChannelCount()), GetHostOutputChannels());
    CopyBusPointers(host, piece, GetOutputBusCount(), channels);
    OffsetPointers(piece, GetOutputBusCount(), channels, offset);
    return piece;
}

void YAudioPlugin::OffsetPointers(float** pointers, int32_t busCount, int32_t channels, int32_t offset) noexcept
{
    busCount = std::clamp(busCount, 0, int32_t(kMaxBuses));
    channels = std::clamp(channels, 0, int32_t(kSlotsPerBus));
    for (int32_t b = 0; b < busCount; ++b)
        for (float** slot = pointers + b * kSlotsPerBus; slot < pointers + b * kSlotsPerBus + channels; ++slot)
            if (*slot)
                *slot += offset;
}

void YAudioPlugin::CopyBusPointers(float** host, float** own, int32_t busCount, int32_t channels) noexcept
{
    // Only the slots a block reads: a host's array may hold no more.
    std::fill(own, own + kChannelSlots, nullptr);
    busCount = std::clamp(busCount, 0, int32_t(kMaxBuses));
    channels = std::clamp(channels, 0, int32_t(kSlotsPerBus));
    for (int32_t b = 0; b < busCount; ++b)
        std::copy(host + b * kSlotsPerBus, host + b * kSlotsPerBus + channels, own + b * kSlotsPerBus);
}

void YAudioPlugin::TakeInputCopies(float** inputs, int32_t busCount, int32_t channels, int32_t count)
{
    for (int32_t b = 0; b < busCount; ++b)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            YSampleArray& copy = Slot(slot).hostInputCopy;
            copy.SetSize(count);
            // Silence plus the guard is the guard itself.
            if (IsGarbage(inputs[slot][0]))
                sig::Set(kAntiDenormal, copy.Items(), count);
            else
                sig::AddConstant(inputs[slot], kAntiDenormal, copy.Items(), count);
            inputs[slot] = copy.Items();
        }
    }
}

void YAudioPlugin::PassThroughWhileBusy(float** inputs, float** outputs, int32_t count) noexcept
{
    if (!outputs || !outputs[0] || count <= 0)
        return;
    const int32_t hostOutputs = GetHostOutputChannels();
    const int32_t hostInputs = GetHostInputChannels();
    int32_t channels = std::min(GetOutputChannelCount(), kSlotsPerBus);
    if (hostOutputs >= 0)
        channels = std::min(channels, hostOutputs);
    const bool hasInputs = inputs && inputChannelNames_.Count() > 0;
    const int32_t buses = hasInputs ? GetOutputBusCount() : std::min(GetOutputBusCount(), 1);
    const int32_t passedBuses = hasInputs ? std::min(GetInputBusCount(), buses) : 0;
    for (int32_t b = 0; b < buses; ++b)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            float* output = outputs[b * kSlotsPerBus + c];
            if (!output)
                continue;
            const bool hostHasInput = hostInputs < 0 || c < hostInputs;
            const float* input = b < passedBuses && hostHasInput ? inputs[b * kSlotsPerBus + c] : nullptr;
            if (!input)
                sig::Zero(output, count);
            else if (input != output)
                sig::Copy(input, output, count);
        }
    }
}

void YAudioPlugin::BypassAfterFailure(float** inputs, float** outputs, int32_t count) noexcept
{
    YGuardedVoid("YAudioPlugin::ProcessFromHost",
                 [&]
                 {
                     if (!outputs || !outputs[0] || count <= 0)
                         return;
                     const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
                     if (inputChannelNames_.Count() == 0)
                     {
                         for (int32_t c = 0; c < co; ++c)
                             if (outputs[c])
                                 sig::Zero(outputs[c], count);
                         return;
                     }
                     const int32_t cmax = std::max(std::min(GetInputChannelCount(), kSlotsPerBus), co);
                     float** ownInputs = GetInputBusCount() > 0 ? CopyInputPointers(inputs) : nullptr;
                     float** ownOutputs = CopyOutputPointers(outputs);
                     if (ownInputs)
                         FixAudioBuffers(ownInputs, GetHostInputChannels(), cmax, GetInputBusCount(), true, count);
                     FixAudioBuffers(ownOutputs, GetHostOutputChannels(), cmax, GetOutputBusCount(), false, count);
                     ProcessBypass(ownInputs, ownOutputs, count);
                 });
}

void YAudioPlugin::ProcessBlock(float** inputs, float** outputs, int32_t count, bool replacing)
{
    const int32_t ci = std::min(GetInputChannelCount(), kSlotsPerBus);
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    const int32_t cmax = std::max(ci, co);
    const int32_t bin = GetInputBusCount();
    const int32_t bout = GetOutputBusCount();
    if (!outputs || !outputs[0] || count <= 0)
        return;
    if (!SlotsCover(std::max(bin, bout)))
    {
        // No set-up made the slots yet: nothing to process with.
        PassThroughWhileBusy(inputs, outputs, count);
        return;
    }
    // The host's arrays and inputs stay as the host gave them: the block
    // works on copies of the pointers and of the input samples.
    inputs = bin > 0 ? CopyInputPointers(inputs) : nullptr; // no inputs: the host's array is never read
    outputs = CopyOutputPointers(outputs);
    if (inputs)
        FixAudioBuffers(inputs, GetHostInputChannels(), cmax, bin, true, count);
    FixAudioBuffers(outputs, GetHostOutputChannels(), cmax, bout, false, count);
    if (IsBypassed())
    {
        // The host's own samples, neither cleaned nor offset: a bypassed
        // plug-in passes its input bit for bit.
        ZeroSurplusOutputs(outputs, bout, co, count);
        ProcessBypass(inputs, outputs, count);
        return;
    }
    if (inputs)
        TakeInputCopies(inputs, std::min(bin, int32_t(kMaxBuses)), ci, count);

    const int32_t factor = GetOversamplingFactor();
    if (replacing || factor >= 2)
        ZeroSurplusOutputs(outputs, bout, co, count);
    UpdateBlockLimits(inputs, outputs, count, replacing);
    if (gainCompensationActive_)
    {
        YAudioGainCompensation& gainCompensation = *gainCompensation_.Get(); // made by the set-up
        if (bin > 0)
            gainCompensation.MeasureInput(inputs, count, ci);
        else
            gainCompensation.SetInputMeanSquare(kNoInputMeanSquare);
    }
    // A plug-in with inputs whose host passes none runs at the host rate.
    const bool oversampled = factor >= 2 && (inputs || bin == 0);
    float** effectiveInputs = oversampled ? ProcessOversampled(inputs, outputs, count, replacing)
                                          : ProcessDirect(inputs, outputs, count, replacing);
    PostProcess(effectiveInputs, outputs, count);
}

void YAudioPlugin::ZeroSurplusOutputs(float** outputs, int32_t busCount, int32_t channels, int32_t count) noexcept
{
    const int32_t hostChannels = std::min(GetHostOutputChannels(), kSlotsPerBus);
    for (int32_t b = 0; b < busCount; ++b)
    {
        for (int32_t c = channels; c < hostChannels; ++c)
        {
            if (float* output = outputs[b * kSlotsPerBus + c])
                sig::Zero(output, count);
        }
    }
}

float** YAudioPlugin::ProcessOversampled(float** inputs, float** outputs, int32_t count, bool replacing)
{
    const int32_t factor = GetOversamplingFactor();
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    const int32_t cmax = std::max(std::min(GetInputChannelCount(), kSlotsPerBus), co);
    const int32_t bin = GetInputBusCount();
    const int32_t bout = GetOutputBusCount();
    const int32_t bmax = std::max(bin, bout);
    YAudioOversampler* oversampler = oversampler_.Get();
    bool ready = oversampler != nullptr;
    for (int32_t slot = 0; slot < bmax * kSlotsPerBus; ++slot)
        if (slot % kSlotsPerBus < cmax && !Slot(slot).oversamplerState)
            ready = false;
    if (!ready)
    {
        // The set-up failed half-way: nothing to process with.
        for (int32_t c = 0; c < co; ++c)
            if (replacing)
                sig::Zero(outputs[c], count);
        return inputs;
    }
    for (int32_t b = 0; b < bmax; ++b)
    {
        for (int32_t c = 0; c < cmax; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            YAudioOversampler::ChannelState& state = *Slot(slot).oversamplerState;
            if (inputs && b < bin)
            {
                oversampler->Upsample(state, inputs[slot], count);
                internalPointers_[slot] = state.GetUpsampledInput();
            }
            else
            {
                oversampler->UpsampleSilence(state, count);
                internalPointers_[slot] = nullptr;
            }
            processedPointers_[slot] = state.GetUpsampledOutput();
        }
    }
    // Events wait for their host sample, which is factor internal samples.
    pendingEvents_.MultiplyOffsets(factor);
    ProcessEventSplit(internalPointers_, processedPointers_, count * factor);
    pendingEvents_.DivideOffsets(factor);
    // Every output bus comes back, not only the main one.
    for (int32_t b = 0; b < bout; ++b)
        for (int32_t c = 0; c < co; ++c)
            oversampler->Downsample(*Slot(b * kSlotsPerBus + c).oversamplerState, outputs[b * kSlotsPerBus + c], count,
                                    !replacing);
    const float clip = float(GetOutputClipLevel());
    if (clip >= 0.0f)
    {
        for (int32_t c = 0; c < co; ++c)
            for (int32_t i = 0; i < count; ++i)
                outputs[c][i] = std::clamp(outputs[c][i], -clip, clip);
    }
    return inputs;
}

float** YAudioPlugin::ProcessDirect(float** inputs, float** outputs, int32_t count, bool replacing)
{
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    const int32_t cmax = std::max(std::min(GetInputChannelCount(), kSlotsPerBus), co);
    const int32_t bout = GetOutputBusCount();
    if (!replacing)
    {
        // Routing rewrites the inputs in place; an accumulating host's
        // inputs may be the very outputs the result is added to, so the
        // routing works on copies.
        float** effectiveInputs = inputs;
        if (inputs && activeChannelMode_ != YChannelMode::LeftRight)
            effectiveInputs = CopyInputs(inputs, &ChannelSlot::inputCopy, inputCopyPointers_, count);
        // The effect writes into internal buffers, which are then added.
        EnsureInternalBuffers(count);
        for (int32_t b = 0; b < bout; ++b)
            for (int32_t c = 0; c < cmax; ++c)
                sig::Zero(internalPointers_[b * kSlotsPerBus + c], count);
        ProcessEventSplit(effectiveInputs, internalPointers_, count);
        for (int32_t b = 0; b < bout; ++b)
            for (int32_t c = 0; c < co; ++c)
                sig::AddInPlace(internalPointers_[b * kSlotsPerBus + c], outputs[b * kSlotsPerBus + c], count);
        return effectiveInputs;
    }
    float** effectiveInputs = inputs;
    // Routing changes the inputs in place, and an in-place host would see
    // the effect overwrite what it still reads: work on copies then.
    if (inputs && (inputs[0] == outputs[0] || activeChannelMode_ != YChannelMode::LeftRight))
        effectiveInputs = CopyInputs(inputs, &ChannelSlot::internalBuffer, internalPointers_, count);
    ProcessEventSplit(effectiveInputs, outputs, count);
    return effectiveInputs;
}

float** YAudioPlugin::CopyInputs(float** inputs, YSampleArray ChannelSlot::*buffer, float** pointers, int32_t count)
{
    const int32_t channels = std::min(std::max(GetInputChannelCount(), GetOutputChannelCount()), int32_t(kSlotsPerBus));
    const int32_t buses = std::max(GetInputBusCount(), GetOutputBusCount());
    for (int32_t b = 0; b < buses; ++b)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            YSampleArray& samples = Slot(slot).*buffer;
            samples.SetSize(count);
            pointers[slot] = samples.Items();
            if (b < GetInputBusCount())
                sig::Copy(inputs[slot], pointers[slot], count);
        }
    }
    return pointers;
}

void YAudioPlugin::EnsureInternalBuffers(int32_t count)
{
    const int32_t channels = std::min(std::max(GetInputChannelCount(), GetOutputChannelCount()), int32_t(kSlotsPerBus));
    const int32_t buses = std::max(GetInputBusCount(), GetOutputBusCount());
    for (int32_t b = 0; b < buses; ++b)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            YSampleArray& samples = Slot(slot).internalBuffer;
            samples.SetSize(count);
            internalPointers_[slot] = samples.Items();
        }
    }
}

void YAudioPlugin::FixAudioBuffers(float** channels, int32_t hostChannels, int32_t channelCount, int32_t busCount,
                                   bool isInput, int32_t count)
{
    YGuardedVoid("YAudioPlugin::FixAudioBuffers",
                 [&]
                 {
                     if (!channels || count <= 0)
                         return;
                     channelCount = std::min(channelCount, int32_t(kSlotsPerBus));
                     busCount = std::min(busCount, int32_t(kMaxBuses));
                     float* scratch = nullptr;
                     if (isInput)
                     {
                         // Silence first (cleared every block: routing and the
                         // anti-denormal offset write into the inputs), then the
                         // mono copies, one per bus.
                         inputScratch_.SetSize(count * (1 + busCount));
                         scratch = inputScratch_.Items();
                         sig::Zero(scratch, count);
                     }
                     else
                     {
                         outputScratch_.SetSize(count);
                         scratch = outputScratch_.Items();
                     }
                     const bool fewer = hostChannels > 0 && hostChannels < channelCount;
                     for (int32_t b = 0; b < busCount; ++b)
                     {
                         float** bus = channels + b * kSlotsPerBus;
                         // A host that gives no channels may leave the slots unset.
                         if (hostChannels == 0 || !bus[0])
                         {
                             std::fill(bus, bus + channelCount, scratch);
                             continue;
                         }
                         const int32_t present = fewer ? hostChannels : channelCount;
                         for (int32_t c = 1; c < present; ++c)
                             if (!bus[c])
                                 bus[c] = bus[c - 1];
                         if (!fewer)
                             continue;
                         std::fill(bus + hostChannels, bus + channelCount, scratch);
                         if (isInput && hostChannels == 1 && channelCount == 2)
                         {
                             float* copy = scratch + count * (1 + b);
                             sig::Copy(bus[0], copy, count);
                             bus[1] = copy;
                         }
                     }
                 });
}

void YAudioPlugin::ProcessBypass(float** inputs, float** outputs, int32_t count)
{
    const int32_t bout = GetOutputBusCount();
    const int32_t passed = inputs ? std::min(GetInputBusCount(), bout) : 0;
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    for (int32_t b = 0; b < passed; ++b)
    {
        for (int32_t c = 0; c < co; ++c)
        {
            const int32_t slot = b * kSlotsPerBus + c;
            if (bypassDelayLength_ > 0)
                DelayThroughQueue(Slot(slot).bypassQueue, outputs[slot], inputs[slot], count);
            else if (outputs[slot] != inputs[slot])
                sig::Copy(inputs[slot], outputs[slot], count);
        }
    }
    for (int32_t b = passed; b < bout; ++b)
        for (int32_t c = 0; c < co; ++c)
            sig::Zero(outputs[b * kSlotsPerBus + c], count);
}

void YAudioPlugin::DelayThroughQueue(YArrayQueue<float>& queue, float* output, const float* input, int32_t count)
{
    if (queue.GetCount() > 0)
    {
        queue.PushArray(input, count);
        queue.Pop(output, count);
    }
    else if (output != input)
    {
        sig::Copy(input, output, count);
    }
}

void YAudioPlugin::PostProcess(float** /*inputs*/, float** outputs, int32_t count)
{
    const int32_t co = std::min(GetOutputChannelCount(), kSlotsPerBus);
    if (gainCompensationActive_)
        gainCompensation_.Get()->ProcessOutput(outputs, count, co); // made by the set-up
    if (limiterActive_)
    {
        for (int32_t c = 0; c < co; ++c)
            LimitBlock(limiterParameters_, Slot(c).limiterState, outputs + c, outputs + c, count, 1);
    }
}
