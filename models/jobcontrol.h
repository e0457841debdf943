#pragma once

#include <QString>

#include <functional>

// What a long job on a worker thread is told and tells while it runs: whether
// it is still wanted, how far it has come, the handover of its results,
// which happens only while it is still wanted, and why it failed. Every part
// may be left empty.
struct JobControl {
    std::function<bool()> stopRequested;
    std::function<void(int percent)> progress;
    // The job could not do its work: it hands nothing over and says why.
    std::function<void(const QString &why)> failure;
    // Runs the handover and returns true, or returns false without running it
    // once the job is no longer wanted.
    std::function<bool(const std::function<void()> &handover)> commit;

    bool stopped() const { return stopRequested && stopRequested(); }
    void fail(const QString &why) const
    {
        if (failure)
            failure(why);
    }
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
