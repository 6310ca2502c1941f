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
// anti-denormal offset added to its float output. Its inputs, as doubles,
// sit in a buffer whose first two entries hold the input history, so the
// recursion keeps only its outputs in registers.
class StereoSectionPair
{
public:
    // inputs[0] and inputs[1] take the history; sample i goes to inputs[i + 2].
    StereoSectionPair(sig::Biquad64f32f& sum, sig::Biquad64f32f& difference, __m128d* inputs) noexcept
        : sum_(sum), difference_(difference), inputs_(inputs)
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
        inputs_[0] = _mm_set_pd(hd.x2, hs.x2);
        inputs_[1] = _mm_set_pd(hd.x1, hs.x1);
        y1_ = _mm_set_pd(hd.y1, hs.y1);
        y2_ = _mm_set_pd(hd.y2, hs.y2);
    }
    // Hands the histories back after count samples (dropping one that
    // stopped being finite).
    void HandBack(int32_t count) noexcept
    {
        const __m128d x1 = inputs_[count + 1], x2 = inputs_[count];
        sum_.SetHistory({Low(x1), Low(x2), Low(y1_), Low(y2_)});
        difference_.SetHistory({High(x1), High(x2), High(y1_), High(y2_)});
    }

    // Sample i's filtered pair (with the offset) in the low lanes.
    __m128 Step(int32_t i) noexcept
    {
        const __m128d* x = inputs_ + i + 2;
        __m128d partial = _mm_add_pd(_mm_mul_pd(b0_, x[0]), _mm_mul_pd(b1_, x[-1]));
        partial = _mm_add_pd(partial, _mm_mul_pd(b2_, x[-2]));
        partial = _mm_add_pd(partial, _mm_mul_pd(f2_, y2_));
        const __m128d y = _mm_add_pd(partial, _mm_mul_pd(f1_, y1_));
        y2_ = y1_;
        y1_ = y;
        return _mm_add_ps(_mm_cvtpd_ps(y), _mm_set1_ps(kAntiDenormal));
    }

private:
    static double Low(__m128d v) noexcept { return _mm_cvtsd_f64(v); }
    static double High(__m128d v) noexcept { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    sig::Biquad64f32f& sum_;
    sig::Biquad64f32f& difference_;
    __m128d* inputs_;
    __m128d b0_, b1_, b2_, f1_, f2_;
    __m128d y1_, y2_;
};

// inputs[i] := (left[i] + right[i], left[i] − right[i]) as doubles.
void SumAndDifference(const float* left, const float* right, int32_t count, __m128d* inputs) noexcept
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 l = _mm_loadu_ps(left + i), r = _mm_loadu_ps(right + i);
        const __m128 sum = _mm_add_ps(l, r), difference = _mm_sub_ps(l, r);
        const __m128 low = _mm_unpacklo_ps(sum, difference), high = _mm_unpackhi_ps(sum, difference);
        inputs[i] = _mm_cvtps_pd(low);
        inputs[i + 1] = _mm_cvtps_pd(_mm_movehl_ps(low, low));
        inputs[i + 2] = _mm_cvtps_pd(high);
        inputs[i + 3] = _mm_cvtps_pd(_mm_movehl_ps(high, high));
    }
    for (; i < count; ++i)
        inputs[i] = _mm_cvtps_pd(_mm_setr_ps(left[i] + right[i], left[i] - right[i], 0.0f, 0.0f));
}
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
    // The second stage trails the first by kStageLag samples, so that the
    // two recursions overlap instead of each waiting for the other.
    constexpr int32_t kStageLag = 8;
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 peaks = _mm_setzero_ps();
    // __m128d may alias the doubles.
    auto* firstInputs = reinterpret_cast<__m128d*>(stageInputs_[0]);
    auto* secondInputs = reinterpret_cast<__m128d*>(stageInputs_[1]);
    // Runs of kFilterRunLength, so that a history that stopped
    // being finite is dropped where the filters run one by one drop it.
    for (int32_t done = 0; done < count; done += kFilterRunLength)
    {
        const int32_t n = std::min(kFilterRunLength, count - done);
        SumAndDifference(left + done, right + done, n, firstInputs + 2);
        for (int32_t s = 0; s < 2; ++s)
        {
            sections_[s].LoadIPPState(sumStates_[s]);
            sections_[s].LoadIPPState(differenceStates_[s]);
        }
        StereoSectionPair first(*sumStates_[0].state64f32f, *differenceStates_[0].state64f32f, firstInputs);
        StereoSectionPair second(*sumStates_[1].state64f32f, *differenceStates_[1].state64f32f, secondInputs);
        auto firstStage = [&](int32_t i) { secondInputs[i + 2] = _mm_cvtps_pd(first.Step(i)); };
        // Ordered as std::max(peak, value): a NaN leaves the peak.
        auto secondStage = [&](int32_t i) { peaks = _mm_max_ps(_mm_and_ps(second.Step(i), magnitude), peaks); };
        const int32_t lead = std::min(kStageLag, n);
        for (int32_t i = 0; i < lead; ++i)
            firstStage(i);
        for (int32_t i = lead; i < n; ++i)
        {
            firstStage(i);
            secondStage(i - kStageLag);
        }
        for (int32_t i = n - lead; i < n; ++i)
            secondStage(i);
        first.HandBack(n);
        second.HandBack(n);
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
