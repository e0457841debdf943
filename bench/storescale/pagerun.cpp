#include "bench/storescale/pagerun.h"

#include "app/startup.h"
#include "bench/storescale/heartbeat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>

#include <cstdio>

namespace {

QObject *currentPage(QObject *root)
{
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    return stack && !stack->property("busy").toBool() ? stack->property("currentItem").value<QObject *>() : nullptr;
}

struct PageRun {
    QString from, to;
    int step = 0;
    int idle = 0;
    Heartbeat beat;
    QElapsedTimer clock;
    double loadSeconds = 0, loadStall = 0, drawSeconds = 0;

    // One look at the window every few milliseconds; true once done.
    bool look(QObject *root)
    {
        QObject *page = currentPage(root);
        if (!page)
            return false;
        if (step == 0 && page->objectName() == QLatin1String("NAME_LOGIN")) {
            page->findChild<QObject *>(QStringLiteral("login"))->setProperty("text", QStringLiteral("QARNEL"));
            page->findChild<QObject *>(QStringLiteral("password"))->setProperty("text", QStringLiteral("quillbert"));
            QMetaObject::invokeMethod(page, "logIn");
            step = 1;
            return false;
        }
        if (step == 1 && page->objectName() == QLatin1String("NAME_CHARTS") && !page->property("busy").toBool()) {
            page->findChild<QObject *>(QStringLiteral("periodFrom"))->setProperty("text", from);
            page->findChild<QObject *>(QStringLiteral("periodTo"))->setProperty("text", to);
            step = 2;
            beat.start();
            clock.start();
            // Every sensor checked: the page loads them all.
            QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("cardHead")), "checkAll",
                                      Q_ARG(bool, true));
            return false;
        }
        if (step == 2 && !page->property("loading").toBool()) {
            loadSeconds = clock.nsecsElapsed() / 1e9;
            loadStall = beat.longestGap();
            if (qEnvironmentVariableIsSet("BENCH_SCALE_STALL_AT"))
                std::fprintf(stderr, "longest stall while loading ended %.3f s after the request\n", beat.longestEnd());
            beat.start();
            clock.restart();
            step = 3;
        }
        if (step == 3 && !page->property("busy").toBool()) {
            drawSeconds = clock.nsecsElapsed() / 1e9;
            step = 4;
        }
        // A few more frames after the drawing: their stall counts too.
        if (step == 4 && ++idle > 30) {
            if (qEnvironmentVariableIsSet("BENCH_SCALE_STALL_AT"))
                std::fprintf(stderr, "longest stall while drawing ended %.3f s after the load (drawn after %.3f s)\n",
                             beat.longestEnd(), drawSeconds);
            std::printf("%.3f %.1f %.3f %.1f\n", loadSeconds, loadStall * 1e3, drawSeconds, beat.longestGap() * 1e3);
            std::fflush(stdout);
            return true;
        }
        return false;
    }
};

} // namespace

int runStorePage(int &argc, char **argv, const char *from, const char *to)
{
    PageRun run;
    run.from = QString::fromUtf8(from);
    run.to = QString::fromUtf8(to);
    StartupHooks hooks;
    hooks.root = QStringLiteral("qrc:/main.qml");
    hooks.loaded = [&run](QQmlApplicationEngine &engine) {
        QObject *root = engine.rootObjects().value(0);
        auto *timer = new QTimer(root);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, root, [&run, root, timer] {
            if (!run.look(root))
                return;
            timer->stop();
            QCoreApplication::quit();
        });
        timer->start();
    };
    return runCorvane(argc, argv, hooks);
}
