// The output-gain computation (a live measurement of the host's stream
// through the gain compensation, or an offline rendering of test notes for a
// plug-in without inputs) and the benchmark.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YRandomState.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YMIDINoteEvent.h"
#include "framework/dsp/YMovingAverage.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YProgressWindowFactory.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YThread.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginEditorSide.h"
#include "sdk/signal/SigDenormals.h"
#include "sdk/signal/SigVector.h"

namespace
{
// The live measurement: 40 steps of 100 ms.
constexpr int32_t kLiveSteps = 40;
// Forty steps of this length make the live measurement last about 4 seconds.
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

// A plug-in with inputs is measured on the host's stream over several seconds; one without inputs
// is rendered offline before this call returns.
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
    const YAudioGainCompensation* gainCompensation = gainCompensation_.Get();
    // Without a gain compensation object the result is 0.0.
    return gainCompensation ? gainCompensation->GetGain() : 0.0; // a fresh measurement's gain
}

std::unique_ptr<YProgressReport> YAudioPlugin::OpenEditorProgressWindow(const YString& title, double range)
{
    // The editor gets the first chance to open the window. With no editor, or when it returns
    // none, the global function of similar name opens it, with a null window provider if there is
    // no editor side.
    if (editor_)
        if (std::unique_ptr<YProgressReport> window = editor_->OpenProgressWindow(title, range))
            return window;
    YPluginEditorSide* side = GetPluginEditorSide();
    return ::OpenProgressWindow(side ? side->GetProgressWindows() : nullptr, title, range);
}

void YAudioPlugin::MeasureAGCGainLive()
{
    // A measurement still under way gives up its window first, so two never share liveMeasurement_
    // and its step counter.
    EndAGCMeasurement();
    liveMeasurement_ = OpenEditorProgressWindow(YTranslate("Computing optimal output gain using AGC"), kLiveSteps);
    liveMeasurementStep_ = 0;
    SetAGC(true);
    InitProcessing(); // a fresh measurement while the host keeps streaming
    // A step of the window's ticks; the last one, or a cancel, closes it.
    const auto tick = [this]
    {
        // The tick returns early while steps remain. Reaching the last step and catching an
        // exception both fall through to closing the window.
        try
        {
            if (!StepAGCMeasurement())
                return;
        }
        catch (const YException&)
        {
            // Cancelled: the measurement goes on.
        }
        EndAGCMeasurement();
    };
    // When ticks can be started, this method returns at once and the measurement carries on from
    // the tick handler, so the caller must not expect the gain to be set yet.
    if (liveMeasurement_->StartTicks(kLiveStepMilliseconds, tick))
        return;
    // No loop ticks the steps: they are waited for here.
    try
    {
        // Each wait comes before its step, so the gain is read only after all 40 intervals have
        // passed.
        do
            liveMeasurement_->Wait(kLiveStepMilliseconds);
        while (!StepAGCMeasurement());
    }
    catch (...)
    {
        // The window is released before the exception, a cancellation included, goes on to the
        // caller.
        EndAGCMeasurement();
        throw;
    }
    EndAGCMeasurement();
}

// Counts one interval and returns true once the gain has been applied. Steps 1 to 39 only move the
// progress bar; step 40 reads the result.
bool YAudioPlugin::StepAGCMeasurement()
{
    // A cancellation leaves the flag set: the measurement goes on, and the
    // next call applies it at once.
    liveMeasurement_->CheckCancelled();
    liveMeasurement_->SetPosition(++liveMeasurementStep_);
    if (liveMeasurementStep_ < kLiveSteps)
        return false;
    // The gain has to be read before compensation is switched off and processing is initialised
    // again.
    ApplyAGCGain(GetMeasuredAGCGain());
    SetAGC(false);
    InitProcessing();
    // Makes the next InterpolationPrepare capture the parameter values as they now are, so the new
    // gain does not start a ramp.
    captureStart_ = true;
    return true;
}

void YAudioPlugin::EndAGCMeasurement() noexcept
{
    liveMeasurement_.reset();
}

void YAudioPlugin::ComputeAGCGainOffline()
{
    // The locks are held through the whole rendering, because it drives the plug-in's own
    // processing state block by block.
    YAllPluginLocks locks(*this);
    ResetProcessing();

    const int32_t buses = std::clamp(GetOutputBusCount(), 0, kMaxBuses);
    const int32_t channels = std::clamp(GetOutputChannelCount(), 0, kSlotsPerBus);
    if (buses == 0 || channels == 0)
        return; // no output to render or measure
    std::vector<float> samples(size_t(buses) * size_t(channels) * kOfflineBlock, 0.0f);
    float* outputs[kMaxBuses * kSlotsPerBus] = {};
    // Every channel gets its own stretch of one shared buffer. With two channels per bus, bus 1
    // channel 0 starts at sample 2 * 256 = 512. Slots beyond the channel count stay null.
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < channels; ++c)
            outputs[b * kSlotsPerBus + c] = &samples[(size_t(b) * size_t(channels) + size_t(c)) * kOfflineBlock];

    const double rate = GetInternalSampleRate();
    YMovingAverage window;
    // At 48000 Hz the window spans 48000 * 0.05 = 2400 samples.
    window.SetLength(rate * kMeasureWindowSeconds);
    const double reciprocalLength = 1.0 / double(window.GetLength());
    YAudioFilters::Filter<double> kWeighting[2];
    SetupKWeightingFilter(kWeighting, rate);
    // The weighting is two filters in series, so channel c owns states 2c and 2c + 1, and the
    // index modulo 2 picks the filter that initialises each state.
    std::vector<YAudioFilters::FilterState> states(size_t(kMaxMeasuredChannels) * 2);
    for (size_t s = 0; s < states.size(); ++s)
        kWeighting[s % 2].RestartState(states[s]);

    const double roundedRate = RoundHalfUp(rate);
    // A rate that is not finite or not positive gives length 0, so no block is rendered and the
    // gain stays as it is.
    const int64_t length = roundedRate > 0.0 && std::isfinite(roundedRate) ? int64_t(roundedRate) * kOfflineSeconds : 0;
    const int64_t blocks = length / kOfflineBlock;
    // At 48000 Hz, 720000 samples make 2812 blocks and 468 blocks per phase. The minimum of 1
    // keeps the modulo in the loop from dividing by zero.
    const int64_t perPhase = std::max<int64_t>(1, length / (kOfflineBlock * kNotePhases));
    std::vector<float> filtered(kOfflineBlock);
    std::vector<float> meanSquare(kOfflineBlock);
    const int32_t measured = std::min(channels, kMaxMeasuredChannels);
    double peak = 0.0;
    for (int64_t i = 0; i < blocks; ++i)
    {
        // Six phases of 468 blocks end at block 2808; the second condition keeps the four blocks
        // left over from starting a seventh phase.
        if (i % perPhase == 0 && i / perPhase < kNotePhases)
        {
            // Notes 40, 59 and 78, each on for one phase and off for the next.
            const int64_t phase = i / perPhase;
            YMIDINoteEvent note = TestNote(int8_t(40 + 19 * (phase / 2)), phase % 2 == 0);
            ProcessNotePerform(note, true);
        }
        // The blocks go directly to ProcessEventSplit, with null inputs because this path serves
        // plug-ins that have none.
        ProcessEventSplit(nullptr, outputs, kOfflineBlock);
        if (measured == 0)
            continue;
        // The index covers the slots of the first bus only; further output buses are rendered but
        // do not count towards the level.
        for (int32_t c = 0; c < measured; ++c)
        {
            kWeighting[0].Run(states[size_t(c) * 2], outputs[c], filtered.data(), kOfflineBlock);
            // The second filter works in place on the first one's output.
            kWeighting[1].Run(states[size_t(c) * 2 + 1], filtered.data(), filtered.data(), kOfflineBlock);
            // Channel 0 overwrites what the previous block left, and later channels add to it, so
            // the buffer needs no clearing. Dividing by the channel count afterwards gives the
            // mean.
            for (int32_t k = 0; k < kOfflineBlock; ++k)
                meanSquare[size_t(k)] =
                    (c == 0 ? 0.0f : meanSquare[size_t(k)]) + filtered[size_t(k)] * filtered[size_t(k)];
        }
        sig::MultiplyConstantInPlace(1.0f / float(measured), meanSquare.data(), kOfflineBlock);
        // A non-finite value would otherwise enter the window's running sum and could spoil the
        // levels that follow.
        sig::ZeroNonFinite(meanSquare.data(), kOfflineBlock);
        AccumulateSlidingWindow(window, meanSquare.data(), kOfflineBlock);
        // The level is read once per block, after the window has moved on by 256 samples. The
        // lower limit of 0 keeps a slightly negative sum away from the square root.
        peak = std::max(peak, std::sqrt(std::max(0.0, window.sum * reciprocalLength)));
    }
    // A peak of 0.05 gives a gain of 0.2 / 0.05 = 4.
    if (peak > kSilentLevel)
        ApplyAGCGain(kTargetLevel / peak);
    // Clears what the test notes left behind before the locks are released to normal processing.
    ResetProcessing();
}

// --- Benchmark -----------------------------------------------------------------------

namespace
{
constexpr int32_t kBenchmarkSeconds = 30;
constexpr int32_t kBenchmarkBlock = 256;
constexpr int32_t kBenchmarkPollMilliseconds = 1000;

// The leading digits 0 to 3 in the placeholders follow the order of the four values
// FormatBenchmarkResult passes, so the two must change together.
const char* const kBenchmarkMessage =
    "Audio stream length: <l1>{0.2} seconds</l1><p><p>Processing time: <l1>{1.2} seconds</l1><p><p>Single core CPU "
    "usage: <l1>{2.2}%</l1><p><p>Single core can run: <l1>{3.1} instances</l1><p><p>The presented results are "
    "performing processing in the main thread, so the results in your host may be different depending on "
    "multithreading settings. The results are also affected by your current project settings, background "
    "applications etc. The benchmark does NOT take into account multi-core capabilities of your system as these are "
    "controlled solely by the host.";
} // namespace

// For a run of 1.5 seconds the usage is 1.5 * 100 / 30 = 5 percent, and 30 / 1.5 = 20 instances
// fit on one core.
YString YAudioPlugin::FormatBenchmarkResult(double seconds)
{
    return YFormat(YString(kBenchmarkMessage), int32_t(kBenchmarkSeconds), seconds, seconds * 100.0 / kBenchmarkSeconds,
                   kBenchmarkSeconds / seconds);
}

void YAudioPlugin::RunBenchmark()
{
    // The thread object doubles as the running flag: it exists from the start until EndBenchmark,
    // and a second request meanwhile is ignored.
    if (benchmarkThread_)
        return;
    try
    {
        // All three shared values are set before the worker starts, so a stop request or progress
        // left from an earlier run cannot reach it. A result of -1 means that no time was
        // measured.
        benchmarkResult_.store(-1.0, std::memory_order_relaxed);
        benchmarkProgress_.store(0.0, std::memory_order_relaxed);
        benchmarkStop_.store(false, std::memory_order_relaxed);
        benchmarkWindow_ = OpenEditorProgressWindow(YTranslate("Performing benchmark"), 1.0);
        benchmarkThread_ = std::make_unique<YThread>();
        benchmarkThread_->CreateSystemThread();
        benchmarkThread_->ExecuteEvent().AddHandler(this, &YAudioPlugin::BenchmarkWorker);
        benchmarkThread_->Start();
        if (benchmarkWindow_->StartTicks(kBenchmarkPollMilliseconds, [this] { PollBenchmark(); }))
            return;
        // No loop ticks the polls: the run is waited for here.
        while (benchmarkThread_)
        {
            benchmarkWindow_->Wait(kBenchmarkPollMilliseconds);
            PollBenchmark();
        }
    }
    catch (const YOutOfMemory&)
    {
        EndBenchmark();
        throw;
    }
    catch (const YException& e)
    {
        EndBenchmark();
        ShowErrorBox(e.GetMessage());
    }
}

void YAudioPlugin::PollBenchmark()
{
    try
    {
        // A cancel the user confirmed wins over a run that ended since the
        // last poll: no results the user said not to wait for.
        benchmarkWindow_->CheckCancelled();
        // While the worker runs, a poll only passes its progress on to the window.
        if (benchmarkThread_->GetResult() == YThread::kResultPending)
        {
            benchmarkWindow_->SetPosition(benchmarkProgress_.load(std::memory_order_relaxed));
            return;
        }
        // Ending first joins the worker, so the relaxed load below reads its final value, and the
        // progress window is gone before the result box opens.
        EndBenchmark();
        ShowInformationBox(YTranslate("Benchmark results"),
                           FormatBenchmarkResult(benchmarkResult_.load(std::memory_order_relaxed)));
    }
    catch (const YOutOfMemory&)
    {
        EndBenchmark();
        throw;
    }
    catch (const YException& e)
    {
        EndBenchmark();
        ShowErrorBox(e.GetMessage());
    }
}

void YAudioPlugin::EndBenchmark() noexcept
{
    // The stop flag must be set before the join, or the join would wait for the whole run. The
    // worker looks at it between blocks, so the wait can still last one block.
    benchmarkStop_.store(true, std::memory_order_relaxed);
    benchmarkThread_.reset(); // joined
    benchmarkWindow_.reset();
}

// Runs on the benchmark thread and reports back through the atomics alone: progress after each
// block, and the elapsed time only after a full run.
void YAudioPlugin::BenchmarkWorker(const YOnThreadNotifyParams& /*params*/)
{
    try
    {
        YAllPluginLocks locks(*this);
        ResetProcessing();

        const int32_t inputBuses = std::clamp(GetInputBusCount(), 0, kMaxBuses);
        const int32_t outputBuses = std::clamp(GetOutputBusCount(), 0, kMaxBuses);
        const int32_t inputChannels = std::clamp(GetInputChannelCount(), 0, kSlotsPerBus);
        const int32_t outputChannels = std::clamp(GetOutputChannelCount(), 0, kSlotsPerBus);
        std::vector<float> inputSamples(size_t(inputBuses) * size_t(inputChannels) * kBenchmarkBlock);
        std::vector<float> outputSamples(size_t(outputBuses) * size_t(outputChannels) * kBenchmarkBlock, 0.0f);
        float* inputs[kChannelSlots] = {};
        float* outputs[kChannelSlots] = {};
        for (int32_t b = 0; b < inputBuses; ++b)
            for (int32_t c = 0; c < inputChannels; ++c)
                inputs[b * kSlotsPerBus + c] =
                    &inputSamples[(size_t(b) * size_t(inputChannels) + size_t(c)) * kBenchmarkBlock];
        for (int32_t b = 0; b < outputBuses; ++b)
            for (int32_t c = 0; c < outputChannels; ++c)
                outputs[b * kSlotsPerBus + c] =
                    &outputSamples[(size_t(b) * size_t(outputChannels) + size_t(c)) * kBenchmarkBlock];
        // White noise from the program-wide generator, -0.99994 to 1.
        for (float& sample : inputSamples)
            sample = float((double(YRandomState32::Bits15(g_RandomState32.Next())) - 16383.0) / 16384.0);
        // A plug-in without inputs gets one held note in place of the noise, so that it has
        // something to render.
        if (inputChannelNames_.Count() == 0)
        {
            YMIDINoteEvent note = TestNote(40, true);
            ProcessNotePerform(note, true);
        }

        const double roundedRate = RoundHalfUp(GetHostSampleRate());
        const int64_t length =
            roundedRate > 0.0 && std::isfinite(roundedRate) ? int64_t(roundedRate) * kBenchmarkSeconds : 0;
        // At 48000 Hz this is 1440000 samples, or 5625 blocks. A length under one block skips the
        // run and leaves the result at -1.
        if (length >= kBenchmarkBlock)
        {
            const int64_t blocks = length / kBenchmarkBlock;
            sig::ScopedProcessingControl floatingPoint; // as a host's blocks run
            const auto start = std::chrono::steady_clock::now();
            int64_t i = 0;
            for (; i < blocks && !benchmarkStop_.load(std::memory_order_relaxed); ++i)
            {
                ProcessBlock(inputs, outputs, kBenchmarkBlock, true);
                // Relaxed order is enough because the value only drives the progress display and
                // guards no other data.
                benchmarkProgress_.store(double(i) / double(blocks), std::memory_order_relaxed);
            }
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            if (i == blocks) // a stopped run measured nothing
                benchmarkResult_.store(elapsed.count(), std::memory_order_relaxed);
        }
        ResetProcessing();
    }
    catch (...)
    {
        // The exception ends here and the result goes back to -1, so an unfinished run leaves no
        // time behind.
        benchmarkResult_.store(-1.0, std::memory_order_relaxed);
    }
}
