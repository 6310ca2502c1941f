// The loudness meters beside libebur128 on stationary signals. Where the
// measurements are defined alike they agree within 0.01 LU; the integrated
// loudness gates 8 LU below the mean where ITU-R BS.1770 gates 10 LU below
// it, and the test of a signal between the two gates states that difference.
#include <cmath>
#include <cstdint>
#include <vector>

#include <ebur128.h>
#include <gtest/gtest.h>

#include "gui/meters/YMeterLoudnessSource.h"

namespace
{
constexpr double kReferenceRate = 48000.0;
using ReferenceMode = YMeters::YSourceLoudnessEBU::Mode;

// Stereo test signals, interleaved for the reference and planar for us.
struct ReferenceSignal
{
    std::vector<float> left, right, interleaved;

    void Append(float l, float r)
    {
        left.push_back(l);
        right.push_back(r);
        interleaved.push_back(l);
        interleaved.push_back(r);
    }
    int32_t Count() const { return int32_t(left.size()); }
};

void AppendSine(ReferenceSignal& signal, double seconds, double decibels)
{
    const double amplitude = std::pow(10.0, decibels / 20.0);
    const int32_t first = signal.Count();
    for (int32_t i = 0; i < int32_t(seconds * kReferenceRate); ++i)
    {
        const float sample = float(amplitude * std::sin(2.0 * M_PI * 997.0 * (first + i) / kReferenceRate));
        signal.Append(sample, sample);
    }
}

// White noise from a fixed linear congruential generator through a
// three-pole pink filter, a separate generator per channel.
void AppendPinkNoise(ReferenceSignal& signal, double seconds)
{
    uint32_t seeds[2] = {12345u, 67890u};
    double b[2][3] = {};
    for (int32_t i = 0; i < int32_t(seconds * kReferenceRate); ++i)
    {
        float out[2];
        for (int c = 0; c < 2; ++c)
        {
            seeds[c] = seeds[c] * 214013u + 2531011u;
            const double white = double(seeds[c] >> 8) / double(1u << 24) * 2.0 - 1.0;
            b[c][0] = 0.99765 * b[c][0] + white * 0.0990460;
            b[c][1] = 0.96300 * b[c][1] + white * 0.2965164;
            b[c][2] = 0.57000 * b[c][2] + white * 1.0526913;
            out[c] = float(0.05 * (b[c][0] + b[c][1] + b[c][2] + white * 0.1848));
        }
        signal.Append(out[0], out[1]);
    }
}

struct ReferenceReadings
{
    double momentary, shortTerm, integrated;
};

ReferenceReadings MeasureWithReference(const ReferenceSignal& signal)
{
    ebur128_state* state = ebur128_init(2, unsigned(kReferenceRate), EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I);
    ebur128_add_frames_float(state, signal.interleaved.data(), size_t(signal.Count()));
    ReferenceReadings readings{};
    ebur128_loudness_momentary(state, &readings.momentary);
    ebur128_loudness_shortterm(state, &readings.shortTerm);
    ebur128_loudness_global(state, &readings.integrated);
    ebur128_destroy(&state);
    return readings;
}

// Our reading in LUFS, in host blocks of 512 samples.
double MeasureWithSource(const ReferenceSignal& signal, ReferenceMode mode)
{
    YMeters::YSourceLoudnessEBU source;
    source.SetChannelsAndSampleRate(2, kReferenceRate);
    source.SetMode(mode);
    for (int32_t done = 0; done < signal.Count(); done += 512)
    {
        const float* channels[] = {signal.left.data() + done, signal.right.data() + done};
        source.ProcessInput(channels, std::min(512, signal.Count() - done), 2);
    }
    return YMeters::YSourceLoudnessEBU::FromPosition(source.GetValue()) - 23.0;
}

void ExpectAgreement(const ReferenceSignal& signal, const char* name)
{
    const ReferenceReadings reference = MeasureWithReference(signal);
    EXPECT_NEAR(MeasureWithSource(signal, ReferenceMode::Momentary), reference.momentary, 0.01) << name;
    EXPECT_NEAR(MeasureWithSource(signal, ReferenceMode::ShortTerm), reference.shortTerm, 0.01) << name;
    EXPECT_NEAR(MeasureWithSource(signal, ReferenceMode::Integrated), reference.integrated, 0.01) << name;
}
} // namespace

TEST(LoudnessReference, SineAtMinus20dBFSOnBothChannels)
{
    ReferenceSignal signal;
    AppendSine(signal, 5.0, -20.0);
    ExpectAgreement(signal, "sine");
    // Two channels of a −20 dBFS sine: about −20 LUFS.
    EXPECT_NEAR(MeasureWithSource(signal, ReferenceMode::Momentary), -20.0, 0.05);
}

TEST(LoudnessReference, PinkNoise)
{
    ReferenceSignal signal;
    AppendPinkNoise(signal, 6.0);
    ExpectAgreement(signal, "pink noise");
}

TEST(LoudnessReference, TheIntegratedGateIsTwoLUHigher)
{
    // 20 s of a −20 dBFS sine, then 20 s 11.7 dB quieter. The quiet blocks
    // lie about 9 LU below the mean power: inside the reference's −10 LU
    // gate, outside our −8 LU gate. The reference averages both halves
    // (10·log10((1 + 10^−1.17) / 2), about −2.5 LU relative to the loud
    // half); we keep only the loud half.
    ReferenceSignal loud;
    AppendSine(loud, 20.0, -20.0);
    ReferenceSignal both = loud;
    AppendSine(both, 20.0, -31.7);
    const double loudOnly = MeasureWithReference(loud).integrated;
    const double expectedDifference = -10.0 * std::log10((1.0 + std::pow(10.0, -1.17)) / 2.0);
    EXPECT_NEAR(MeasureWithReference(both).integrated, loudOnly - expectedDifference, 0.1);
    EXPECT_NEAR(MeasureWithSource(both, ReferenceMode::Integrated), loudOnly, 0.1);
}
