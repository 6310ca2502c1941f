#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YPhaseScopeAccumulation.h"
#include "framework/platform/YLock.h"
#include "gui/meters/YMeterTimeGraphSingle.h"
#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/gui/meters/MeterTestSupport.h"

namespace
{
// Every 16th round the panel goes down and comes up again in a new host.
void RebuildMeterPanelEvery16(int32_t round, YAdapterMetersBlock& meters, std::unique_ptr<YContainer>& host,
                              YLock& processing, const YAdapterMetersBlock::Selection& selection)
{
    if (round % 16 != 0)
        return;
    meters.DestroyPanel();
    host = std::make_unique<YContainer>(nullptr, "Host");
    host->SetSize(YSize{400, 300}); // shown, so the update keeps the feed on
    meters.BuildPanel(*host, &processing, selection);
}

// An audio thread feeds the views under the processing lock, by a single
// try as blocks do, while the GUI thread updates, resets, toggles a source
// flag and takes the panel down and up again.
TEST(MeterConcurrency, FeedAndGuiShareTheMetersWithoutRaces)
{
    YLock processing;
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, 48000.0);
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::GainReduction);
    auto host = std::make_unique<YContainer>(nullptr, "Host");
    host->SetSize(YSize{400, 300});
    meters.BuildPanel(*host, &processing, selection);

    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio(
        [&]
        {
            StereoBlock input(256, 0.5f, -0.25f);
            const float* gains[] = {meters.GetGainReportBuffer(0), meters.GetGainReportBuffer(1)};
            while (!stop.load())
            {
                if (!processing.TryLock())
                    continue;
                for (YMeterView view : {YMeterView::StereoWidth, YMeterView::MidPeak, YMeterView::SidePeak})
                    meters.GetView(view)->Feed(input.Channels(), 256, 2);
                meters.GetView(YMeterView::GainReduction)->Feed(gains, 256, 2);
                processing.Unlock();
                blocks.fetch_add(1);
            }
        });

    // At least 300 ms and enough rounds to rebuild the panel twice, however
    // slow the build (sanitizers) runs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int32_t round = 0;
    while (std::chrono::steady_clock::now() < end || round <= 32 || blocks.load() == 0)
    {
        meters.Refresh();
        meters.View<YMeterKind::StereoWidth>().OnMenuCommand(YMeterViewStereo::kPrefilteringCommand);
        if (++round % 4 == 0)
            meters.GetBlock().Reset();
        RebuildMeterPanelEvery16(round, meters, host, processing, selection);
        std::this_thread::yield();
    }
    stop.store(true);
    audio.join();
    meters.DestroyPanel();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_GT(round, 16);
}

// The time graph view: the audio thread feeds the curves' sources and the
// time-scale detection while the GUI thread copies the histories at each
// "paint" (trying the lock), restarts them, switches static mode and steps
// the time scale.
TEST(MeterConcurrency, TimeGraphsCopyTheirHistoriesWithoutRaces)
{
    YLock processing;
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, 48000.0);
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::GainReduction);
    selection.Show(YMeterKind::LevelDetector);
    auto host = std::make_unique<YContainer>(nullptr, "Host");
    host->SetSize(YSize{400, 300});
    meters.BuildPanel(*host, &processing, selection);
    YMeters& block = meters.GetBlock();
    block.SetMode(YMeters::Mode::TimeGraphView);
    block.SetDetectSecondsPerPixel(true);
    block.SetTimeGraphWidth(200);

    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio(
        [&]
        {
            StereoBlock input(256, 0.5f, -0.25f);
            for (int32_t i = 0; i < input.Count(); ++i)
                input.left[size_t(i)] = float(0.5 * std::sin(double(i) * 0.05));
            const float* gains[] = {meters.GetGainReportBuffer(0), meters.GetGainReportBuffer(1)};
            while (!stop.load())
            {
                if (!processing.TryLock())
                    continue;
                for (YMeterView view :
                     {YMeterView::StereoWidth, YMeterView::MidPeak, YMeterView::SidePeak, YMeterView::LevelDetector})
                    meters.GetView(view)->Feed(input.Channels(), 256, 2);
                meters.GetView(YMeterView::GainReduction)->Feed(gains, 256, 2);
                meters.Feed(input.Channels(), 256);
                processing.Unlock();
                blocks.fetch_add(1);
                // Blocks come one by one, leaving the waiting GUI its turn.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int32_t round = 0;
    while (std::chrono::steady_clock::now() < end || round <= 32 || blocks.load() == 0)
    {
        block.SetTimeGraphWidth(150 + round % 100);
        meters.Refresh();
        if (++round % 4 == 0)
            block.ResetTimeGraphs();
        if (round % 5 == 0)
            block.SetTimeGraphStatic(round % 10 == 0);
        if (round % 7 == 0)
            block.OnTimeStep(round % 14 == 0 ? 1 : -1);
        RebuildMeterPanelEvery16(round, meters, host, processing, selection);
        std::this_thread::yield();
    }
    stop.store(true);
    audio.join();
    meters.DestroyPanel();
    EXPECT_GT(blocks.load(), 0);
}

// The phase scope's cloud: fed on the audio thread, read and tuned on the GUI thread.
TEST(MeterConcurrency, ThePhaseScopeCloudIsSharedWithoutRaces)
{
    YPhaseScopeAccumulation scope(65);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::thread audio(
        [&]
        {
            StereoBlock input(700, 0.5f, -0.25f);
            while (!stop.load())
            {
                scope.AddSamples(input.left.data(), input.right.data(), input.Count());
                blocks.fetch_add(1);
            }
        });
    std::vector<float> cells(65 * 65);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    int32_t round = 0;
    while (std::chrono::steady_clock::now() < end || round <= 32 || blocks.load() < 8)
    {
        scope.CopyCells(cells.data());
        scope.SetAttack((round % 10) * 0.1);
        scope.SetRelease(((round + 5) % 10) * 0.1);
        ++round;
        std::this_thread::yield();
    }
    stop.store(true);
    audio.join();
    for (const float cell : cells)
        EXPECT_TRUE(cell >= 0.0f && cell <= 1.0f);
}
} // namespace
