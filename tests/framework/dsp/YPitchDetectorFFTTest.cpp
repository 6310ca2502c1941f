/*
 * Runs sine tones, silence and non-finite samples through the FFT pitch detector and checks the
 * pitch it holds afterwards. MakeDetector sets the rate, a test changes public fields and calls
 * the matching Update method where it uses one, and Feed hands the samples over in pieces. When a
 * spectrum is ready, the overridden OnSpectrum lets the base class update its pitch and then
 * appends GetPitch to pitches, so an index there counts spectra since the last clear. A pitch of 0
 * means that nothing has been accepted yet.
 */
#include "framework/dsp/YPitchDetectorFFT.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace
{
constexpr double kPitchRate = 44100.0;

// Records the pitch after every spectrum.
class WatchedDetector : public YPitchDetectorFFT
{
public:
    std::vector<double> pitches;

    void Feed(const std::vector<float>& samples)
    {
        // Uneven pieces, as hosts deliver them.
        for (size_t start = 0; start < samples.size(); start += 300)
            AddSamples(samples.data() + start, int32_t(std::min<size_t>(300, samples.size() - start)));
    }

protected:
    void OnSpectrum(int32_t size, const float* spectrum) override
    {
        // The base call comes first because it updates the pitch; reading GetPitch before it would
        // record the previous spectrum's result.
        YPitchDetectorFFT::OnSpectrum(size, spectrum);
        pitches.push_back(GetPitch());
    }
};

std::unique_ptr<WatchedDetector> MakeDetector()
{
    auto detector = std::make_unique<WatchedDetector>();
    detector->SetSampleRate(kPitchRate);
    return detector;
}

std::vector<float> Sine(double frequency, double seconds, double amplitude = 0.5)
{
    std::vector<float> sine(size_t(seconds * kPitchRate));
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kPitchRate));
    return sine;
}

TEST(PitchDetector, FindsA440FromTheSecondSpectrumOn)
{
    for (double maximum : {2000.0, 5000.0}) // with and without the autocorrelation
    {
        auto detector = MakeDetector();
        detector->maximumFrequency = maximum;
        detector->UpdateFrequencyRange();
        detector->Feed(Sine(440.0, 0.5));
        // 0.5 s is 22050 samples; frames of 4096 samples, 2048 apart, give 1 + (22050 − 4096) /
        // 2048, rounded down, which is 9 spectra.
        ASSERT_GE(detector->pitches.size(), 9u);
        // Spectrum 0 is left out: its estimate is good to a bin, 44100 / 4096 or about 10.8 Hz,
        // far wider than the 0.5 Hz allowed here.
        for (size_t i = 1; i < detector->pitches.size(); ++i)
            EXPECT_NEAR(detector->pitches[i], 440.0, 0.5) << "spectrum " << i << ", maximum " << maximum;
    }
}

// Feeds enough silence for the last frame holding signal to pass, then
// checks that more silence changes nothing.
void ExpectSilenceKeepsThePitch(WatchedDetector& detector)
{
    detector.Feed(std::vector<float>(3 * 4096, 0.0f));
    const double before = detector.GetPitch();
    detector.Feed(std::vector<float>(size_t(kPitchRate), 0.0f));
    EXPECT_EQ(detector.GetPitch(), before);
}

TEST(PitchDetector, OutOfRangeSilentAndGatedSignalsLeaveThePitch)
{
    // Above the maximum (without the autocorrelation, which below 2200 Hz
    // starts the search at a sub-harmonic lag for such a tone).
    auto high = MakeDetector();
    high->maximumFrequency = 2500.0;
    high->UpdateFrequencyRange();
    high->Feed(Sine(3000.0, 0.5));
    // A new detector reports 0, so an exact 0 shows that no spectrum of the tone was accepted.
    EXPECT_EQ(high->GetPitch(), 0.0);

    auto limited = MakeDetector();
    limited->maximumFrequency = 300.0;
    limited->UpdateFrequencyRange();
    limited->Feed(Sine(440.0, 0.5));
    EXPECT_EQ(limited->GetPitch(), 0.0);

    auto gated = MakeDetector();
    gated->gateThreshold = 0.01;
    gated->Feed(Sine(440.0, 0.5, 0.001));
    EXPECT_EQ(gated->GetPitch(), 0.0);
    gated->Feed(Sine(440.0, 0.5, 0.5));
    EXPECT_NEAR(gated->GetPitch(), 440.0, 0.5);
    ExpectSilenceKeepsThePitch(*gated);

    auto silent = MakeDetector();
    silent->Feed(Sine(440.0, 0.5));
    ExpectSilenceKeepsThePitch(*silent);
    // Frames that hold both the tone's end and silence may still move the estimate a little, hence
    // 2 Hz here instead of 0.5.
    EXPECT_NEAR(silent->GetPitch(), 440.0, 2.0);
}

TEST(PitchDetector, ANewNoteIsTakenAfterStayingStableForTheCount)
{
    auto detector = MakeDetector();
    detector->averagingTime = 3.0 * 2048.0 / kPitchRate; // three frames
    detector->UpdateStabilization();
    detector->Feed(Sine(440.0, 0.5));
    const std::vector<double>& p = detector->pitches;
    ASSERT_GE(p.size(), 8u);
    // Spectrum 0 makes the note the candidate (its estimate lies within a bin
    // of it); spectra 1, 2 and 3 must stay within −20 %..+25 %.
    EXPECT_EQ(p[2], 0.0);
    EXPECT_NEAR(p[3], 440.0, 0.5);
}

TEST(PitchDetector, SpeedZeroLimitsEachStep)
{
    auto detector = MakeDetector();
    detector->Feed(Sine(440.0, 0.3));
    // The ratios below divide by recorded pitches, so the detector must have left 0 first.
    ASSERT_NEAR(detector->GetPitch(), 440.0, 0.5);
    detector->speed = 0.0;
    detector->UpdateSpeed();
    detector->pitches.clear();
    detector->Feed(Sine(880.0, 0.5));
    // About 0.000464 decades, a factor of 1.00107: one frame leads from 440 Hz to about 440.5 Hz.
    // The octave to 880 Hz would take some 648 frames, so the limit is still in force for the
    // spectra compared.
    const double step = 0.01 * 2048.0 / kPitchRate; // decades per frame
    ASSERT_GE(detector->pitches.size(), 8u);
    for (size_t i = 4; i < 8; ++i)
        EXPECT_NEAR(std::log10(detector->pitches[i] / detector->pitches[i - 1]), step, 1e-9) << i;
}

TEST(PitchDetector, RecoversFromNonFiniteInput)
{
    auto detector = MakeDetector();
    detector->Feed(std::vector<float>(8192, std::numeric_limits<float>::quiet_NaN()));
    detector->Feed(std::vector<float>(8192, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(detector->GetPitch(), 0.0);
    detector->Feed(Sine(440.0, 0.5));
    EXPECT_NEAR(detector->GetPitch(), 440.0, 0.5);
}

TEST(PitchDetector, AnInvalidRateKeepsThePreviousOne)
{
    auto detector = MakeDetector();
    detector->SetSampleRate(0.0);
    EXPECT_EQ(detector->GetSampleRate(), kPitchRate);
    // NaN compares false with everything, so a plain test for rate <= 0 would let it through.
    detector->SetSampleRate(std::nan(""));
    EXPECT_EQ(detector->GetSampleRate(), kPitchRate);
    detector->SetFrameSize(16384);
    detector->Reset();
    EXPECT_EQ(detector->GetFrameSize(), 4096);
}
} // namespace
