// The effect adapter around the widener at its defaults, 512-sample stereo
// blocks at 48 kHz through the full processing entry: with 0, 1 and 4 running
// LFOs (each on its own parameter: Widening, Panorama, Gain and Widening
// again), each block paired with the bare widener on the same block, so that
// the ratio holds on a loaded machine. Running modulation also cuts the blocks
// into pieces of at most 32 samples, which is part of what an LFO costs.
// "ns_per_sample" counts host sample frames (both channels) of the adapter;
// "ratio" is the adapter's time over the bare widener's on whole blocks,
// "ratio_pieces" over the bare widener fed the same blocks in 32-sample
// pieces, and "bare_pieces_over_whole" the bare widener's in pieces over its
// own on whole blocks (what the effect itself pays for modulation's pieces).
// The reported time is the adapter's alone.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/WholeAndPiecesTimer.h"
#include "bench/plugin/modulation/ProductRig.h"

namespace
{
using namespace ProductRig;
using Clock = WholeAndPiecesTimer::Clock;
constexpr auto Seconds = &WholeAndPiecesTimer::Seconds;

// The longest piece running modulation lets through.
constexpr int32_t kModulationPiece = YAudioEffectPluginToAudioPluginAdapter::kMaxLFOBlockSize;

// The bare widener on the rig's blocks, fed in pieces of the given length.
void RunBareEffect(SolvimbraAudioEffectPlugin& effect, Block& block, int32_t piece)
{
    for (int32_t first = 0; first < kBlock; first += piece)
    {
        const float* inputs[2] = {block.in[0].data() + first, block.in[1].data() + first};
        float* outputs[2] = {block.out[0].data() + first, block.out[1].data() + first};
        effect.Process(nullptr, inputs, outputs, std::min(piece, kBlock - first));
    }
}

void BM_AdapterWithLFOs(benchmark::State& state)
{
    const int32_t lfos = int32_t(state.range(0));
    YModulationFactory factory;
    auto plugin = MakePlugin(factory, lfos);
    SolvimbraAudioEffectPlugin bare;
    bare.SetUpProcessing(2, kRate);
    SolvimbraAudioEffectPlugin barePieces;
    barePieces.SetUpProcessing(2, kRate);
    Block block;
    Block bareBlock;
    double adapterSeconds = 0.0;
    double bareSeconds = 0.0;
    double pieceSeconds = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        block.Process(*plugin);
        benchmark::DoNotOptimize(block.out[0].data());
        const Clock::time_point adapterEnd = Clock::now();
        RunBareEffect(bare, bareBlock, kBlock);
        benchmark::DoNotOptimize(bareBlock.out[0].data());
        const Clock::time_point bareEnd = Clock::now();
        if (lfos > 0) // only running modulation cuts the blocks
            RunBareEffect(barePieces, bareBlock, kModulationPiece);
        benchmark::DoNotOptimize(bareBlock.out[0].data());
        const Clock::time_point piecesEnd = Clock::now();
        state.SetIterationTime(Seconds(adapterEnd - start));
        adapterSeconds += Seconds(adapterEnd - start);
        bareSeconds += Seconds(bareEnd - adapterEnd);
        pieceSeconds += Seconds(piecesEnd - bareEnd);
    }
    state.counters["ns_per_sample"] = 1e9 * adapterSeconds / (double(state.iterations()) * kBlock);
    state.counters["ratio"] = adapterSeconds / bareSeconds;
    if (lfos > 0)
    {
        state.counters["ratio_pieces"] = adapterSeconds / pieceSeconds;
        state.counters["bare_pieces_over_whole"] = pieceSeconds / bareSeconds;
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    plugin.reset();
    YDestroyModuleInstance();
}
BENCHMARK(BM_AdapterWithLFOs)->Arg(0)->Arg(1)->Arg(4)->ArgName("lfos")->UseManualTime();

// The reference on its own: the bare widener in pieces of the given length
// beside the same widener on whole blocks, in the same loop; "ratio" is the
// pieces' time over the whole blocks'.
void BM_BareEffectInPieces(benchmark::State& state)
{
    const int32_t piece = int32_t(state.range(0));
    SolvimbraAudioEffectPlugin whole;
    whole.SetUpProcessing(2, kRate);
    SolvimbraAudioEffectPlugin pieces;
    pieces.SetUpProcessing(2, kRate);
    Block wholeBlock;
    Block pieceBlock;
    WholeAndPiecesTimer timer;
    for (auto _ : state)
        timer.Time(
            [&]
            {
                RunBareEffect(whole, wholeBlock, kBlock);
                benchmark::DoNotOptimize(wholeBlock.out[0].data());
            },
            [&]
            {
                RunBareEffect(pieces, pieceBlock, piece);
                benchmark::DoNotOptimize(pieceBlock.out[0].data());
            });
    timer.Report(state, kBlock);
}
BENCHMARK(BM_BareEffectInPieces)->Arg(kModulationPiece)->ArgName("piece");
} // namespace
