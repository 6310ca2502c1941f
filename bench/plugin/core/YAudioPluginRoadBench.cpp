// The plug-in core's processing road around the widener at its defaults:
// 512-sample stereo blocks at 48 kHz through the full processing entry
// (locks, repair, guard, event split, output stage), beside the effect's own
// Process on the same buffers. Without oversampling the reference is the
// effect on the host block; with 4x high-quality oversampling it is the
// effect on a block of four times the length at four times the rate (the
// work the effect does inside the road), so "ratio" is the cost of the road
// relative to the effect's own work in both cases. Both sides are timed on
// the thread's CPU clock, so that other load on the machine does not enter
// the ratio.
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "plugin/core/YAudioPlugin.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr double kRate = 48000.0;

// The widener behind the plug-in core, as the effect adapter will drive it.
class WidenerPlugin : public YAudioPlugin
{
public:
    explicit WidenerPlugin(int32_t factor)
    {
        GetInputChannelNames().Add("In L");
        GetInputChannelNames().Add("In R");
        GetOutputChannelNames().Add("Out L");
        GetOutputChannelNames().Add("Out R");
        SetChannelsPerBus(2);
        SetSampleRate(kRate);
        SetMaximumBlockSize(kBlock);
        SetOversamplingFactor(factor);
        SetChannelCounts(2, 2);
    }

    void InitProcessing() override
    {
        YAudioPlugin::InitProcessing();
        effect->SetUpProcessing(GetEffectOutputChannelCount(), GetInternalSampleRate());
    }

    void Process(float** inputs, float** outputs, int32_t count) override
    {
        effect->Process(nullptr, inputs, outputs, count);
    }

    std::unique_ptr<SolvimbraAudioEffectPlugin> effect = std::make_unique<SolvimbraAudioEffectPlugin>();
};

// Stereo input and output blocks of a length, with their bus arrays.
struct StereoBuffers
{
    explicit StereoBuffers(int32_t length) : count(length)
    {
        for (auto* channel : {&inLeft, &inRight, &outLeft, &outRight})
            channel->assign(size_t(length), 0.0f);
        for (int32_t i = 0; i < length; ++i)
        {
            inLeft[size_t(i)] = float(0.5 * std::sin(0.031 * i));
            inRight[size_t(i)] = float(0.5 * std::sin(0.047 * i + 1.0));
        }
        inputs[0] = inLeft.data();
        inputs[1] = inRight.data();
        outputs[0] = outLeft.data();
        outputs[1] = outRight.data();
    }

    int32_t count;
    std::vector<float> inLeft, inRight, outLeft, outRight;
    float* inputs[YAudioPlugin::kChannelSlots] = {};
    float* outputs[YAudioPlugin::kChannelSlots] = {};
};

// CPU time the calling thread has used, in nanoseconds.
double ThreadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

double NanosecondsPerHostSample(double elapsed, int64_t blocks)
{
    return elapsed / (double(blocks) * kBlock);
}

// The effect's own Process on factor host blocks' worth of samples at factor
// times the rate, per host sample.
double MeasureEffect(int32_t factor)
{
    auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
    effect->SetUpProcessing(2, kRate * factor);
    StereoBuffers buffers(kBlock * factor);
    constexpr int64_t kBlocks = 20000;
    const double start = ThreadNanoseconds();
    for (int64_t b = 0; b < kBlocks; ++b)
    {
        effect->Process(nullptr, buffers.inputs, buffers.outputs, buffers.count);
        benchmark::DoNotOptimize(buffers.outLeft.data());
    }
    return NanosecondsPerHostSample(ThreadNanoseconds() - start, kBlocks);
}

// Measured once per run and factor.
double EffectNanosecondsPerHostSample(int32_t factor)
{
    if (factor > 1)
    {
        static const double oversampled = MeasureEffect(4);
        return oversampled;
    }
    static const double direct = MeasureEffect(1);
    return direct;
}

void Report(benchmark::State& state, double elapsed, int32_t factor, bool road)
{
    const double perSample = NanosecondsPerHostSample(elapsed, state.iterations());
    state.counters["ns_per_sample"] = perSample;
    if (road)
    {
        const double effect = EffectNanosecondsPerHostSample(factor);
        state.counters["ratio"] = perSample / effect;
        state.counters["overhead_ns_per_sample"] = perSample - effect;
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void RunRoad(benchmark::State& state, int32_t factor)
{
    auto plugin = std::make_unique<WidenerPlugin>(factor);
    StereoBuffers buffers(kBlock);
    const double start = ThreadNanoseconds();
    for (auto _ : state)
    {
        plugin->ProcessFromHost(buffers.inputs, buffers.outputs, kBlock, true);
        benchmark::DoNotOptimize(buffers.outLeft.data());
    }
    Report(state, ThreadNanoseconds() - start, factor, true);
}

void RunEffect(benchmark::State& state, int32_t factor)
{
    auto effect = std::make_unique<SolvimbraAudioEffectPlugin>();
    effect->SetUpProcessing(2, kRate * factor);
    StereoBuffers buffers(kBlock * factor);
    const double start = ThreadNanoseconds();
    for (auto _ : state)
    {
        effect->Process(nullptr, buffers.inputs, buffers.outputs, buffers.count);
        benchmark::DoNotOptimize(buffers.outLeft.data());
    }
    Report(state, ThreadNanoseconds() - start, factor, false);
}

void EffectProcessDirect(benchmark::State& state)
{
    RunEffect(state, 1);
}
BENCHMARK(EffectProcessDirect);

void ProcessingEntry(benchmark::State& state)
{
    RunRoad(state, 1);
}
BENCHMARK(ProcessingEntry);

void EffectProcessFourTimesTheRate(benchmark::State& state)
{
    RunEffect(state, 4);
}
BENCHMARK(EffectProcessFourTimesTheRate);

void ProcessingEntryOversampledFourTimes(benchmark::State& state)
{
    RunRoad(state, 4);
}
BENCHMARK(ProcessingEntryOversampledFourTimes);
} // namespace
