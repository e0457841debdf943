/*
 * Drives the program's main QML window from a 10 ms timer to measure how its charts page loads and
 * draws a period of stored readings. runStorePage may first keep the process to one core shared
 * with a busy loop, then installs a hook that, once the engine has its root object, calls
 * PageRun::look on each tick until it reports done and quits. look is a step machine: log in, wait
 * for the charts page, request a load, time it until "loading" clears, time the drawing until
 * "busy" clears, then wait 30 more ticks before reading the drawing stall. Each of the three
 * phases appends four figures to one string, printed at the end.
 */
#include "bench/storescale/pagerun.h"

#include "app/startup.h"
#include "bench/storescale/heartbeat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <cstdio>
#include <thread>

#include <sched.h>

namespace {

QObject *currentPage(QObject *root)
{
    // Returns null while the stack is missing or busy, so look never acts on a page that is
    // mid-transition.
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    return stack && !stack->property("busy").toBool() ? stack->property("currentItem").value<QObject *>() : nullptr;
}

struct PageRun {
    QString from, to;
    int step = 0;
    // Ticks counted after drawing ends; at the 10 ms interval, 31 ticks are about 0.31 s of extra
    // frames.
    int idle = 0;
    // 0: the first load, 1: a reload, 2: the period's last day over it.
    int phase = 0;
    Heartbeat beat;
    QElapsedTimer clock;
    QString figures;

    void request(QObject *page)
    {
        // Both are restarted here so each phase's load time and stall are measured from its own
        // request.
        beat.start();
        clock.start();
        if (phase == 0) {
            page->findChild<QObject *>(QStringLiteral("periodFrom"))->setProperty("text", from);
            page->findChild<QObject *>(QStringLiteral("periodTo"))->setProperty("text", to);
            // Every sensor checked: the page loads them all.
            QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("cardHead")), "checkAll",
                                      Q_ARG(bool, true));
            return;
        }
        if (phase == 2) {
            // Keeps the first ten characters of `to` and starts them at midnight, e.g. "31.01.2025
            // 23:55" gives "31.01.2025 00:00".
            const QString day = to.left(10) + QStringLiteral(" 00:00");
            page->findChild<QObject *>(QStringLiteral("periodFrom"))->setProperty("text", day);
        }
        QMetaObject::invokeMethod(page, "reload");
    }

    // One look at the window every few milliseconds; true once done.
    bool look(QObject *root)
    {
        QObject *page = currentPage(root);
        if (!page)
            return false;
        // Step 1 keeps the form from being filled and submitted again while the login page is
        // still current.
        if (step == 0 && page->objectName() == QLatin1String("NAME_LOGIN")) {
            page->findChild<QObject *>(QStringLiteral("login"))->setProperty("text", QStringLiteral("QARNEL"));
            page->findChild<QObject *>(QStringLiteral("password"))->setProperty("text", QStringLiteral("quillbert"));
            QMetaObject::invokeMethod(page, "logIn");
            step = 1;
            return false;
        }
        // Waiting until the charts page is not busy keeps the first request from overlapping its
        // own start-up work.
        if (step == 1 && page->objectName() == QLatin1String("NAME_CHARTS") && !page->property("busy").toBool()) {
            step = 2;
            request(page);
            return false;
        }
        if (step == 2 && !page->property("loading").toBool()) {
            // E.g. a load of 1.2345 s with an 87.12 ms longest gap appends "1.234 87.1 ".
            figures += QString::asprintf("%.3f %.1f ", clock.nsecsElapsed() / 1e9, beat.longestGap() * 1e3);
            if (qEnvironmentVariableIsSet("BENCH_SCALE_STALL_AT"))
                std::fprintf(stderr, "%d: longest stall while loading ended %.3f s after the request\n", phase,
                             beat.longestEnd());
            // Restarted so the drawing time and its stall count from the load's end; there is no
            // return, so step 3 is checked in this same call.
            beat.start();
            clock.restart();
            step = 3;
        }
        if (step == 3 && !page->property("busy").toBool()) {
            figures += QString::asprintf("%.3f ", clock.nsecsElapsed() / 1e9);
            step = 4;
            idle = 0;
        }
        // A few more frames after the drawing: their stall counts too.
        if (step == 4 && ++idle > 30) {
            figures += QString::asprintf("%.1f ", beat.longestGap() * 1e3);
            if (qEnvironmentVariableIsSet("BENCH_SCALE_STALL_AT"))
                std::fprintf(stderr, "%d: longest stall while drawing ended %.3f s after the load\n", phase,
                             beat.longestEnd());
            // Phases 0, 1 and 2 each add four figures, so twelve are printed after the third.
            if (++phase < 3) {
                step = 2;
                request(page);
                return false;
            }
            // trimmed drops the trailing space left by the last format.
            std::printf("%s\n", qPrintable(figures.trimmed()));
            std::fflush(stdout);
            return true;
        }
        return false;
    }
};

} // namespace

namespace {

// The program on one core of its own with a busy loop beside it: every
// thread of the program, made after this, runs on that core, so its GUI
// thread gets about half of it, as on a machine half as fast.
class SharedCore
{
public:
    SharedCore()
    {
        // Falls back to core 0 when sched_getcpu reports an error with a negative value.
        const int cpu = sched_getcpu();
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu < 0 ? 0 : cpu, &set);
        // pid 0 sets the calling thread's mask; threads it creates afterwards, the spinner below
        // included, inherit it.
        if (sched_setaffinity(0, sizeof(set), &set) != 0)
            std::fprintf(stderr, "shared core: the program could not be kept to one core\n");
        spinner = std::thread([this] {
            // A relaxed load suffices: the loop only has to see the flag eventually.
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    }
    ~SharedCore()
    {
        // The flag must be set before join, or join would wait on a loop that never ends.
        stop = true;
        spinner.join();
    }

private:
    std::atomic<bool> stop{false};
    std::thread spinner;
};

} // namespace

int runStorePage(int &argc, char **argv, const char *from, const char *to)
{
    // Made before anything else so every later thread inherits the single-core mask; the scoped
    // pointer stops and joins the spinner when this function returns.
    QScopedPointer<SharedCore> shared(qEnvironmentVariableIsSet("BENCH_SCALE_SHARED_CORE") ? new SharedCore : nullptr);
    PageRun run;
    run.from = QString::fromUtf8(from);
    run.to = QString::fromUtf8(to);
    StartupHooks hooks;
    hooks.root = QStringLiteral("qrc:/main.qml");
    hooks.loaded = [&run](QQmlApplicationEngine &engine) {
        QObject *root = engine.rootObjects().value(0);
        // Parented to the root, so it is deleted with the window.
        auto *timer = new QTimer(root);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, root, [&run, root, timer] {
            if (!run.look(root))
                return;
            // Stopped first so look is not called again after it has reported done.
            timer->stop();
            QCoreApplication::quit();
        });
        timer->start();
    };
    return runCorvane(argc, argv, hooks);
}
