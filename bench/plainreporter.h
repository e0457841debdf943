#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints each benchmark as a plain table row (no colour codes, no description
// of the machine, which scripts/bench.sh prints once) and keeps each one's
// real time per iteration, in its own unit, for the ratios printed at the end.
// Keys are "name" or "name/arguments"; with repetitions the median stands.
// Processor time may be kept instead, steadier on a machine shared with other work.
class PlainReporter : public benchmark::ConsoleReporter
{
public:
    explicit PlainReporter(bool processorTime = false)
        : ConsoleReporter(OO_Tabular)
        , processorTime(processorTime)
    {
    }

    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                times[key(run)] = processorTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                cpuTimes[key(run)] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration of a finished benchmark; 0 when it did not run.
    double time(const std::string &name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    // Processor time per iteration, whichever time() keeps.
    double cpuTime(const std::string &name) const
    {
        const auto found = cpuTimes.find(name);
        return found == cpuTimes.end() ? 0.0 : found->second;
    }

private:
    static std::string key(const Run &run)
    {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
    bool processorTime;
};
