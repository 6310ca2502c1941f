#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "framework/platform/YLock.h"
#include "gui/meters/YAdapterMetersBlock.h"
#include "gui/widgets/YPanel.h"
#include "tests/gui/meters/MeterTestSupport.h"

namespace
{
// An audio thread feeds the views under the processing lock, by a single
// try as blocks do, while the GUI thread updates, resets, toggles a source
// flag and takes the panel down and up again.
TEST(MeterConcurrency, FeedAndGuiShareTheMetersWithoutRaces)
{
    YLock processing;
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, 48000.0);
    YAdapterMetersBlock::Selection selection;
    selection.gainReduction = true;
    auto host = std::make_unique<YContainer>(nullptr, "Host");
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
        meters.GetStereoView().OnMenuCommand(YMeterViewStereo::kPrefilteringCommand);
        if (++round % 4 == 0)
            meters.GetBlock().Reset();
        if (round % 16 == 0)
        {
            meters.DestroyPanel();
            host = std::make_unique<YContainer>(nullptr, "Host");
            meters.BuildPanel(*host, &processing, selection);
        }
        std::this_thread::yield();
    }
    stop.store(true);
    audio.join();
    meters.DestroyPanel();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_GT(round, 16);
}
} // namespace
