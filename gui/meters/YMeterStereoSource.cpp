#include "gui/meters/YMeterStereoSource.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "framework/core/YValueText.h"
#include "framework/dsp/YKWeightingFilter.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSlidingWindowSum.h"
#include "gui/meters/YMeterPeaks.h"

using Stereo = YMeters::YSourceStereo;

namespace
{
// One filter section for the sum (low lane) and the difference (high lane)
// signal side by side: each lane gets the operations, in the order, of the
// section run on its own (sig::Biquad's scalar loop), with the section's
// anti-denormal offset added to its float output.
class StereoSectionPair
{
public:
    StereoSectionPair(sig::Biquad64f32f& sum, sig::Biquad64f32f& difference) noexcept
        : sum_(sum), difference_(difference)
    {
        double s[sig::Biquad64f32f::kTapCount], d[sig::Biquad64f32f::kTapCount];
        sum.GetTaps(s);
        difference.GetTaps(d);
        b0_ = _mm_set_pd(d[0], s[0]);
        b1_ = _mm_set_pd(d[1], s[1]);
        b2_ = _mm_set_pd(d[2], s[2]);
        f1_ = _mm_set_pd(-d[4], -s[4]);
        f2_ = _mm_set_pd(-d[5], -s[5]);
        const sig::Biquad64f32f::History hs = sum.GetHistory(), hd = difference.GetHistory();
        x1_ = _mm_set_pd(hd.x1, hs.x1);
        x2_ = _mm_set_pd(hd.x2, hs.x2);
        y1_ = _mm_set_pd(hd.y1, hs.y1);
        y2_ = _mm_set_pd(hd.y2, hs.y2);
    }
    // Hands the histories back (dropping one that stopped being finite).
    ~StereoSectionPair()
    {
        sum_.SetHistory({Low(x1_), Low(x2_), Low(y1_), Low(y2_)});
        difference_.SetHistory({High(x1_), High(x2_), High(y1_), High(y2_)});
    }

    // Two float samples in the low lanes of input; the outputs likewise.
    __m128 Step(__m128 input) noexcept
    {
        const __m128d x = _mm_cvtps_pd(input);
        __m128d partial = _mm_add_pd(_mm_mul_pd(b0_, x), _mm_mul_pd(b1_, x1_));
        partial = _mm_add_pd(partial, _mm_mul_pd(b2_, x2_));
        partial = _mm_add_pd(partial, _mm_mul_pd(f2_, y2_));
        const __m128d y = _mm_add_pd(partial, _mm_mul_pd(f1_, y1_));
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return _mm_add_ps(_mm_cvtpd_ps(y), _mm_set1_ps(kAntiDenormal));
    }

private:
    static double Low(__m128d v) noexcept { return _mm_cvtsd_f64(v); }
    static double High(__m128d v) noexcept { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    sig::Biquad64f32f& sum_;
    sig::Biquad64f32f& difference_;
    __m128d b0_, b1_, b2_, f1_, f2_;
    __m128d x1_, x2_, y1_, y2_;
};
} // namespace

bool Stereo::HasSettings(const YStoreContext& /*context*/) const
{
    return true;
}

void Stereo::StoreSettings(const YStoreContext& context)
{
    bool on = GetPrefiltering();
    ExchangeFlag(context, "Prefiltering", on, true, YWriteRule::UnlessDefault, YMissingRule::GivesDefault);
    SetPrefiltering(on);
}

void Stereo::SetChannelsAndSampleRate(int32_t channels, double rate)
{
    YSourceSingleValue::SetChannelsAndSampleRate(channels, rate);
    window_.SetLength(0.4 * rate);
    filtersReady_ = false;
    if (rate > 0.0)
    {
        SetupKWeightingFilter(sections_, rate);
        // Loads the new taps with an empty history; later loads allocate nothing.
        for (int32_t s = 0; s < 2; ++s)
        {
            sections_[s].RestartState(sumStates_[s]);
            sections_[s].RestartState(differenceStates_[s]);
        }
        filtersReady_ = true;
    }
}

double Stereo::ComputeWidth(double mid, double side) noexcept
{
    const double largest = std::max(mid, side);
    if (!(largest > 0.0001))
        return 0.0;
    mid /= largest;
    side /= largest;
    return side > mid ? (side - mid) * 0.25 + 0.75 : side * 0.75;
}

void Stereo::FilteredPeaks(const float* left, const float* right, int32_t count, float& mid, float& side) noexcept
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 peaks = _mm_setzero_ps();
    // Runs of kFilterRunLength, so that a history that stopped
    // being finite is dropped where the filters run one by one drop it.
    for (int32_t done = 0; done < count; done += kFilterRunLength)
    {
        const int32_t n = std::min(kFilterRunLength, count - done);
        for (int32_t s = 0; s < 2; ++s)
        {
            sections_[s].LoadIPPState(sumStates_[s]);
            sections_[s].LoadIPPState(differenceStates_[s]);
        }
        StereoSectionPair first(*sumStates_[0].state64f32f, *differenceStates_[0].state64f32f);
        StereoSectionPair second(*sumStates_[1].state64f32f, *differenceStates_[1].state64f32f);
        for (int32_t i = done; i < done + n; ++i)
        {
            const __m128 input = _mm_set_ps(0.0f, 0.0f, left[i] - right[i], left[i] + right[i]);
            const __m128 output = _mm_and_ps(second.Step(first.Step(input)), magnitude);
            // Ordered as std::max(peak, value): a NaN leaves the peak.
            peaks = _mm_max_ps(output, peaks);
        }
    }
    mid = _mm_cvtss_f32(peaks);
    side = _mm_cvtss_f32(_mm_shuffle_ps(peaks, peaks, 1));
}

void Stereo::BeginPeriod() noexcept
{
    periodMid_ = 0.0f;
    periodSide_ = 0.0f;
    periodHasValue_ = false;
}

void Stereo::AccumulateChunk(const float* const* channels, int32_t offset, int32_t count, int32_t channelCount) noexcept
{
    if (channelCount < 2)
        return; // one channel: no value at all
    periodHasValue_ = true;
    const float* left = ChannelAt(channels, 0, channelCount, offset);
    const float* right = ChannelAt(channels, 1, channelCount, offset);
    if (!left || !right)
        return; // silence
    float mid = 0.0f;
    float side = 0.0f;
    if (filtersReady_ && GetPrefiltering())
        FilteredPeaks(left, right, count, mid, side);
    else
    {
        mid = YMeterPeaks::LargestMagnitudeOfSum(left, right, false, count);
        side = YMeterPeaks::LargestMagnitudeOfSum(left, right, true, count);
    }
    periodMid_ = std::max(periodMid_, mid);
    periodSide_ = std::max(periodSide_, side);
}

void Stereo::FinishPeriod(int32_t count) noexcept
{
    if (periodHasValue_)
        ProcessValue(ComputeWidth(periodMid_, periodSide_), count);
}

void Stereo::ProcessValue(double value, int32_t count) noexcept
{
    AccumulateSlidingWindowConstant(window_, float(value * value), count);
    main_.SetPower(std::max(0.0, window_.GetMean()));
    main_.RaiseMaximum(value);
    main_.Hold(value, count);
}

YString Stereo::FormatValue(double value) const
{
    if (value < 0.001)
        return "mono";
    if (value > 0.75)
        return "out";
    return FormatPercent(value * 1.3333333333333333);
}
