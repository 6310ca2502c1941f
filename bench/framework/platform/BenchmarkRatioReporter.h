#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints the runs as usual, then for each named pair our time over the
// reference's time, measured in the same run.
class BenchmarkRatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string label;
        std::string ours;
        std::string reference;
    };

    explicit BenchmarkRatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // Single runs, or the means of repeated ones.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean" && run.iterations > 0)
                seconds_[run.run_name.str()] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Pair& pair : pairs_)
        {
            const auto ours = seconds_.find(pair.ours);
            const auto reference = seconds_.find(pair.reference);
            if (ours != seconds_.end() && reference != seconds_.end() && reference->second > 0)
                std::printf("%s: ours / reference = %.3f\n", pair.label.c_str(), ours->second / reference->second);
        }
    }

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> seconds_;
};
