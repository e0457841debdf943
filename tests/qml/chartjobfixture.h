#pragma once

#include "app/userdatabase.h"

#include <QObject>

#include <functional>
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
    // The chart jobs from now on run work, counted as begun.
    void install(std::function<void(State &, QSqlDatabase, const DbJobArgs &, const JobControl &)> work);

    std::shared_ptr<State> state;
};
