// Designs published from other threads while an audio thread filters: the
// audio thread always runs a whole set, and no caller of UpdateFilters waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "framework/dsp/YEqualizerProcessor.h"

namespace
{
using YAudioFilters::FilterType;

constexpr int32_t kBlock = 256;

// Filters a tone until told to stop; returns the largest magnitude seen
// (infinity for a non-finite sample).
float RunAudio(YEqualizerProcessor& eq, const std::atomic<bool>& stop)
{
    YEqualizerChannelState state;
    std::vector<float> tone(kBlock), out(kBlock);
    for (int32_t i = 0; i < kBlock; ++i)
        tone[size_t(i)] = float(0.1 * std::sin(2 * std::numbers::pi * 4.0 * i / kBlock));
    float largest = 0.0f;
    while (!stop.load(std::memory_order_acquire))
    {
        eq.Process(state, tone.data(), out.data(), kBlock);
        for (float sample : out)
            largest = std::isfinite(sample) ? std::max(largest, std::fabs(sample)) : INFINITY;
    }
    return largest;
}

void Configure(YEqualizerProcessor& eq, bool wide)
{
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        YEqualizerBase::BandPoint& band = eq.GetBand(i);
        band.Enabled = true;
        band.type = wide ? FilterType::Peak : FilterType::HighPass;
        band.X = 2.0 + 0.2 * i;
        band.Y = wide ? -12.0 : 0.0;
        band.Order = wide ? 0 : 9;
        band.harmonics.Depth = wide ? 0.9 : 0.0;
    }
}

TEST(EqualizerConcurrency, EditsPublishWholeSetsWhileAudioRuns)
{
    YEqualizerProcessor eq;
    eq.InitProcessing(48000.0, 1.0);
    std::atomic<bool> stop{false};
    float largest = 0.0f;
    std::thread audio([&] { largest = RunAudio(eq, stop); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int32_t n = 0; std::chrono::steady_clock::now() < end; ++n)
    {
        Configure(eq, n % 2 == 0);
        eq.UpdateFilters();
    }
    stop.store(true, std::memory_order_release);
    audio.join();
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_LT(largest, 1.0f); // every set only cuts
}

TEST(EqualizerConcurrency, CallersThatMeetLeaveTheDesignToOneAnother)
{
    YEqualizerProcessor eq;
    Configure(eq, true);
    eq.InitProcessing(48000.0, 1.0);
    std::atomic<bool> stop{false};
    float largest = 0.0f;
    std::thread audio([&] { largest = RunAudio(eq, stop); });
    std::vector<std::thread> designers;
    for (int32_t t = 0; t < 2; ++t)
        designers.emplace_back(
            [&]
            {
                for (int32_t n = 0; n < 300; ++n)
                    eq.UpdateFilters();
            });
    for (std::thread& designer : designers)
        designer.join();
    stop.store(true, std::memory_order_release);
    audio.join();
    EXPECT_TRUE(std::isfinite(largest));
    YEqualizerProcessor reference;
    Configure(reference, true);
    reference.InitProcessing(48000.0, 1.0);
    EXPECT_EQ(eq.GetDesignedSections().count, reference.GetDesignedSections().count);
}

// Sections made while an audio thread already filters and another thread
// designs: the audio thread passes its input through until they exist, then
// runs whole sets only.
TEST(EqualizerConcurrency, SectionsMadeWhileAudioRunsArriveWhole)
{
    YEqualizerProcessor eq(YEqualizerProcessor::Sections::WhenPrepared);
    Configure(eq, true);
    eq.InitProcessing(48000.0, 1.0);
    std::atomic<bool> stop{false};
    float largest = 0.0f;
    std::thread audio([&] { largest = RunAudio(eq, stop); });
    std::thread designer(
        [&]
        {
            for (int32_t n = 0; n < 200; ++n)
                eq.UpdateFilters();
        });
    eq.PrepareSections();
    designer.join();
    stop.store(true, std::memory_order_release);
    audio.join();
    EXPECT_TRUE(std::isfinite(largest));
    EXPECT_LT(largest, 1.0f); // the tone itself, or a set that only cuts
    YEqualizerProcessor reference;
    Configure(reference, true);
    reference.InitProcessing(48000.0, 1.0);
    EXPECT_EQ(eq.GetDesignedSections().count, reference.GetDesignedSections().count);
}
} // namespace
