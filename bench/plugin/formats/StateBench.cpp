// A VST 3 host's state round trip on an activated instance of the product:
// getState into a memory stream, then setState from it, with the default
// allocator; beside it the same round trip, through the same interface, on
// a minimal plug-in with one parameter (OneParameterPlugin.h). Reports each
// chunk's size and, after the run, the ratio of the fastest repetitions.
// The "changed" pair loads two states that differ in one parameter by turns
// and saves after each load, so no save repeats the text before it (what a
// host meets after every edit), where the plain pair saves the same state
// over and over (what a host meets between edits).
#include <benchmark/benchmark.h>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/plugin/BenchHome.h"
#include "bench/plugin/formats/OneParameterPlugin.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/MemoryStream.h"

namespace
{
using namespace Steinberg;

Vst::IComponent* MakeProduct()
{
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    if (!adapter)
        return nullptr;
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 512, 48000.0};
    adapter->initialize(nullptr);
    adapter->setupProcessing(setup);
    adapter->setActive(1);
    return adapter;
}

Vst::IComponent* MakePeer()
{
    auto* peer = new state_bench::OneParameterPlugin;
    peer->initialize(nullptr);
    peer->setActive(1);
    return peer;
}

void RoundTrips(benchmark::State& state, Vst::IComponent* component)
{
    if (!component)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    size_t size = 0;
    for (auto _ : state)
    {
        MemoryStream stream;
        if (component->getState(&stream) != kResultOk || component->setState(&stream) != kResultOk)
        {
            state.SkipWithError("the round trip failed");
            return;
        }
        size = stream.bytes.size();
    }
    state.counters["bytes"] = double(size);
}

// Two states of the component, the second with its first parameter moved.
struct TwoStates
{
    MemoryStream states[2];
    bool ready = false;
};

TwoStates MakeTwoStates(Vst::IComponent& component)
{
    TwoStates two;
    void* found = nullptr;
    if (component.queryInterface(Vst::IEditController::iid, &found) != kResultOk || !found)
        return two;
    auto* controller = static_cast<Vst::IEditController*>(found);
    Vst::ParameterInfo info{};
    if (controller->getParameterInfo(0, info) == kResultOk && component.getState(&two.states[0]) == kResultOk)
    {
        const Vst::ParamValue moved = controller->getParamNormalized(info.id) < 0.5 ? 0.75 : 0.25;
        two.ready = controller->setParamNormalized(info.id, moved) == kResultOk &&
                    component.getState(&two.states[1]) == kResultOk && two.states[0].bytes != two.states[1].bytes;
    }
    controller->release();
    return two;
}

void ChangedRoundTrips(benchmark::State& state, Vst::IComponent* component)
{
    TwoStates two = component ? MakeTwoStates(*component) : TwoStates{};
    if (!two.ready)
    {
        state.SkipWithError("no two different states could be made");
        return;
    }
    size_t turn = 0;
    for (auto _ : state)
    {
        MemoryStream& loaded = two.states[turn++ & 1];
        loaded.position = 0;
        MemoryStream saved;
        if (component->setState(&loaded) != kResultOk || component->getState(&saved) != kResultOk)
        {
            state.SkipWithError("the round trip failed");
            return;
        }
    }
}

void BM_StateRoundTrip(benchmark::State& state)
{
    static const BenchHome home;
    static Vst::IComponent* const product = MakeProduct();
    RoundTrips(state, product);
}
BENCHMARK(BM_StateRoundTrip)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_PeerStateRoundTrip(benchmark::State& state)
{
    static Vst::IComponent* const peer = MakePeer();
    RoundTrips(state, peer);
}
BENCHMARK(BM_PeerStateRoundTrip)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_ChangedStateRoundTrip(benchmark::State& state)
{
    static const BenchHome home;
    static Vst::IComponent* const product = MakeProduct();
    ChangedRoundTrips(state, product);
}
BENCHMARK(BM_ChangedStateRoundTrip)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_PeerChangedStateRoundTrip(benchmark::State& state)
{
    static Vst::IComponent* const peer = MakePeer();
    ChangedRoundTrips(state, peer);
}
BENCHMARK(BM_PeerChangedStateRoundTrip)->Repetitions(5)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter(
        {{"state round trip", "BM_StateRoundTrip", "BM_PeerStateRoundTrip"},
         {"changed state round trip", "BM_ChangedStateRoundTrip", "BM_PeerChangedStateRoundTrip"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "ours / one-parameter plug-in");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
