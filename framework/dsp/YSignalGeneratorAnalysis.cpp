// Sample analysis: the pitch of the source sample, one or more periods cut
// at a position, averaged into one 8192-point cycle and turned into harmonics.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YPitchDetectorFFT.h"
#include "framework/dsp/YResampleCyclic.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalGeneratorBuffers.h"
#include "framework/dsp/YStretchArray.h"
#include "framework/platform/LockGuard.h"
#include "sdk/signal/SigVector.h"

namespace
{
constexpr int32_t kCycleLength = YSignalGenerator::kTableSize;
constexpr double kLowestPitch = 10.0;

// The first sample at or after start that is ≥ 0 and follows a negative one; −1 when none.
int64_t FindPeriodStart(const float* s, int64_t length, int64_t start) noexcept
{
    for (int64_t i = std::max<int64_t>(start, 1); i < length; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
            return i;
    return -1;
}

// The first upward crossing of the level (a sample below it followed by one
// at or above it) from the index on; the index of the later sample, −1 when none.
int64_t FindCrossing(const float* s, int64_t length, int64_t from, float level) noexcept
{
    for (int64_t i = std::max<int64_t>(from, 0); i + 1 < length; ++i)
        if (s[i] < level && s[i + 1] >= level)
            return i + 1;
    return -1;
}
} // namespace

// Holds the lock throughout: it picks a start, detects the pitch there, sums whole periods, scales
// the sum and passes it to AnalyzeHarmonics. That call takes the same lock again, so the lock must
// allow nesting within one thread. SampleAvailable is cleared first, so after either early return
// GenerateHarmonics works without a sample share.
void YSignalGenerator::AnalyzeSample()
{
    LockGuard guard(*lockInUse_);
    SampleAvailable = false;
    const int64_t length = SourceSample.GetLength();
    const float* s = SourceSample.GetChannel(0);
    if (length < kCycleLength || !s)
    {
        AnalysisMessage = YTranslate("Sample not loaded or too short.");
        return;
    }
    const double rate = SourceSample.GetSampleRate();
    // Two cycle lengths are kept after the start where the sample has them. With 100000 samples
    // and SamplePosition 0.9 the start is min(90000, 83616) = 83616; with 10000 samples the second
    // term is negative and the start becomes 0.
    const int64_t start =
        std::max<int64_t>(0, std::min(int64_t(std::clamp(length * SamplePosition, 0.0, double(length))),
                                      length - 2 * int64_t(kCycleLength)));

    auto detector = std::make_unique<YPitchDetectorFFT>();
    detector->SetSampleRate(rate);
    detector->minimumFrequency = 20.0;
    detector->UpdateFrequencyRange();
    const double second = rate > 0.0 ? std::min(RoundHalfUp(rate), 1e9) : 0.0;
    // The detector gets about one second, less near the end of the sample, but at least 8192
    // samples. The choice of start leaves that many, so start + feed never passes length.
    const int64_t feed = std::max<int64_t>(kCycleLength, std::min<int64_t>(int64_t(second), length - start));
    detector->AddSamples(s + start, int32_t(feed));
    const double pitch = detector->GetPitch();
    // The negated comparisons also refuse a pitch or rate that is not a number, which would
    // otherwise reach the division below.
    if (!(pitch > kLowestPitch) || !(rate > 0.0))
    {
        AnalysisMessage = YTranslate("Unable to detect sample pitch.");
        return;
    }

    MakeBuffers();
    Buffers& buffers = *buffers_;
    float* sum = buffers.d;
    float* cycle = buffers.c;
    sig::Zero(sum, kCycleLength);
    const double period = rate / pitch;
    int64_t measured = 0;
    int32_t periods = 0;
    int64_t current = FindPeriodStart(s, length, start);
    if (current >= 0)
    {
        const float level = s[current];
        std::vector<float> stretched;
        // SampleAveraging 2.5 gives the weights 2.5, 1.5 and 0.5: two periods enter whole and the
        // third at half strength. A remainder of 0.1 or less is dropped.
        for (double weight = SampleAveraging; weight > 0.1 && double(length - current) > period; weight -= 1.0)
        {
            // The search begins two samples before the expected end, so that crossings in the
            // middle of a period are passed over. At 44100 Hz and a pitch of 441 Hz the period is
            // 100 and the search starts at current + 98. The lower bound of 1 makes every pass
            // move forward.
            const int64_t from = current + std::max<int64_t>(1, int64_t(std::min(period, double(kCycleLength))) - 2);
            const int64_t crossing = FindCrossing(s, length, from, level);
            if (crossing < 0)
                break;
            measured = crossing - current;
            const float* samples = s + current;
            switch (DetectionMode)
            {
            case YHarmonicDetectionMode::Quick:
                stretched.assign(samples, samples + measured);
                // The stretch works in place, so the vector needs room for the longer of the two
                // lengths.
                stretched.resize(size_t(std::max<int64_t>(measured, kCycleLength)));
                StretchArrayLinear(stretched.data(), int32_t(measured), kCycleLength);
                sig::Copy(stretched.data(), cycle, kCycleLength);
                break;
            case YHarmonicDetectionMode::AccurateByDetection:
            {
                // The period ends where the level is crossed between the last two samples.
                const double before = s[crossing - 1];
                const double after = s[crossing];
                // With level 0.1, before -0.1 and after 0.3 the fraction is 0.5, so 100 measured
                // samples count as a period of 99.5. Dividing by 8191 puts the last point of the
                // cycle exactly on the crossing.
                const double fraction = after > before ? (level - before) / (after - before) : 1.0;
                ResampleCyclic(samples, int32_t(measured), cycle, kCycleLength, true,
                               (double(measured) - 1.0 + std::clamp(fraction, 0.0, 1.0)) / (kCycleLength - 1));
                break;
            }
            default:
                ResampleCyclic(samples, int32_t(measured), cycle, kCycleLength, true, period / (kCycleLength - 1));
                break;
            }
            if (weight < 1.0)
                sig::MultiplyConstantInPlace(float(weight), cycle, kCycleLength);
            sig::AddInPlace(cycle, sum, kCycleLength);
            ++periods;
            current = crossing;
        }
    }
    float peak = 0.0f;
    for (int32_t k = 0; k < kCycleLength; ++k)
        peak = std::max(peak, std::fabs(sum[k]));
    // A nearly silent sum stays as it is, since dividing by a tiny peak would blow up noise or
    // divide by zero.
    if (peak > 1e-4f)
        for (int32_t k = 0; k < kCycleLength; ++k)
            sum[k] /= peak;

    // The sum lies in a work buffer that the render at the end of AnalyzeHarmonics overwrites, so
    // the cycle is first copied to where it can be kept.
    AnalyzedPeriod.Prepare(1, kCycleLength, false, rate);
    sig::Copy(sum, AnalyzedPeriod.GetChannel(0), kCycleLength);
    AnalyzeHarmonics(AnalyzedPeriod.GetChannel(0), SampleHarmonics.WritableMagnitudes(),
                     SampleHarmonics.WritablePhases());
    SampleAvailable = true;
    // The measured length is that of the last period taken, and the analysed time is this length
    // times the number of periods.
    AnalysisMessage = YFormat(YTranslate("Sample analyzed successfully.\nDetected pitch {0} Hz ({4}), length of a "
                                         "period {1} samples ({2}), analyzed {3}"),
                              pitch, measured, FormatMilliseconds(double(measured) / rate),
                              FormatMilliseconds(double(measured) * periods / rate), FormatNoteFromFrequency(pitch));
}
