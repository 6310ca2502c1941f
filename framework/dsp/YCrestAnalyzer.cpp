/*
 * Measures RMS against peak per channel and period. Accumulate squares the samples, K-weighted on
 * request, into the channel's sliding window and notes the largest raw magnitude and the sample
 * count; Finish passes both to the peak follower and divides RMS by peak. Windows, filter states
 * and followers carry over from period to period, while peak and count start afresh. Setup has to
 * come first, since it sizes the windows and sets the filters.
 */
#include "framework/dsp/YCrestAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YMeterSampleMath.h"
#include "framework/dsp/YSlidingWindowSum.h"
#include "sdk/signal/SigVector.h"

void YCrestAnalyzer::Setup(int32_t channels, double rate, double rmsLength)
{
    if (rate > 0.0)
        SetupKWeightingFilter(sections_, rate);
    // Truncates to whole samples: 0.4 s at 44100 Hz gives 17640, while 0.00001 s gives 0.441 and
    // is raised to 1.
    const int32_t length = std::max(1, int32_t(rmsLength * rate));
    BeginPeriod();
    for (int32_t c = 0; c < std::clamp(channels, 0, kMaxChannels); ++c)
    {
        windows_[size_t(c)].SetLength(double(length));
        followers_[size_t(c)].SetReleaseTime(0.1, rate);
        followers_[size_t(c)].Reset();
        // States lie in pairs by channel, so channel 3 owns entries 6 and 7; Accumulate uses the
        // same layout.
        for (int32_t s = 0; s < kStages; ++s)
            sections_[s].RestartState(states_[size_t(c * kStages + s)]);
    }
}

void YCrestAnalyzer::BeginPeriod() noexcept
{
    periods_.fill(Period{});
}

void YCrestAnalyzer::Accumulate(int32_t channel, const float* samples, int32_t count, bool prefilter) noexcept
{
    if (!samples || count <= 0 || channel < 0 || channel >= kMaxChannels)
        return;
    YMovingAverage& window = windows_[size_t(channel)];
    YAudioFilters::FilterState* states = &states_[size_t(channel * kStages)];
    float* scratch = scratch_.data();
    // Runs longer than the scratch go through in pieces, 600 samples as 256, 256 and 88; filter
    // state and window carry across the seams.
    for (int32_t done = 0; done < count; done += kScratchLength)
    {
        const int32_t n = std::min(kScratchLength, count - done);
        if (prefilter)
        {
            sections_[0].Run(states[0], samples + done, scratch, n);
            sections_[1].Run(states[1], scratch, scratch, n);
        }
        else
            sig::Copy(samples + done, scratch, n);
        sig::Multiply(scratch, scratch, scratch, n);
        AccumulateSlidingWindow(window, scratch, n);
    }
    Period& period = periods_[size_t(channel)];
    period.peak = std::max(period.peak, LargestFiniteMagnitude(samples, count));
    period.count += count;
}

double YCrestAnalyzer::Finish(int32_t channel) noexcept
{
    if (channel < 0 || channel >= kMaxChannels)
        return 1.0;
    // Taking the period also clears it, so the next Accumulate opens a new one without
    // BeginPeriod.
    const Period period = std::exchange(periods_[size_t(channel)], Period{});
    if (period.count == 0)
        return 1.0;
    YMeterPeakFollower& follower = followers_[size_t(channel)];
    follower.Follow(period.peak, period.count);
    const double rms = std::sqrt(std::max(0.0, windows_[size_t(channel)].GetMean()));
    const double peak = std::sqrt(follower.GetEnvelope());
    // An RMS of 0.25 under a peak of 0.5 gives 0.5. Near silence, or when the released peak has
    // sunk to the RMS or below, the result is 1, which also avoids dividing by zero.
    return rms < peak && peak > 1e-5 ? rms / peak : 1.0;
}

double YCrestAnalyzer::Ratio(int32_t channel, const float* samples, int32_t count, bool prefilter) noexcept
{
    if (!samples || count <= 0 || channel < 0 || channel >= kMaxChannels)
        return 1.0;
    Accumulate(channel, samples, count, prefilter);
    return Finish(channel);
}
