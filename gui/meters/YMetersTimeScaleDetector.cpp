/*
 * Turns the pitch of incoming samples into a time scale for a graph of a given width. Create
 * builds the pitch detector and publishes its pointer, and until then Process detects nothing.
 * Once published, Process feeds it each block, reads the pitch about five times a second and
 * derives the scale from it.
 */
#include "gui/meters/YMetersTimeScaleDetector.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YPitchDetectorFFT.h"
#include "framework/platform/LockGuard.h"

YMetersTimeScaleDetector::YMetersTimeScaleDetector() = default;

// Defined here because destroying the owned detector needs its complete type, which the header
// only declares.
YMetersTimeScaleDetector::~YMetersTimeScaleDetector() = default;

void YMetersTimeScaleDetector::Configure(YPitchDetectorFFT& detector, double rate)
{
    detector.gateThreshold = 0.001;
    detector.averagingTime = 0.001;
    detector.UpdateStabilization();
    detector.SetOverlap(0.8);
    detector.speed = 0.75;
    detector.UpdateSpeed();
    detector.minimumFrequency = 20.0;
    detector.SetFrameSize(YPitchDetectorFFT::kFrameSize);
    detector.SetSampleRate(rate);
    detector.UpdateFrequencyRange();
    counter_ = 0;
}

void YMetersTimeScaleDetector::Create(YSynchronizer* synchronizer, const double& rate)
{
    const std::lock_guard<std::mutex> creating(creation_);
    if (owned_)
        return;
    // Built and set up outside the processing lock, so no block passes its
    // input through for the allocation; a rate changed meanwhile is applied
    // under the lock, as a set-up would.
    auto detector = std::make_unique<YPitchDetectorFFT>();
    double configured = 0.0;
    {
        LockGuardOptional lock(synchronizer);
        configured = rate;
    }
    Configure(*detector, configured);
    LockGuardOptional lock(synchronizer);
    if (rate != configured)
        Configure(*detector, rate);
    owned_ = std::move(detector);
    // Published last: the release store pairs with the acquire loads, so a thread that sees the
    // pointer also sees the configured detector.
    detector_.store(owned_.get(), std::memory_order_release);
}

void YMetersTimeScaleDetector::SetSampleRate(double rate)
{
    if (YPitchDetectorFFT* detector = detector_.load(std::memory_order_acquire))
        Configure(*detector, rate);
}

std::optional<YMetersTimeScaleDetector::Scale> YMetersTimeScaleDetector::Process(const float* samples, int32_t count,
                                                                                 int32_t width, double rate) noexcept
{
    YPitchDetectorFFT* const detector = detector_.load(std::memory_order_acquire);
    if (!detector)
    {
        Stop();
        return std::nullopt;
    }
    detector->AddSamples(samples, count);
    counter_ += count;
    if (!(5.0 * double(counter_) > rate))
        return std::nullopt;
    counter_ = 0;
    const double frequency = detector->GetPitch();
    if (!(frequency > 0.0))
        return std::nullopt;
    // Samples per pixel for one period across the width. At 48000 Hz, 400 pixels and 440 Hz it is
    // 0.27, under one sample, so four periods are shown instead, giving 1.09 and, truncated, 1
    // sample per pixel.
    double period = rate / (double(width) * frequency);
    double periods = 1.0;
    if (period < 1.0)
    {
        periods = std::ceil(1.0 / period);
        period *= periods;
    }
    const int32_t samplesPerPixel = std::max(1, int32_t(period));
    detectedLength_.store(int32_t(periods * samplesPerPixel * rate / frequency), std::memory_order_relaxed);
    return Scale{samplesPerPixel, period / rate};
}
