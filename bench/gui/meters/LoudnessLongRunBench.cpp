// Loudness measurements over long runs: the loudness range beside libebur128
// measuring the same ten minutes of audio in the same run ("ratio"), and the
// integrated loudness's cost per second of audio after an hour of audio
// against its cost in the first minute ("growth"; flat is 1).
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include "gui/meters/YMeterLoudnessRangeSource.h"
#include "gui/meters/YMeterLoudnessSource.h"

namespace
{
constexpr int32_t kLongBlock = 512;
constexpr int32_t kLongRate = 48000;

// One second of stereo music-like audio whose level wanders from second to
// second, so that the gates and percentiles have work to do.
struct LongSignal
{
    std::vector<float> left, right, interleaved;

    explicit LongSignal(double gain)
    {
        uint32_t seed = 7u;
        for (int32_t i = 0; i < kLongRate; ++i)
        {
            seed = seed * 214013u + 2531011u;
            const float noise = float(double(seed >> 8) / double(1u << 24) - 0.5) * 0.1f;
            const float l = float(gain * (0.3 * std::sin(0.031 * i) + noise));
            const float r = float(gain * (0.3 * std::sin(0.047 * i + 1.0) - noise));
            left.push_back(l);
            right.push_back(r);
            interleaved.push_back(l);
            interleaved.push_back(r);
        }
    }
};

// Seconds of audio cycle through these levels.
const std::vector<LongSignal>& Signals()
{
    static const std::vector<LongSignal> signals = []
    {
        std::vector<LongSignal> made;
        for (const double gain : {1.0, 0.5, 0.25, 0.8, 0.1, 0.6, 0.35})
            made.emplace_back(gain);
        return made;
    }();
    return signals;
}

// This thread's processor time: other work on a shared machine does not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

template <class Source>
void FeedSecond(Source& source, const LongSignal& signal)
{
    for (int32_t done = 0; done < kLongRate; done += kLongBlock)
    {
        const float* channels[] = {signal.left.data() + done, signal.right.data() + done};
        source.ProcessInput(channels, std::min(kLongBlock, kLongRate - done), 2);
    }
}

constexpr int32_t kRangeSeconds = 600;

double ReferenceRangeSeconds()
{
    ebur128_state* state = ebur128_init(2, kLongRate, EBUR128_MODE_LRA);
    const double start = ThreadSeconds();
    for (int32_t s = 0; s < kRangeSeconds; ++s)
    {
        const LongSignal& signal = Signals()[size_t(s) % Signals().size()];
        for (int32_t done = 0; done < kLongRate; done += kLongBlock)
            ebur128_add_frames_float(state, signal.interleaved.data() + 2 * done,
                                     size_t(std::min(kLongBlock, kLongRate - done)));
    }
    double range = 0.0;
    ebur128_loudness_range(state, &range);
    const double seconds = (ThreadSeconds() - start);
    benchmark::DoNotOptimize(range);
    ebur128_destroy(&state);
    return seconds;
}

void LoudnessRangeTenMinutes(benchmark::State& state)
{
    double ours = 0.0, reference = 0.0;
    for (auto _ : state)
    {
        auto source = std::make_unique<YMeters::YSourceLoudnessRangeEBU>();
        source->SetChannelsAndSampleRate(2, kLongRate);
        const double start = ThreadSeconds();
        for (int32_t s = 0; s < kRangeSeconds; ++s)
            FeedSecond(*source, Signals()[size_t(s) % Signals().size()]);
        benchmark::DoNotOptimize(source->GetMaximum());
        const double seconds = (ThreadSeconds() - start);
        state.SetIterationTime(seconds);
        ours += seconds;
        reference += ReferenceRangeSeconds();
    }
    state.counters["ratio"] = ours / reference;
    state.SetItemsProcessed(state.iterations() * int64_t(kRangeSeconds) * kLongRate);
}
BENCHMARK(LoudnessRangeTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Seconds per second of audio over the next 60 seconds of the source.
double TimeOfAMinute(YMeters::YSourceLoudnessEBU& source, int32_t& second)
{
    const double start = ThreadSeconds();
    for (int32_t s = 0; s < 60; ++s, ++second)
        FeedSecond(source, Signals()[size_t(second) % Signals().size()]);
    benchmark::DoNotOptimize(source.GetValue());
    return (ThreadSeconds() - start) / 60.0;
}

void IntegratedLoudnessAfterAnHour(benchmark::State& state)
{
    double growth = 0.0;
    for (auto _ : state)
    {
        auto source = std::make_unique<YMeters::YSourceLoudnessEBU>();
        source->SetChannelsAndSampleRate(2, kLongRate);
        source->SetMode(YMeters::YSourceLoudnessEBU::Mode::Integrated);
        int32_t second = 0;
        const double firstMinute = TimeOfAMinute(*source, second);
        while (second < 3600)
            FeedSecond(*source, Signals()[size_t(second++) % Signals().size()]);
        const double afterAnHour = TimeOfAMinute(*source, second);
        state.SetIterationTime(afterAnHour);
        growth += afterAnHour / firstMinute;
    }
    state.counters["growth"] = growth / double(state.iterations());
}
BENCHMARK(IntegratedLoudnessAfterAnHour)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
} // namespace
