/*
 * Feeds samples to a reader that gathers them into overlapping frames, windows each one and
 * transforms it, and checks when frames come and what they contain. A recording subclass copies
 * what the three hooks receive, so the tests can look at it after AddSamples returns. Overlap
 * changes are followed by Reset before the kept sample count is read.
 */
#include "framework/dsp/YAudioFFTReader.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/signal/SigRealFFT.h"
#include "tests/support/SignalTestSupport.h"

namespace
{
// Records when and what the hooks receive.
class RecordingReader : public YAudioFFTReader
{
public:
    // Counted before the sample is added, so a recorded position includes the sample that
    // completed the frame.
    int64_t fed = 0;
    std::vector<int64_t> spectrumAt;
    std::vector<float> lastFrame, lastWindowed, lastSpectrum;

    // One sample at a time, so that each spectrum's position is known.
    void Feed(const std::vector<float>& samples)
    {
        for (const float& sample : samples)
        {
            ++fed;
            AddSamples(&sample, 1);
        }
    }

protected:
    void OnFrame(int32_t size, const float* frame) override { lastFrame.assign(frame, frame + size); }
    void OnWindowedFrame(int32_t size, const float* windowed) override
    {
        lastWindowed.assign(windowed, windowed + size);
    }
    void OnSpectrum(int32_t size, const float* spectrum) override
    {
        spectrumAt.push_back(fed);
        lastSpectrum.assign(spectrum, spectrum + size);
    }
};

TEST(AudioFFTReader, FramesComeEveryHalfFrameWithHalfOverlap)
{
    auto reader = std::make_unique<RecordingReader>();
    reader->SetOverlap(0.5);
    reader->Reset();
    EXPECT_EQ(reader->GetKeep(), 2048);
    EXPECT_EQ(reader->GetActualOverlap(), 0.5);
    // The first frame needs 4096 samples, later ones 4096 - 2048 = 2048 more. The last comes at
    // 10240 of 10340, leaving the 2048 kept plus 100 new.
    reader->Feed(std::vector<float>(4096 + 3 * 2048 + 100, 0.0f));
    EXPECT_EQ(reader->spectrumAt, (std::vector<int64_t>{4096, 6144, 8192, 10240}));
    EXPECT_EQ(reader->GetFill(), 2048 + 100);
}

TEST(AudioFFTReader, FullOverlapKeepsAllButOneSample)
{
    auto reader = std::make_unique<RecordingReader>();
    reader->SetOverlap(1.0);
    reader->Reset();
    // One short of the frame size, so each frame still takes in a new sample.
    EXPECT_EQ(reader->GetKeep(), 4095);
    reader->SetOverlap(std::nan(""));
    reader->Reset();
    EXPECT_EQ(reader->GetKeep(), 0);
}

TEST(AudioFFTReader, HooksSeeTheFrameTheHannWindowedFrameAndItsPackedSpectrum)
{
    auto reader = std::make_unique<RecordingReader>();
    reader->SetFrameSize(1024);
    reader->Reset();
    const std::vector<float> signal = Sine(1024, 1000.0, 48000.0);
    std::vector<float> block(signal);
    reader->AddSamples(block.data(), int32_t(block.size()));
    ASSERT_EQ(reader->spectrumAt.size(), 1u);
    EXPECT_EQ(reader->lastFrame, signal);

    std::vector<float> expected(1024);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Dividing by 1023 makes the window symmetric: it is 0 at both sample 0 and sample 1023.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / 1023.0);
        expected[i] = float(signal[i] * hann);
        ASSERT_NEAR(reader->lastWindowed[i], expected[i], 1e-6f) << i;
    }
    // Order 10 means 2^10 = 1024 points. The transform overwrites lastWindowed, so the window had
    // to be checked first.
    auto fft = sig::RealFFT::Create(10, true);
    fft->ForwardInPlace(reader->lastWindowed.data());
    // Exact equality requires adding the same 1e-15 the reader's spectrum carries; it matters only
    // for values near zero.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(reader->lastSpectrum[i], reader->lastWindowed[i] + 1e-15f) << i;
}

TEST(AudioFFTReader, FrameSizesAreKeptToPowersOfTwoWithinTheBuffers)
{
    YAudioFFTReader* reader = new YAudioFFTReader;
    reader->SetFrameSize(100000);
    EXPECT_EQ(reader->GetFrameSize(), 32768);
    // Sizes round down to a power of two, 3000 to 2048, and stay between 2 and 32768.
    reader->SetFrameSize(3000);
    EXPECT_EQ(reader->GetFrameSize(), 2048);
    reader->SetFrameSize(-1);
    EXPECT_EQ(reader->GetFrameSize(), 2);
    // A size change without a Reset is still safe to feed.
    reader->SetFrameSize(256);
    std::vector<float> samples(1000, 0.25f);
    reader->AddSamples(samples.data(), 1000);
    // Three frames of 256 use 768 samples and, with no overlap set, 232 remain.
    EXPECT_EQ(reader->GetFill(), 1000 % 256);
    delete static_cast<YObject*>(reader);
}
} // namespace
