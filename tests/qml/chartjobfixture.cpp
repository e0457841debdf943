/*
 * Replaces the database worker's chart-data job with work the test steers, and counts how those
 * jobs begin, end and hand their data over. install puts in a closure that shares a fresh State
 * with the fixture, so the counters and queued progress belong only to jobs installed since the
 * last hold or holdWhileReading. report and release, called from the test thread, reach the worker
 * through a mutex-guarded queue of percents, a semaphore counting queued reports and atomic flags.
 * restore, which the destructor also runs, releases any held job before it puts back the program's
 * own jobs.
 */
#include "tests/qml/chartjobfixture.h"

#include "app/startup.h"
#include "app/userdatabase.h"
#include "reports/testcond.h"

#include <QAtomicInt>
#include <QMutex>
#include <QSemaphore>
#include <QVector>

// percents and reports stay in step: report appends under the mutex and then releases one permit,
// so a worker that gets a permit always finds a value to take.
struct ChartJobFixture::State {
    QMutex mutex;
    QVector<int> percents;
    QSemaphore reports;
    QAtomicInt released = 0;
    QAtomicInt begun = 0, ended = 0, handedOver = 0;
};

ChartJobFixture::ChartJobFixture(QObject *parent)
    : QObject(parent)
    , state(std::make_shared<State>())
{
}

ChartJobFixture::~ChartJobFixture()
{
    restore();
}

namespace {

// The real load, its handover noted; `watched` may add to the job's control.
void load(ChartJobFixture::State &s, QSqlDatabase db, const DbJobArgs &args, const JobControl &control,
          JobControl watched)
{
    bool handed = false;
    // The commit hook is wrapped to learn whether control.handOver accepted the data; capturing
    // handed by reference is valid because testCond_LoadChartData returns before load reads it.
    watched.commit = [&](const std::function<void()> &handover) { return handed = control.handOver(handover); };
    testCond_LoadChartData(db, args.sensorIds, args.minDate, args.maxDate, watched);
    // Only a job whose handover was accepted counts as handed over, while every job that gets this
    // far counts as ended, a stopped one included.
    if (handed)
        s.handedOver.ref();
    s.ended.ref();
}

} // namespace

void ChartJobFixture::install(std::function<void(State &, QSqlDatabase, const DbJobArgs &, const JobControl &)> work)
{
    // Restoring first releases any job still held by the previous work before a new State replaces
    // it.
    restore();
    auto s = std::make_shared<State>();
    state = s;
    UserDataBase::instance()->setJobWork(
        UserDataBase::ChartData, [s, work](QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
            s->begun.ref();
            work(*s, db, args, control);
        });
}

void ChartJobFixture::hold()
{
    install([](State &s, QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
        // Waits at most 10 ms per try, so a release or a stop is noticed without any report; each
        // permit forwards one queued percent, oldest first.
        while (!s.released.loadAcquire() && !control.stopped()) {
            if (!s.reports.tryAcquire(1, 10))
                continue;
            QMutexLocker lock(&s.mutex);
            control.report(s.percents.takeFirst());
        }
        // With control as its own watched copy, the load reports and commits just as the program's
        // job would.
        load(s, db, args, control, control);
    });
}

void ChartJobFixture::holdWhileReading()
{
    install([](State &s, QSqlDatabase db, const DbJobArgs &args, const JobControl &control) {
        bool held = false;
        JobControl watched = control;
        // Only the first progress report waits; held becomes true after it, so every later report
        // passes straight through.
        watched.progress = [&](int percent) {
            while (!held && !s.released.loadAcquire() && !control.stopped())
                s.reports.tryAcquire(1, 10);
            held = true;
            control.report(percent);
        };
        load(s, db, args, control, watched);
    });
}

void ChartJobFixture::report(int percent)
{
    QMutexLocker lock(&state->mutex);
    state->percents.append(percent);
    state->reports.release();
}

void ChartJobFixture::release()
{
    // The release store pairs with the acquire loads in the job loops.
    state->released.storeRelease(1);
}

int ChartJobFixture::begun() const
{
    return state->begun.loadAcquire();
}

int ChartJobFixture::ended() const
{
    return state->ended.loadAcquire();
}

int ChartJobFixture::handedOver() const
{
    return state->handedOver.loadAcquire();
}

void ChartJobFixture::restore()
{
    release();
    installDatabaseJobs(UserDataBase::instance());
}
