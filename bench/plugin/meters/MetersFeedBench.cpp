// The meters' feed on 512-sample stereo blocks at 48 kHz beside the widener's
// own processing of the same block: every view the meters have, shown (and
// the stereo width with its loudness prefiltering), and none shown. Each
// feed run reports its cost relative to the widener's ("ratio"), timed
// block by block beside it.
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

struct StereoBuffers
{
    alignas(64) std::array<float, kBlock> inLeft{}, inRight{}, outLeft{}, outRight{};
    const float* inputs[2] = {inLeft.data(), inRight.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};

    StereoBuffers()
    {
        for (int32_t i = 0; i < kBlock; ++i)
        {
            inLeft[size_t(i)] = float(0.5 * std::sin(0.031 * i));
            inRight[size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
    }
};

double NanosecondsPerSample(std::chrono::steady_clock::duration elapsed, int64_t blocks)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / (double(blocks) * kBlock);
}

void RunFeed(benchmark::State& state, bool shown)
{
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, kRate);
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::GainReduction);
    selection.Show(YMeterKind::Gain);
    selection.Show(YMeterKind::Saturation);
    YContainer host(nullptr, "Host");
    meters.BuildPanel(host, nullptr, selection);
    meters.View<YMeterKind::StereoWidth>().GetSource()->SetPrefiltering(true);
    meters.GetBlock().SetEnabled(shown);
    StereoBuffers buffers;
    const float* gains[] = {meters.GetGainReportBuffer(0), meters.GetGainReportBuffer(1)};
    YMeterFeed* feeds[] = {meters.GetView(YMeterView::StereoWidth), meters.GetView(YMeterView::MidPeak),
                           meters.GetView(YMeterView::SidePeak)};
    YMeterFeed* gainFeeds[] = {meters.GetView(YMeterView::GainReduction), meters.GetView(YMeterView::Gain)};
    auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
    effect->SetUpProcessing(2, kRate);
    // The effect's block and the feed of its output take turns, as in the
    // plug-in, so that both meet the same load of a busy machine.
    std::chrono::steady_clock::duration effectTime{}, feedTime{};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        effect->Process(nullptr, buffers.inputs, buffers.outputs, kBlock);
        benchmark::DoNotOptimize(buffers.outLeft.data());
        const auto processed = std::chrono::steady_clock::now();
        for (YMeterFeed* feed : feeds)
            feed->Feed(buffers.inputs, kBlock, 2);
        for (YMeterFeed* feed : gainFeeds)
            feed->Feed(gains, kBlock, 2);
        benchmark::ClobberMemory();
        const auto fed = std::chrono::steady_clock::now();
        effectTime += processed - start;
        feedTime += fed - processed;
    }
    const double perSample = NanosecondsPerSample(feedTime, state.iterations());
    state.counters["ns_per_sample"] = perSample;
    state.counters["ratio"] = perSample / NanosecondsPerSample(effectTime, state.iterations());
    state.SetItemsProcessed(state.iterations() * kBlock);
    meters.DestroyPanel();
}

void MetersFeedAllShown(benchmark::State& state)
{
    RunFeed(state, true);
}
BENCHMARK(MetersFeedAllShown);

void MetersFeedNoneShown(benchmark::State& state)
{
    RunFeed(state, false);
}
BENCHMARK(MetersFeedNoneShown);
} // namespace
