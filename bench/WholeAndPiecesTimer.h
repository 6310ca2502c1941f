#pragma once

#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

// Times a block run whole and the same block run in pieces one after the
// other in each iteration, so both meet the same machine state; reports the
// pieces' time per sample, the whole block's, and their ratio.
class WholeAndPiecesTimer
{
public:
    using Clock = std::chrono::steady_clock;

    static double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

    template <class Whole, class Pieces>
    void Time(Whole&& whole, Pieces&& pieces)
    {
        const Clock::time_point start = Clock::now();
        whole();
        const Clock::time_point wholeEnd = Clock::now();
        pieces();
        const Clock::time_point piecesEnd = Clock::now();
        wholeSeconds_ += Seconds(wholeEnd - start);
        pieceSeconds_ += Seconds(piecesEnd - wholeEnd);
    }

    void Report(benchmark::State& state, int64_t samplesPerIteration) const
    {
        const double samples = double(state.iterations()) * double(samplesPerIteration);
        state.counters["ns_per_sample"] = 1e9 * pieceSeconds_ / samples;
        state.counters["ns_per_sample_whole"] = 1e9 * wholeSeconds_ / samples;
        state.counters["ratio"] = pieceSeconds_ / wholeSeconds_;
        state.SetItemsProcessed(state.iterations() * samplesPerIteration);
    }

private:
    double wholeSeconds_ = 0.0;
    double pieceSeconds_ = 0.0;
};
