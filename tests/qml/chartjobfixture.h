#pragma once

#include <QObject>

#include <memory>

// Holds the store's chart-data job on the database worker for the chart
// page's tests: the held job reports the progress the test asks for and runs
// the real load once released, or stops as soon as it is no longer wanted.
class ChartJobFixture : public QObject
{
    Q_OBJECT

public:
    explicit ChartJobFixture(QObject *parent = nullptr);
    ~ChartJobFixture() override;

    // The chart jobs from now on are held before they read.
    Q_INVOKABLE void hold();
    // The chart jobs from now on run the real load and are held at its first
    // report of progress, inside the load, until released or no longer wanted.
    Q_INVOKABLE void holdWhileReading();
    // The held job reports this share of its work.
    Q_INVOKABLE void report(int percent);
    // The held job goes on with the real load.
    Q_INVOKABLE void release();
    // Held jobs begun, ended, and of those ended the ones whose data reached the charts.
    Q_INVOKABLE int begun() const;
    Q_INVOKABLE int ended() const;
    Q_INVOKABLE int handedOver() const;
    // The program's own jobs again; a held job still running is released.
    Q_INVOKABLE void restore();

    struct State;

private:
    std::shared_ptr<State> state;
};
