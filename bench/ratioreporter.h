#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Keeps each run's time per iteration, keyed "function/args", so a benchmark
// can print its ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            ms[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
