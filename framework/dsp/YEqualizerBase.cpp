/*
 * Holds the bands' defaults and limits, converts between width and Q, designs the pass stage, and
 * decides which thread runs a design. Changing a band, the listening state or a bound frequency
 * designs nothing by itself: UpdateFilters has to follow. It calls the virtual Redesign under a
 * flag that admits one thread at a time. The base's DesignSections empties the band count and
 * designs the pass stage, so an override calls it first and then appends its bands.
 */
#include "framework/dsp/YEqualizerBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/dsp/YEqualizerBandParameters.h"
#include "framework/dsp/YFilterDesign.h"

namespace
{
constexpr double kLowestHighPass = 21.0; // Hz; below it the high-pass is off
// Hz; above it the low-pass is off, so a bound 20 kHz means no low-pass, as 20 Hz means no
// high-pass.
constexpr double kHighestLowPass = 19999.0;
} // namespace

YEqualizerBase::YEqualizerBase()
{
    // No normalised value is negative, so -1 equals none of them until InitProcessing stores the
    // real ones.
    lastSent_.fill(-1.0);
    ResetBands(true);
}

double YEqualizerBase::QFromWidth(double width) noexcept
{
    // Width 0 gives Q 20, width 0.0625 gives 10.025 and width 1 gives 0.05. A negative width would
    // give NaN; Clamp keeps it within 0..1.
    return 20.0 - 19.95 * std::pow(width, 0.25);
}

double YEqualizerBase::WidthFromQ(double q) noexcept
{
    // Beyond 0.05..20 the fourth power would turn back: a Q of 1000 would
    // give the widest band.
    const double held = std::isnan(q) ? 0.05 : std::clamp(q, 0.05, 20.0);
    // The factor is 1 / 19.95. The base is zero or negative and the even power removes the sign: Q
    // 10.025 gives -0.5 and so 0.0625.
    return std::clamp(std::pow((held - 20.0) * 0.050125313283208024, 4.0), 0.0, 1.0);
}

void YEqualizerBase::ResetBands(bool force)
{
    if (!force)
        return; // the band set is always complete
    for (int32_t i = 0; i < kBandCount; ++i)
    {
        BandPoint& band = bands_[size_t(i)];
        band = BandPoint();
        // Spaces the bands evenly over the three decades from 20 Hz, a seventh of the range apart:
        // the first lies near 54 Hz, the fourth near 1036 Hz.
        band.X = kMinX + 3.0 * double(i + 1) / 7.0;
        band.Enabled = i == 3;
    }
    bands_[0].type = YAudioFilters::LowShelf;
    bands_[kBandCount - 1].type = YAudioFilters::HighShelf;
}

void YEqualizerBase::ResetSettings()
{
    ResetBands(true);
    listen = ListenState();
    areas.Clear();
}

void YEqualizerBase::BandPoint::Clamp() noexcept
{
    // NaN is tested first because std::clamp would return it; infinities go to the nearer limit.
    X = std::isnan(X) ? kMinX : std::clamp(X, kMinX, kMaxX);
    Y = std::isnan(Y) ? 0.0 : std::clamp(Y, kMinGain, kMaxGain);
    width = std::isnan(width) ? kDefaultWidth : std::clamp(width, 0.0, 1.0);
    type = std::clamp(type, 0, kMaxBandType);
    Order = std::clamp(Order, 0, kMaxOrder);
    // Each harmonic's gain is the previous one's times the depth: beyond ±1
    // the series grows without end.
    harmonics.Depth = std::isnan(harmonics.Depth) ? 0.0 : std::clamp(harmonics.Depth, -1.0, 1.0);
}

void YEqualizerBase::InitProcessing(double sampleRate, double depth)
{
    GetBandParameters(*this, lastSent_.data());
    sampleRate_ = sampleRate;
    depth_ = float(depth);
    // Comes last because the design reads the rate and depth set above.
    UpdateFilters();
}

void YEqualizerBase::BindPassFrequencies(double* highPassLog10, double* lowPassLog10) noexcept
{
    // The pointers are kept and read again at each design, so the values must outlive their
    // binding; null unbinds a filter.
    highPassLog10_ = highPassLog10;
    lowPassLog10_ = lowPassLog10;
}

void YEqualizerBase::UpdateFilters()
{
    // Every caller asks; whoever holds the design flag designs until no
    // request is left, so no caller waits and none is lost.
    updateRequested_.store(true, std::memory_order_release);
    // The outer loop catches a request made after the inner loop ended but before the flag was
    // released: its caller saw the flag held and left, so this thread must look again.
    while (updateRequested_.load(std::memory_order_acquire))
    {
        if (designing_.exchange(true, std::memory_order_acquire))
            return; // the designing thread sees the request
        // The request is cleared before designing, so one arriving during Redesign causes another
        // pass. Several arriving together cost only one.
        while (updateRequested_.exchange(false, std::memory_order_acq_rel))
            Redesign();
        designing_.store(false, std::memory_order_release);
    }
}

void YEqualizerBase::DesignSections(YEqualizerSections& sections) const
{
    sections.count = 0;
    DesignPassStage(sections);
}

void YEqualizerBase::DesignPassStage(YEqualizerSections& sections) const
{
    // Cleared first, so every early return and every frequency out of range leaves the filter off.
    // The counts are set only together with their flag.
    sections.highPassActive = false;
    sections.lowPassActive = false;
    if (listen.regionListen || listen.IsSoloing() || !(sampleRate_ > 0.0))
        return;
    const double nyquist = sampleRate_ / 2.0;
    if (highPassLog10_)
    {
        const double f = std::pow(10.0, *highPassLog10_);
        if (f >= kLowestHighPass && f < nyquist)
        {
            sections.highPassCount = YAudioFilters::DesignFilterCascade(sections.highPass, YAudioFilters::HighPass,
                                                                        HighPassSlope, f, sampleRate_);
            sections.highPassActive = true;
        }
    }
    if (lowPassLog10_)
    {
        const double f = std::pow(10.0, *lowPassLog10_);
        if (f <= kHighestLowPass && f > 0.0 && f < nyquist)
        {
            sections.lowPassCount = YAudioFilters::DesignFilterCascade(sections.lowPass, YAudioFilters::LowPass,
                                                                       LowPassSlope, f, sampleRate_);
            sections.lowPassActive = true;
        }
    }
}
