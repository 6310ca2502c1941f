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

    // Which time of repeated runs stands for a benchmark.
    enum class Repetitions
    {
        Mean,
        Fastest, // the least disturbed by the rest of the machine
    };

    // ratioName names the quotient in the printed lines.
    explicit BenchmarkRatioReporter(std::vector<Pair> pairs, Repetitions repetitions = Repetitions::Mean,
                                    std::string ratioName = "ours / reference")
        : pairs_(std::move(pairs)), repetitions_(repetitions), ratioName_(std::move(ratioName))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            // A benchmark is found by its name without the repetitions that
            // ->Repetitions(n) adds to it ("/repeats:n").
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            const std::string key = name.str();
            if (run.run_type == Run::RT_Iteration)
            {
                const auto found = seconds_.find(key);
                if (repetitions_ == Repetitions::Mean || found == seconds_.end() || seconds < found->second)
                    seconds_[key] = seconds;
            }
            else if (repetitions_ == Repetitions::Mean && run.run_type == Run::RT_Aggregate &&
                     run.aggregate_name == "mean")
                seconds_[key] = seconds;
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
                std::printf("%s: %s = %.3f\n", pair.label.c_str(), ratioName_.c_str(),
                            ours->second / reference->second);
        }
    }

private:
    std::vector<Pair> pairs_;
    Repetitions repetitions_;
    std::string ratioName_;
    std::map<std::string, double> seconds_;
};
