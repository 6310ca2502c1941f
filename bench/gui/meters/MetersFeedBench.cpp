// The meters' feed on 512-sample stereo blocks at 48 kHz beside the widener's
// own processing of the same block: every view the meters have, shown (and
// the stereo width with its loudness prefiltering), and none shown. Each
// feed run reports its cost relative to the widener's ("ratio").
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "gui/meters/YAdapterMetersBlock.h"
#include "gui/widgets/YPanel.h"

namespace
{
// Times how long the meter views take to accept a 512-sample stereo block and divides that by the
// time the effect needs for a block of the same size. RunFeed builds the meter panel, feeds five
// views inside the benchmark loop and turns the elapsed time into nanoseconds per sample. The
// effect's own figure is measured once, on first demand, and both benchmarks share it. They differ
// only in whether the meter block is enabled.
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

// The pointer arrays refer to this object's own sample arrays, so a copy would still point into
// the original.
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
    // A left and right pair counts as one sample: 20000 blocks are 10,240,000 samples, so 10.24 ms
    // comes out as 1 ns per sample.
    return std::chrono::duration<double, std::nano>(elapsed).count() / (double(blocks) * kBlock);
}

double EffectNanosecondsPerSample()
{
    static const double measured = []
    {
        auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
        effect->SetUpProcessing(2, kRate);
        StereoBuffers buffers;
        constexpr int64_t kBlocks = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t b = 0; b < kBlocks; ++b)
        {
            effect->Process(nullptr, buffers.inputs, buffers.outputs, kBlock);
            benchmark::DoNotOptimize(buffers.outLeft.data());
        }
        return NanosecondsPerSample(std::chrono::steady_clock::now() - start, kBlocks);
    }();
    return measured;
}

void RunFeed(benchmark::State& state, bool shown)
{
    YAdapterMetersBlock meters;
    meters.SetChannelsAndSampleRate(2, kRate);
    YAdapterMetersBlock::Selection selection;
    selection.gainReduction = selection.gain = selection.saturation = true;
    YContainer host(nullptr, "Host");
    meters.BuildPanel(host, nullptr, selection);
    meters.GetStereoView().GetSource()->SetPrefiltering(true);
    meters.GetBlock().SetEnabled(shown);
    StereoBuffers buffers;
    // The gain views read the adapter's report buffers instead of the input block; the loop itself
    // writes nothing there.
    const float* gains[] = {meters.GetGainReportBuffer(0), meters.GetGainReportBuffer(1)};
    YMeterFeed* feeds[] = {meters.GetView(YMeterView::StereoWidth), meters.GetView(YMeterView::MidPeak),
                           meters.GetView(YMeterView::SidePeak)};
    YMeterFeed* gainFeeds[] = {meters.GetView(YMeterView::GainReduction), meters.GetView(YMeterView::Gain)};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (YMeterFeed* feed : feeds)
            feed->Feed(buffers.inputs, kBlock, 2);
        for (YMeterFeed* feed : gainFeeds)
            feed->Feed(gains, kBlock, 2);
        benchmark::ClobberMemory();
    }
    const double perSample = NanosecondsPerSample(std::chrono::steady_clock::now() - start, state.iterations());
    state.counters["ns_per_sample"] = perSample;
    // perSample is already fixed here, so the effect run that the first call triggers does not
    // enter the feed time.
    state.counters["ratio"] = perSample / EffectNanosecondsPerSample();
    state.SetItemsProcessed(state.iterations() * kBlock);
    // Locals are destroyed in reverse order, host before meters, so the panel is taken down while
    // both still exist.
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
