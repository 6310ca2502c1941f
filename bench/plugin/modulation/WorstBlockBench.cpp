// The longest blocks, not the average: the product at its defaults with four
// LFOs runs 100,000 blocks of 512 frames as fast as it can, once alone and
// once while a host thread saves and loads its state and automates a
// parameter every millisecond and a GUI thread reads values and texts,
// switches the A-H slots and delivers the notifications, as a host's threads
// and an editor do. Each run reports the minimum, the median, the 99.9th
// percentile and the maximum time of the blocks that were processed, in
// microseconds, and how many blocks met a save, a load or a slot switch and
// only passed their input through. The audio thread never waits for the
// other threads, so the maximum should stay within a small multiple of the
// median.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/plugin/modulation/ProductRig.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
using namespace ProductRig;
using Clock = std::chrono::steady_clock;

constexpr int32_t kBlocks = 100000;

// Saves and loads the state and moves a parameter once a millisecond until told to stop.
void HostThread(YTarovineStudiosAudioEffectPlugin& plugin, const std::atomic<bool>& stop)
{
    int32_t round = 0;
    while (!stop.load(std::memory_order_relaxed))
    {
        plugin.SetParameter(SolvimbraParameter::Widening, false, (round % 100) / 100.0);
        if (round % 50 == 0)
        {
            YXMLItem state("settings");
            plugin.Store(YStoreContext{true, &state});
            plugin.Store(YStoreContext{false, &state});
        }
        ++round;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Reads values and texts, switches a slot every 100 ms and delivers what the
// audio thread posted, once a millisecond, until told to stop.
void GuiThread(YTarovineStudiosAudioEffectPlugin& plugin, const std::atomic<bool>& stop)
{
    int32_t round = 0;
    while (!stop.load(std::memory_order_relaxed))
    {
        for (int32_t i = 0; i < SolvimbraParameter::Count; ++i)
            benchmark::DoNotOptimize(plugin.GetParameterValueName(i));
        if (round % 100 == 0)
            plugin.SelectSlot((round / 100) % 2);
        plugin.DeliverNotifications();
        ++round;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_WorstBlock(benchmark::State& state)
{
    const bool withHost = state.range(0) != 0;
    YModulationFactory factory;
    auto plugin = MakePlugin(factory, 4);
    Block block;
    std::vector<double> times;
    times.reserve(kBlocks);
    int64_t passedThrough = 0;
    for (auto _ : state)
    {
        std::atomic<bool> stop{false};
        std::thread host;
        std::thread gui;
        if (withHost)
        {
            host = std::thread(HostThread, std::ref(*plugin), std::cref(stop));
            gui = std::thread(GuiThread, std::ref(*plugin), std::cref(stop));
        }
        for (int32_t b = 0; b < kBlocks; ++b)
        {
            const Clock::time_point start = Clock::now();
            block.Process(*plugin);
            const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            // The widener never gives its input back unchanged: equal means passed through.
            if (block.out[0] == block.in[0] && block.out[1] == block.in[1])
                ++passedThrough;
            else
                times.push_back(elapsed);
        }
        stop = true;
        if (host.joinable())
            host.join();
        if (gui.joinable())
            gui.join();
    }
    std::sort(times.begin(), times.end());
    state.counters["passed_through"] = double(passedThrough);
    if (times.empty())
        return;
    state.counters["min_us"] = times.front();
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p999_us"] = times[times.size() * 999 / 1000];
    state.counters["max_us"] = times.back();
    state.counters["max_over_median"] = times.back() / times[times.size() / 2];
    plugin.reset();
    YDestroyModuleInstance();
}
BENCHMARK(BM_WorstBlock)->Arg(0)->Arg(1)->ArgName("other_threads")->Iterations(1)->UseRealTime();
} // namespace
