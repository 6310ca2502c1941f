/*
 * Host settings are recorded here and turned into channel counts, delay lines and buffers for
 * processing. The setters for mode, surround channels, sample rate and block size only store
 * values; InitProcessing takes all plugin locks and InitProcessingLocked then derives the working
 * state from them. Its steps build on each other: counts first, then slots, then the oversampler,
 * whose stored latency the bypass delay and gain compensation use. Latency and tail are reported
 * in host samples, although the plugin's own figures count samples at the oversampled rate.
 */
#include <algorithm>
#include <cmath>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
inline constexpr const char* kPluginFormatNames[] = {"VST", "VST3", "AU"};

// Room for blocks of length samples and not much more: the set-up a host
// makes before it names its block size reserves for the longest blocks, and
// the host's own set-up gives back what its shorter blocks never use. The
// samples the array holds stay, up to length.
void ReserveFitting(YSampleArray& samples, int32_t length)
{
    // Capacity up to the growth size for length is tolerated; only a larger array is trimmed. The
    // count is cut first, so at most length samples are left when the storage is refitted.
    if (samples.Capacity() > YListGrowthSize(length))
    {
        samples.SetSize(std::min(samples.Count(), length));
        samples.Resize();
    }
    samples.ReserveCount(length);
}
} // namespace

// --- Host layout and settings ----------------------------------------------------

int32_t YAudioPlugin::GetInputBusCount()
{
    // Whole buses only: 5 channel names at 2 per bus give 2 buses, and the odd channel is left
    // out. The test on perBus guards the division.
    const int32_t perBus = GetChannelsPerBus();
    return perBus > 0 ? std::min(inputChannelNames_.Count() / perBus, kMaxBuses) : 0;
}

int32_t YAudioPlugin::GetOutputBusCount()
{
    const int32_t perBus = GetChannelsPerBus();
    return perBus > 0 ? std::min(outputChannelNames_.Count() / perBus, kMaxBuses) : 0;
}

// The lower bound of 1 keeps the bus counts' division valid, and the upper bound keeps a bus
// within its kSlotsPerBus slots.
void YAudioPlugin::SetChannelsPerBus(int32_t channels) noexcept
{
    channelsPerBus_.store(std::clamp(channels, 1, kSlotsPerBus), std::memory_order_relaxed);
}

void YAudioPlugin::SetChannelCounts(int32_t inputs, int32_t outputs)
{
    hostInputChannels_.store(inputs, std::memory_order_relaxed);
    hostOutputChannels_.store(outputs, std::memory_order_relaxed);
    // Set-up reruns only when the larger count moves: going from 2 in, 2 out to 1 in, 2 out stores
    // the new counts and returns.
    const int32_t larger = std::max(inputs, outputs);
    if (larger == hostChannels_.load(std::memory_order_relaxed))
        return;
    hostChannels_.store(larger, std::memory_order_relaxed);
    InitProcessing();
}

void YAudioPlugin::SetSampleRate(double rate) noexcept
{
    // Written as a negated comparison so that NaN is refused too; isfinite then refuses infinity.
    // A refused rate leaves the previous one in force.
    if (!(rate > 0.0) || !std::isfinite(rate))
        return;
    hostSampleRate_ = rate;
    // The internal rate follows at once, for example 4 * 48000 = 192000, but buffers and filters
    // keep their old set-up until InitProcessing runs.
    sampleRate = GetOversamplingFactor() * rate;
}

void YAudioPlugin::SetMaximumBlockSize(int32_t samples) noexcept
{
    if (samples > 0)
        maximumBlockSize_.store(samples, std::memory_order_relaxed);
}

void YAudioPlugin::SetOversamplingFactor(int32_t factor)
{
    factor = std::clamp(factor, 1, YAudioOversampler::kMaxFactor);
    if (factor == GetOversamplingFactor())
        return;
    // Held across both the store and the set-up, so a thread that takes these locks can't meet the
    // new factor with buffers sized for the old one. InitProcessing takes the locks again, so they
    // must allow nesting on one thread.
    YAllPluginLocks locks(*this);
    oversamplingFactor_.store(factor, std::memory_order_relaxed);
    InitProcessing();
}

// Records a request only. Processing state changes when InitProcessingLocked copies it to
// activeChannelMode_, together with the counts and delays that depend on the mode.
void YAudioPlugin::SetChannelMode(YChannelMode mode) noexcept
{
    requestedChannelMode_.store(int32_t(ChannelModeFromIndex(int32_t(mode))), std::memory_order_relaxed);
}

YChannelMode YAudioPlugin::GetChannelMode() const noexcept
{
    return YChannelMode(requestedChannelMode_.load(std::memory_order_relaxed));
}

void YAudioPlugin::SetSurroundChannelEnabled(int32_t channel, bool on) noexcept
{
    if (channel >= 0 && channel < kSlotsPerBus)
        requestedSurround_[channel].store(on, std::memory_order_relaxed);
}

bool YAudioPlugin::IsSurroundChannelEnabled(int32_t channel) const noexcept
{
    // The range tests come first and short-circuit, so an invalid channel reads as disabled
    // without touching the array.
    return channel >= 0 && channel < kSlotsPerBus && requestedSurround_[channel].load(std::memory_order_relaxed);
}

int32_t YAudioPlugin::GetPluginFormat() const noexcept
{
    return GetEnumNameTable<kPluginFormatNames>().Parse(pluginFormatName_, -1);
}

// --- Latency and tail ----------------------------------------------------------------

YAudioGainCompensation& YAudioPlugin::GetGainCompensation()
{
    if (!gainCompensation_.IsPublished())
        gainCompensation_.Publish(std::make_unique<YAudioGainCompensation>());
    return *gainCompensation_.Get();
}

const YAudioOversampler& YAudioPlugin::GetOversampler() const noexcept
{
    // Stands in until SetupOversampler publishes a real object, so callers get a valid reference
    // even for an instance that has never oversampled.
    static const YAudioOversampler kNeverOversampled;
    const YAudioOversampler* oversampler = oversampler_.Get();
    return oversampler ? *oversampler : kNeverOversampled;
}

int32_t YAudioPlugin::GetOversamplerLatency()
{
    if (GetOversamplingFactor() < 2)
        return 0;
    return oversamplerLatency_.load(std::memory_order_relaxed);
}

// GetLatency counts internal-rate samples and is divided down; the oversampler's share is already
// in host samples. With a latency of 101, factor 4 and 10 from the oversampler the result is 25 +
// 10 = 35.
int32_t YAudioPlugin::GetLatencySamples()
{
    return GetLatency() / GetOversamplingFactor() + GetOversamplerLatency();
}

void YAudioPlugin::UpdateLatency()
{
    const int32_t latency = GetLatencySamples();
    // The exchange stores and compares in one step, so when several threads see the same change
    // only one of them notifies the adapter.
    if (reportedLatency_.exchange(latency, std::memory_order_relaxed) != latency && pluginAdapter_)
        pluginAdapter_->ReportLatency();
}

int32_t YAudioPlugin::GetTailSamples()
{
    const int32_t tail = GetTailSize();
    // A negative tail is a special value, not a length, so it is passed on as -1 before any
    // scaling.
    if (tail < 0)
        return -1;
    const int32_t factor = GetOversamplingFactor();
    int32_t samples = tail > 0 ? tail / factor : 0;
    // Both parts count internal samples here: a tail of 1000 and an oversampler tail of 200 at
    // factor 4 give 250 + 50 = 300.
    if (factor >= 2)
        samples += oversamplerTail_.load(std::memory_order_relaxed) / factor;
    return samples;
}

// --- Set-up ------------------------------------------------------------------------------

void YAudioPlugin::InitProcessing()
{
    YGuardedVoid("YAudioPlugin::InitProcessing",
                 [&]
                 {
                     YAllPluginLocks locks(*this);
                     InitProcessingLocked();
                 });
}

// Expects the caller to hold all plugin locks. The requested mode and surround flags are copied
// first, since the channel counts, and through them the later steps, are worked out from the
// active copies.
void YAudioPlugin::InitProcessingLocked()
{
    const int32_t factor = GetOversamplingFactor();
    sampleRate = factor * hostSampleRate_;

    activeChannelMode_ = GetChannelMode();
    for (int32_t c = 0; c < kSlotsPerBus; ++c)
        activeSurround_[c] = requestedSurround_[c].load(std::memory_order_relaxed);
    UpdateChannelCounts();
    FitChannelSlots();

    const int32_t cmax = std::max(GetInputChannelCount(), GetOutputChannelCount());
    const int32_t bin = GetInputBusCount();
    const int32_t bout = GetOutputBusCount();
    const int32_t bmax = std::max(bin, bout);

    // Must precede the bypass delay and gain compensation: it stores the latency that
    // GetOversamplerLatency returns to them.
    SetupOversampler();
    SetUpChannelModeDelay(bmax, cmax);
    // Bypass needs an input and an output, so with 3 input buses and 2 output buses only the first
    // 2 get delay lines.
    SetUpBypassDelay(std::min(bin, bout), cmax);

    gainCompensationActive_ = IsAGC();
    if (gainCompensationActive_)
    {
        YAudioGainCompensation& gainCompensation = GetGainCompensation();
        gainCompensation.SetInputDelay(GetLatency() / factor + GetOversamplerLatency());
        gainCompensation.Init(cmax, hostSampleRate_, GetMaximumBlockSize());
    }
    ReserveProcessingBuffers(bmax, cmax);

    limiterActive_ = IsLimiter();
    if (limiterActive_)
    {
        limiterParameters_ = MakeLimiterParameters(hostSampleRate_);
        // The slot array may hold fewer slots than cmax asks for, hence the second bound.
        for (int32_t c = 0; c < std::min(cmax, slotBuses_ * kSlotsPerBus); ++c)
            Slot(c).limiterState = LimiterState{};
    }

    YMIDIProcessorBase::Reset();
    if (IsEditorCreated())
        setUpEvent_.PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
}

void YAudioPlugin::FitChannelSlots()
{
    // A bus has at least one channel: the declared channels bound the buses.
    const int32_t buses =
        std::clamp(std::max(inputChannelNames_.Count(), outputChannelNames_.Count()), 1, int32_t(kMaxBuses));
    // Slots only ever grow. A larger array replaces the old one with empty slots, so the later
    // set-up steps have to fill in oversampler states, queues and buffers again.
    if (buses <= slotBuses_)
        return;
    slots_ = std::make_unique<ChannelSlot[]>(size_t(buses * kSlotsPerBus));
    slotBuses_ = buses;
}

void YAudioPlugin::UpdateChannelCounts()
{
    const int32_t host = GetHostChannelCount();
    // A negative host count means none is known, and the plugin's own channels per bus are used
    // instead.
    const int32_t n = host >= 0 ? host : GetChannelsPerBus();
    modeChannels_ = GetChannelModeChannels(activeChannelMode_);
    if (activeChannelMode_ == YChannelMode::Surround)
    {
        // Only channels the host has can be processed.
        activeSurroundCount_ = 0;
        for (int32_t c = 0; c < std::min(n, kSlotsPerBus); ++c)
            activeSurroundCount_ += activeSurround_[c] ? 1 : 0;
        modeChannels_.effect = activeSurroundCount_;
    }
    const bool hasInputs = inputChannelNames_.Count() > 0;
    const int32_t blockInputs = hasInputs ? std::min(n, modeChannels_.host) : 0;
    const int32_t blockOutputs = std::min(n, modeChannels_.host);
    const int32_t effectInputs = hasInputs ? std::min(n, modeChannels_.effect) : 0;
    int32_t effectOutputs = std::min(n, modeChannels_.effect);
    // In these modes the effect's width applies only to a two-channel input; otherwise the effect
    // writes all n channels.
    if (activeChannelMode_ >= YChannelMode::Mono && activeChannelMode_ <= YChannelMode::StereoZeroMono)
        effectOutputs = blockInputs == 2 ? modeChannels_.effect : n;
    blockInputChannels_.store(blockInputs, std::memory_order_relaxed);
    blockOutputChannels_.store(blockOutputs, std::memory_order_relaxed);
    effectInputChannels_.store(effectInputs, std::memory_order_relaxed);
    effectOutputChannels_.store(effectOutputs, std::memory_order_relaxed);
}

void YAudioPlugin::SetupOversampler()
{
    // An instance that never oversamples never pays for the filters and the
    // internal-rate buffers.
    if (!oversampler_.IsPublished())
    {
        // Applies only while no oversampler exists. Once published, it is configured again on each
        // set-up, even when the factor has gone back to 1.
        if (GetOversamplingFactor() < 2)
            return;
        oversampler_.Publish(std::make_unique<YAudioOversampler>());
    }
    YAudioOversampler& oversampler = *oversampler_.Get();
    LockGuard processing(processingLock_);
    bool changed = oversampler.Configure(GetOversamplingFactor(), IsHighQualityOversampling(), hostSampleRate_);
    // A host asks for these from any thread, also while a set-up configures.
    oversamplerLatency_.store(oversampler.GetLatency(), std::memory_order_relaxed);
    oversamplerTail_.store(oversampler.GetTailLength(), std::memory_order_relaxed);
    const int32_t channels = std::min(std::max(GetInputChannelCount(), GetOutputChannelCount()), kSlotsPerBus);
    const int32_t buses = std::max(GetInputBusCount(), GetOutputBusCount());
    for (int32_t b = 0; b < buses; ++b)
    {
        for (int32_t c = 0; c < channels; ++c)
        {
            std::unique_ptr<YAudioOversampler::ChannelState>& state = Slot(b * kSlotsPerBus + c).oversamplerState;
            if (!state)
            {
                state = std::make_unique<YAudioOversampler::ChannelState>();
                changed = true;
            }
            // If the configuration is unchanged and no state had to be created, the channels keep
            // their contents across a repeated set-up.
            if (changed)
                oversampler.ResetChannel(*state);
            oversampler.ReserveChannel(*state, GetMaximumBlockSize());
        }
    }
}

void YAudioPlugin::SetUpChannelModeDelay(int32_t busCount, int32_t channelCount)
{
    // Cleared first, so the early returns below leave a length of 0, meaning no delay.
    channelModeDelayLength_ = 0;
    // These lines run at the internal rate, so a block counts times the factor: 512 samples at
    // factor 4 reserve 2048 on top of the latency, which is used undivided.
    const int32_t reserve = GetMaximumBlockSize() * GetOversamplingFactor();
    auto reset = [&](int32_t slot)
    {
        ResetDelayQueue(Slot(slot).channelModeQueue, channelModeDelayLength_);
        Slot(slot).channelModeQueue.Reserve(channelModeDelayLength_ + reserve);
    };
    if (activeChannelMode_ == YChannelMode::Surround)
    {
        // Every inactive channel passes through its own line.
        if (activeSurroundCount_ == channelCount)
            return;
        channelModeDelayLength_ = GetLatency();
        for (int32_t b = 0; b < busCount; ++b)
            for (int32_t c = 0; c < channelCount; ++c)
                reset(b * kSlotsPerBus + c);
        return;
    }
    // With more than one effect channel, no channel is left unprocessed and needing alignment.
    if (modeChannels_.effect > 1)
        return;
    // The unprocessed channel 1 of each bus waits for the processed one.
    channelModeDelayLength_ = GetLatency();
    for (int32_t b = 0; b < busCount; ++b)
        reset(b * kSlotsPerBus + 1);
}

void YAudioPlugin::SetUpBypassDelay(int32_t busCount, int32_t channelCount)
{
    // Unlike the channel mode lines, these hold host-rate samples: a latency of 64 at factor 4
    // plus 20 from the oversampler gives 36.
    bypassDelayLength_ = GetLatency() / GetOversamplingFactor() + GetOversamplerLatency();
    if (bypassDelayLength_ <= 0)
        return;
    for (int32_t b = 0; b < busCount; ++b)
    {
        for (int32_t c = 0; c < channelCount; ++c)
        {
            YArrayQueue<float>& queue = Slot(b * kSlotsPerBus + c).bypassQueue;
            queue.SetCount(0.0f, bypassDelayLength_);
            queue.Reserve(bypassDelayLength_ + GetMaximumBlockSize());
        }
    }
}

void YAudioPlugin::ReserveProcessingBuffers(int32_t busCount, int32_t channelCount)
{
    const int32_t block = GetMaximumBlockSize();
    const bool routed = activeChannelMode_ != YChannelMode::LeftRight;
    const int32_t inputBuses = std::min(GetInputBusCount(), int32_t(kMaxBuses));
    for (int32_t b = 0; b < busCount; ++b)
    {
        for (int32_t c = 0; c < channelCount; ++c)
        {
            ChannelSlot& slot = Slot(b * kSlotsPerBus + c);
            ReserveFitting(slot.internalBuffer, block);
            if (routed)
                ReserveFitting(slot.inputCopy, block);
            if (b < inputBuses)
                ReserveFitting(slot.hostInputCopy, block);
        }
    }
    preparedBlockSize_ = block;
    // Silence, then room for a mono copy per input bus.
    ReserveFitting(inputScratch_, block * (1 + GetInputBusCount()));
    ReserveFitting(outputScratch_, block);
}

// Leaves exactly length zeros queued, so the first samples pushed afterwards come out length
// samples later. A length of 0 leaves the queue empty.
void YAudioPlugin::ResetDelayQueue(YArrayQueue<float>& queue, int32_t length)
{
    queue.Drop(queue.GetCount());
    if (length > 0)
        queue.Push(0.0f, length);
}

void YAudioPlugin::ResetProcessing()
{
    YAllPluginLocks locks(*this);
    InitProcessing();
    captureStart_ = true;
}

// The light counterpart of ResetProcessing: it sets the same flag under the processing lock alone
// and leaves buffers and delay lines as they are.
void YAudioPlugin::RestartInterpolation()
{
    // Declared before the guard, so it exists while the lock is being waited for and is destroyed
    // only after the lock is released.
    const YLockInterest interest(lockInterest_);
    LockGuard processing(processingLock_);
    captureStart_ = true;
}

// --- Transport ---------------------------------------------------------------------------

void YAudioPlugin::GetHostSyncInfo(YMIDIState& record) const noexcept
{
    if (playing)
    {
        record.tempo = tempo;
        record.position = position;
        record.barStart = barStart;
        record.timelineSample = timelineSample;
        record.numerator = numerator;
        record.denominator = denominator;
        record.playing = playing;
        record.positionJumped = positionJumped;
        record.transportChanged = transportChanged;
        record.hostInfoA = hostInfoA;
        record.hostInfoB = hostInfoB;
        return;
    }
    // The tempo stays valid while stopped, but positions and the time signature become -1, so
    // readers must check for that before calculating with them.
    record.tempo = tempo;
    record.position = -1.0;
    record.barStart = -1.0;
    record.timelineSample = -1.0;
    record.numerator = -1;
    record.denominator = -1;
    record.playing = false;
    record.positionJumped = false;
    record.hostInfoA = false;
    record.hostInfoB = true;
}
