#pragma once

#include <functional>

// What a long job on a worker thread is told and tells while it runs: whether
// it is still wanted, how far it has come, and the handover of its results,
// which happens only while it is still wanted. Every part may be left empty.
struct JobControl {
    std::function<bool()> stopRequested;
    std::function<void(int percent)> progress;
    // Runs the handover and returns true, or returns false without running it
    // once the job is no longer wanted.
    std::function<bool(const std::function<void()> &handover)> commit;

    bool stopped() const { return stopRequested && stopRequested(); }
    void report(int percent) const
    {
        if (progress)
            progress(percent);
    }
    bool handOver(const std::function<void()> &handover) const
    {
        if (commit)
            return commit(handover);
        if (stopped())
            return false;
        handover();
        return true;
    }
};
