/*
 * Keeps a generator's settings and the sample table rendered from them. UpdateTable renders at
 * once under the lock, while RequestUpdate only raises flags that ProcessDeferredUpdate acts on
 * when it gets the lock without waiting. The buffers are made on demand; until then the getters
 * return silence and the envelope computers are merely marked stale. A spectrum passes to the
 * analysis worker through a filled flag that TakeAnalysisSpectrum clears.
 */
#include "framework/dsp/YSignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/core/YMessage.h"
#include "framework/core/YRandomState.h"
#include "framework/dsp/YSettingsPresetManager.h"
#include "framework/dsp/YSignalAnalysisWorker.h"
#include "framework/dsp/YSignalGeneratorBuffers.h"
#include "framework/dsp/YSignalShapes.h"
#include "framework/platform/LockGuard.h"
#include "sdk/signal/SigVector.h"

namespace
{
// Scales Smoothness to a radius, so 0.5 gives 128, and is also the width MakeBuffers reserves; a
// radius above it would exceed that reservation.
constexpr double kMaxSmoothingWidth = 256.0;

// What a generator without buffers shows: silence.
constexpr float kSilentTable[YSignalGeneratorSettings::kTableSize + 2] = {};

void ResetEnvelope(YEnvelope& envelope, double minX, double maxX, double minY, double maxY)
{
    envelope.points.Clear();
    envelope.MinX = minX;
    envelope.MaxX = maxX;
    envelope.MinY = minY;
    envelope.MaxY = maxY;
    envelope.InitEndPoints(minY, maxY);
}
} // namespace

YSignalGenerator::YSignalGenerator() : lockInUse_(&lock_)
{
    InitSignalShapeTables();
    smoother_.SetRadius(1.0);

    // The range is lowered first so that the point at -1 lies inside it. The points form one
    // cycle: 0, up to 1 at a quarter, down to -1 at three quarters, back to 0. Reset leaves this
    // envelope and the step values alone, so they get their start here.
    CustomEnvelope.MinY = -1.0;
    constexpr uint8_t kEnd = YEnvelopePointFlags::EndPoint | YEnvelopePointFlags::FixedY;
    CustomEnvelope.AddPoint(0.0, 0.0, kEnd);
    CustomEnvelope.AddPoint(0.25, 1.0);
    CustomEnvelope.AddPoint(0.75, -1.0);
    CustomEnvelope.AddPoint(1.0, 0.0, kEnd);
    for (int32_t i = 0; i < kMaxSteps; ++i)
        StepValues[i] = InitialStepValue(i);
    // There are no buffers yet, so this sets the values and marks the computers stale without
    // rendering.
    Reset();
}

YSignalGenerator::~YSignalGenerator() = default;

void YSignalGenerator::Reset()
{
    // Held to the end, where UpdateTable takes it again on the same thread, so the lock must allow
    // nesting.
    LockGuard guard(*lockInUse_);
    Mode = YSignalGeneratorMode::Normal;
    EnvelopeDepth = 0.0;
    StepDepth = 0.0;
    StepBaseLowest = true;
    StepQuantization = 1;
    customSamplePresent_ = false;
    CustomSampleDepth = 0.0;
    Smoothness = 0.0;

    Count = 32;
    std::fill(std::begin(Magnitudes), std::end(Magnitudes), 0.0f);
    std::fill(std::begin(Phases), std::end(Phases), 0.0f);
    Magnitudes[0] = 1.0f;

    Harmonicity = 0.5;
    Slope = -0.5;
    Fullness = 0.5;
    FundamentalMinimum = 0.75;
    Seed = g_RandomState64.Next();
    SampleRatio = 1.0;
    SamplePosition = 0.2;
    SampleAveraging = 1.0;
    DetectionMode = YHarmonicDetectionMode::AccurateByPitch;
    Sharpen = Noise = Clean = Compress = Harmonize = 0.0;

    Phase = Skew = FullSkew = Halve = 0.0;
    std::fill(std::begin(AddedHarmonic), std::end(AddedHarmonic), 0.0);
    std::fill(std::begin(AddedHarmonicPhase), std::end(AddedHarmonicPhase), 0.0);
    Fundamental = 1.0;
    TransformEnable = false;
    AmplitudeTransformEnable = false;
    ResetEnvelope(Transform, 0.0, 1.0, 0.0, 1.0);
    ResetEnvelope(AmplitudeTransform, -1.0, 1.0, -1.0, 1.0);
    UpdateTable();
}

void YSignalGenerator::CopyFrom(const YSignalGenerator& other)
{
    if (&other == this)
        return;
    LockGuard guard(*other.lockInUse_);
    // This covers the settings base only; a member added to the generator itself needs its own
    // line below.
    static_cast<YSignalGeneratorSettings&>(*this) = other;
    customSamplePresent_ = other.customSamplePresent_;
    SourceSample.CopyFrom(other.SourceSample);
    AnalyzedPeriod.CopyFrom(other.AnalyzedPeriod);
    morphFraction_ = other.morphFraction_;
    smoother_.SetRadius(kMaxSmoothingWidth * other.Smoothness);
    customComputer_.CopyFrom(other.customComputer_);
    transformComputer_.CopyFrom(other.transformComputer_);
    amplitudeComputer_.CopyFrom(other.amplitudeComputer_);
    computersStale_ = other.computersStale_;
    if (other.buffers_)
    {
        // Does nothing when buffers exist; otherwise it also renders, and the next line replaces
        // that result with the source's contents.
        MakeBuffers();
        *buffers_ = *other.buffers_;
    }
    else
    {
        // Render reads the computers, and those copied from a source without buffers may be stale.
        if (buffers_ && computersStale_)
            RebuildComputers();
        Render(); // without buffers of its own too: the copy shows what its source would
    }
    // Set after the rendering above, so that the source's count is the one that stays.
    significantBins_ = other.significantBins_;
    // Both generators now share one lock, so the generator that owns it must outlive this one.
    lockInUse_ = other.lockInUse_;
}

void YSignalGenerator::RequestUpdate(bool regenerateHarmonics) noexcept
{
    if (regenerateHarmonics)
        regenerateHarmonics_.store(true, std::memory_order_relaxed);
    // Stored last with release: whoever sees the update pending also sees the harmonics flag set
    // before it.
    updatePending_.store(true, std::memory_order_release);
}

bool YSignalGenerator::ProcessDeferredUpdate()
{
    if (!updatePending_.load(std::memory_order_acquire))
        return false;
    // The audio thread never waits: while a writer holds the settings, the
    // update stays pending for the next call.
    if (lockInUse_->Lock(0) != YSynchronizer::kAcquired)
        return false;
    // Unlocks on each way out, including the early return without buffers.
    struct Release
    {
        YSynchronizer& lock;
        ~Release() { lock.Unlock(); }
    } release{*lockInUse_};
    if (!buffers_)
        return false; // the update waits for the buffers
    // Cleared before the work, so a request arriving during the render stays pending for the next
    // call. RebuildComputers is not called on this path; an edited envelope needs UpdateTable.
    updatePending_.store(false, std::memory_order_relaxed);
    if (regenerateHarmonics_.exchange(false, std::memory_order_relaxed))
        GenerateHarmonics();
    Render();
    return true;
}

void YSignalGenerator::UpdateTable()
{
    LockGuard guard(*lockInUse_);
    // Only a render reads the computers: a generator without buffers builds
    // them with its buffers.
    if (!buffers_)
    {
        computersStale_ = true;
        return;
    }
    RebuildComputers();
    Render();
}

void YSignalGenerator::RebuildComputers()
{
    BuildEnvelopeComputer(customComputer_, CustomEnvelope);
    BuildEnvelopeComputer(transformComputer_, Transform);
    BuildEnvelopeComputer(amplitudeComputer_, AmplitudeTransform);
    computersStale_ = false;
}

void YSignalGenerator::PrepareBuffers()
{
    LockGuard guard(*lockInUse_);
    MakeBuffers();
}

void YSignalGenerator::MakeBuffers()
{
    if (buffers_)
        return;
    // Everything is built before the members are set: if an allocation throws, buffers_ stays null
    // and a later call can try again.
    auto buffers = std::make_unique<Buffers>();
    auto fft = sig::RealFFT::Create(kTableOrder, true);
    smoother_.Reserve(kMaxSmoothingWidth, kTableSize);
    if (computersStale_)
        RebuildComputers();
    fft_ = std::move(fft);
    buffers_ = std::move(buffers);
    Render(); // the table the settings give, as if it had been there all along
    // Published after the render, so a thread that reads true with acquire finds a finished table.
    buffersReady_.store(true, std::memory_order_release);
}

const float* YSignalGenerator::GetTable() const noexcept
{
    // A pointer fetched before the buffers exist keeps showing silence; fetch it again once they
    // are made.
    return buffers_ ? buffers_->table : kSilentTable;
}

const float* YSignalGenerator::GetCustomSample() const noexcept
{
    return buffers_ ? buffers_->customSample : kSilentTable;
}

void YSignalGenerator::SetCustomSample(const YAudioSample& sample)
{
    const int32_t length = sample.GetLength();
    if (length <= 0 || !sample.GetChannel(0))
        YThrowMessage(YExceptionCode::InvalidArgument, "Specified sample is empty");
    LockGuard guard(*lockInUse_);
    MakeBuffers();
    const float* source = sample.GetChannel(0);
    float* target = buffers_->customSample;
    float peak = 0.0f;
    for (int32_t i = 0; i < kTableSize; ++i)
    {
        // Picks the source value at or below each position: a sample half the table's length gives
        // each value twice, one of double length skips every second. The product is formed in 64
        // bits because it can exceed int32_t.
        const float v = source[int64_t(i) * length / kTableSize];
        target[i] = std::isfinite(v) ? v : 0.0f;
        peak = std::max(peak, std::fabs(target[i]));
    }
    // Scales the peak to 1, so a peak of 0.25 multiplies by 4. Near silence is left alone, which
    // avoids a huge factor or a division by zero.
    if (peak > 1e-8f)
        sig::MultiplyConstantInPlace(1.0f / peak, target, kTableSize);
    // No render follows; the table needs UpdateTable or RequestUpdate to take up the sample.
    customSamplePresent_ = true;
}

void YSignalGenerator::SetAnalysisWorker(YSignalAnalysisWorker* worker)
{
    LockGuard guard(*lockInUse_); // no render uses the previous worker afterwards
    worker_.store(worker, std::memory_order_release);
}

bool YSignalGenerator::TakeAnalysisSpectrum(float* spectrum, int32_t& significantBins)
{
    if (!spectrumFilled_.load(std::memory_order_acquire))
        return false;
    sig::Copy(buffers_->spectrum, spectrum, kTableSize);
    significantBins = significantBins_;
    // Cleared only after both values are copied, since this lets the generator fill the spectrum
    // again.
    spectrumFilled_.store(false, std::memory_order_release);
    return true;
}

void YSignalGenerator::SetPresetManager(std::unique_ptr<YSettingsPresetManager> manager) noexcept
{
    presetManager_ = std::move(manager);
}
