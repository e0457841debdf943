#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps each benchmark's time per iteration for the ratios; with repetitions
// the named aggregate ("mean", "median") stands for the benchmark. Processor
// time is steadier than wall time on a machine shared with other work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::string aggregate = "mean", bool processorTime = false)
        : aggregate(std::move(aggregate))
        , processorTime(processorTime)
    {
    }

    std::map<std::string, double> nsPerIteration;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            const bool chosen = run.run_type == Run::RT_Aggregate && run.aggregate_name == aggregate;
            if (single || chosen)
                nsPerIteration[run.run_name.function_name] =
                    processorTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::string aggregate;
    bool processorTime;
};
