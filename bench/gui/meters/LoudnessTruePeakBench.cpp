// True-peak and loudness measurement of one second of stereo 48 kHz audio in
// 512-sample host blocks: our sources beside libebur128 measuring the same
// in the same run. Each of our runs reports its cost relative to the
// reference's ("ratio").
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include "gui/meters/YMeterLoudnessSource.h"
#include "gui/meters/YMeterPeakSources.h"

namespace
{
// One second does not divide evenly into blocks: 48000 frames make 93 blocks of 512 and a last one
// of 384.
constexpr int32_t kBenchBlock = 512;
constexpr int32_t kBenchRate = 48000;

// Holds the same samples in two layouts: one array per channel for our sources, and interleaved
// pairs for libebur128. The fixed seed gives both sides identical input on every run.
struct BenchSignal
{
    std::vector<float> left, right, interleaved;

    BenchSignal()
    {
        uint32_t seed = 1u;
        for (int32_t i = 0; i < kBenchRate; ++i)
        {
            seed = seed * 214013u + 2531011u;
            // The top 24 bits of the seed scale to 0 up to 1, so the noise stays within about 0.05
            // either way. It is added to the left and subtracted from the right, and with the 0.3
            // sine no sample goes much beyond 0.35.
            const float noise = float(double(seed >> 8) / double(1u << 24) - 0.5) * 0.1f;
            const float l = float(0.3 * std::sin(0.031 * i)) + noise;
            const float r = float(0.3 * std::sin(0.047 * i + 1.0)) - noise;
            left.push_back(l);
            right.push_back(r);
            interleaved.push_back(l);
            interleaved.push_back(r);
        }
    }
};

const BenchSignal& Signal()
{
    // Built on the first call. Both callers fetch it before they start their clocks, so building
    // it is not timed.
    static const BenchSignal signal;
    return signal;
}

// The values are bits tested with &, so Both must stay the union of the other two.
enum class BenchWork
{
    TruePeak = 1,
    Loudness = 2,
    Both = 3,
};

double SecondsOf(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// Seconds per second of audio for libebur128.
double ReferenceSecondsPerSecond(BenchWork work)
{
    const BenchSignal& signal = Signal();
    int mode = 0;
    if (int(work) & int(BenchWork::TruePeak))
        mode |= EBUR128_MODE_TRUE_PEAK;
    if (int(work) & int(BenchWork::Loudness))
        mode |= EBUR128_MODE_I;
    ebur128_state* state = ebur128_init(2, kBenchRate, mode);
    // The same second is fed ten times into one state, and the elapsed time is divided by ten to
    // even out noise.
    constexpr int32_t kSeconds = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t s = 0; s < kSeconds; ++s)
        for (int32_t done = 0; done < kBenchRate; done += kBenchBlock)
            ebur128_add_frames_float(state, signal.interleaved.data() + 2 * done,
                                     size_t(std::min(kBenchBlock, kBenchRate - done)));
    // The clock stops before the results are queried, so this figure covers feeding the frames
    // only.
    const double seconds = SecondsOf(std::chrono::steady_clock::now() - start) / kSeconds;
    double result = 0.0;
    if (mode & EBUR128_MODE_I)
        ebur128_loudness_global(state, &result);
    if (mode & EBUR128_MODE_TRUE_PEAK)
        ebur128_true_peak(state, 0, &result);
    benchmark::DoNotOptimize(result);
    ebur128_destroy(&state);
    return seconds;
}

void RunOurs(benchmark::State& state, BenchWork work)
{
    const BenchSignal& signal = Signal();
    // Both sources are set up whatever the work, but only the selected ones are fed. They live
    // outside the loop, so their measurement carries on from one iteration to the next.
    YMeters::YSourceTruePeak truePeak;
    YMeters::YSourceLoudnessEBU loudness;
    truePeak.SetChannelsAndSampleRate(2, kBenchRate);
    loudness.SetChannelsAndSampleRate(2, kBenchRate);
    loudness.SetMode(YMeters::YSourceLoudnessEBU::Mode::Integrated);
    const bool peak = int(work) & int(BenchWork::TruePeak);
    const bool loud = int(work) & int(BenchWork::Loudness);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (int32_t done = 0; done < kBenchRate; done += kBenchBlock)
        {
            const float* channels[] = {signal.left.data() + done, signal.right.data() + done};
            const int32_t n = std::min(kBenchBlock, kBenchRate - done);
            if (peak)
                truePeak.ProcessInput(channels, n, 2);
            if (loud)
                loudness.ProcessInput(channels, n, 2);
        }
        benchmark::DoNotOptimize(truePeak.GetMaximum());
        benchmark::DoNotOptimize(loudness.GetValue());
    }
    // An iteration is one second of audio, so this is in the same unit as the reference's figure.
    // With 2 ms here against 4 ms there, the ratio is 0.5; below 1 means ours is faster. The
    // reference runs after the loop and so stays out of our reported time.
    const double ours = SecondsOf(std::chrono::steady_clock::now() - start) / double(state.iterations());
    state.counters["ratio"] = ours / ReferenceSecondsPerSecond(work);
    // Items are stereo frames, not single samples: 48000 per iteration.
    state.SetItemsProcessed(state.iterations() * kBenchRate);
}

void TruePeakAndLoudness(benchmark::State& state)
{
    RunOurs(state, BenchWork::Both);
}
BENCHMARK(TruePeakAndLoudness)->Unit(benchmark::kMillisecond);

void TruePeakOnly(benchmark::State& state)
{
    RunOurs(state, BenchWork::TruePeak);
}
BENCHMARK(TruePeakOnly)->Unit(benchmark::kMillisecond);

void IntegratedLoudnessOnly(benchmark::State& state)
{
    RunOurs(state, BenchWork::Loudness);
}
BENCHMARK(IntegratedLoudnessOnly)->Unit(benchmark::kMillisecond);

// The reference alone, for the record.
void ReferenceTruePeakAndLoudness(benchmark::State& state)
{
    // Each call processes ten seconds of audio but returns the time for one. Manual time reports
    // that average, which matches the one second of frames counted per iteration below.
    for (auto _ : state)
        state.SetIterationTime(ReferenceSecondsPerSecond(BenchWork::Both));
    state.SetItemsProcessed(state.iterations() * kBenchRate);
}
BENCHMARK(ReferenceTruePeakAndLoudness)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
