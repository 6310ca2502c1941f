// The output-gain computation: a live measurement of the host's stream
// through the gain compensation, or an offline rendering of test notes for a
// plug-in without inputs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YMIDINoteEvent.h"
#include "framework/dsp/YMovingAverage.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YProgressWindow.h"
#include "sdk/signal/SigVector.h"

namespace
{
// The live measurement: 40 steps of 100 ms.
constexpr int32_t kLiveSteps = 40;
constexpr int32_t kLiveStepMilliseconds = 100;

// The offline rendering: 15 seconds in blocks of 256, six phases of test
// notes, the loudest 50 ms brought to a K-weighted RMS of 0.2.
constexpr int32_t kOfflineBlock = 256;
constexpr int32_t kOfflineSeconds = 15;
constexpr int32_t kNotePhases = 6;
constexpr int32_t kMaxMeasuredChannels = YAudioPlugin::kSlotsPerBus;
constexpr double kMeasureWindowSeconds = 0.05;
constexpr double kTargetLevel = 0.2;
constexpr double kSilentLevel = 0.0001;

YMIDINoteEvent TestNote(int8_t note, bool on) noexcept
{
    YMIDINoteEvent event;
    event.note = note;
    event.kind = on ? YMIDINoteEvent::Kind::NoteOn : YMIDINoteEvent::Kind::NoteOff;
    event.velocity = 1.0;
    return event;
}
} // namespace

void YAudioPlugin::ComputeAGCGain()
{
    const bool hasInputs = inputChannelNames_.Count() > 0;
    // A measurement started earlier (the flag is still set) is applied now.
    if (hasInputs && IsAGC())
    {
        ApplyAGCGain(GetMeasuredAGCGain());
        return;
    }
    if (hasInputs)
        MeasureAGCGainLive();
    else
        ComputeAGCGainOffline();
}

double YAudioPlugin::GetMeasuredAGCGain()
{
    LockGuard processing(processingLock_); // the audio thread moves the gain
    return gainCompensation_.GetGain();
}

void YAudioPlugin::MeasureAGCGainLive()
{
    std::unique_ptr<YProgressWindow> progress =
        OpenProgressWindow(YTranslate("Computing optimal output gain using AGC"), kLiveSteps);
    SetAGC(true);
    InitProcessing(); // a fresh measurement while the host keeps streaming
    // A cancellation leaves the flag set: the measurement goes on, and the
    // next call applies it at once.
    for (int32_t step = 0; step < kLiveSteps; ++step)
    {
        progress->CheckCancelled();
        progress->SetPosition(step + 1);
        progress->Wait(kLiveStepMilliseconds);
    }
    ApplyAGCGain(GetMeasuredAGCGain());
    SetAGC(false);
    InitProcessing();
    captureStart_ = true;
}

void YAudioPlugin::ComputeAGCGainOffline()
{
    LockGuard setup(setupLock_);
    LockGuard editor(editorLock_);
    LockGuard processing(processingLock_);
    ResetProcessing();

    const int32_t buses = std::clamp(GetOutputBusCount(), 0, kMaxBuses);
    const int32_t channels = std::clamp(GetOutputChannelCount(), 0, kSlotsPerBus);
    std::vector<float> samples(size_t(buses) * size_t(channels) * kOfflineBlock, 0.0f);
    float* outputs[kMaxBuses * kSlotsPerBus] = {};
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < channels; ++c)
            outputs[b * kSlotsPerBus + c] = &samples[(size_t(b) * size_t(channels) + size_t(c)) * kOfflineBlock];

    const double rate = GetInternalSampleRate();
    YMovingAverage window;
    window.SetLength(rate * kMeasureWindowSeconds);
    const double reciprocalLength = 1.0 / double(window.GetLength());
    YAudioFilters::Filter<double> kWeighting[2];
    SetupKWeightingFilter(kWeighting, rate);
    std::vector<YAudioFilters::FilterState> states(size_t(kMaxMeasuredChannels) * 2);
    for (size_t s = 0; s < states.size(); ++s)
        kWeighting[s % 2].RestartState(states[s]);

    const double roundedRate = RoundHalfUp(rate);
    const int64_t length = roundedRate > 0.0 && std::isfinite(roundedRate) ? int64_t(roundedRate) * kOfflineSeconds : 0;
    const int64_t blocks = length / kOfflineBlock;
    const int64_t perPhase = std::max<int64_t>(1, length / (kOfflineBlock * kNotePhases));
    std::vector<float> filtered(kOfflineBlock);
    std::vector<float> meanSquare(kOfflineBlock);
    const int32_t measured = std::min(channels, kMaxMeasuredChannels);
    double peak = 0.0;
    for (int64_t i = 0; i < blocks; ++i)
    {
        if (i % perPhase == 0 && i / perPhase < kNotePhases)
        {
            // Notes 40, 59 and 78, each on for one phase and off for the next.
            const int64_t phase = i / perPhase;
            YMIDINoteEvent note = TestNote(int8_t(40 + 19 * (phase / 2)), phase % 2 == 0);
            ProcessNotePerform(note, true);
        }
        ProcessEventSplit(nullptr, outputs, kOfflineBlock);
        if (measured == 0)
            continue;
        for (int32_t c = 0; c < measured; ++c)
        {
            kWeighting[0].Run(states[size_t(c) * 2], outputs[c], filtered.data(), kOfflineBlock);
            kWeighting[1].Run(states[size_t(c) * 2 + 1], filtered.data(), filtered.data(), kOfflineBlock);
            for (int32_t k = 0; k < kOfflineBlock; ++k)
                meanSquare[size_t(k)] =
                    (c == 0 ? 0.0f : meanSquare[size_t(k)]) + filtered[size_t(k)] * filtered[size_t(k)];
        }
        sig::MultiplyConstantInPlace(1.0f / float(measured), meanSquare.data(), kOfflineBlock);
        sig::ZeroNonFinite(meanSquare.data(), kOfflineBlock);
        AccumulateSlidingWindow(window, meanSquare.data(), kOfflineBlock);
        peak = std::max(peak, std::sqrt(std::max(0.0, window.sum * reciprocalLength)));
    }
    if (peak > kSilentLevel)
        ApplyAGCGain(kTargetLevel / peak);
    ResetProcessing();
}
