// Starts the whole program with a device plugged, walks to a device screen and
// quits there: the objects main owns go before the window, and no screen may
// trip over them on the way out.
#include "app/startup.h"
#include "tests/support/testenv.h"
#include "tests/support/hidsim/hidsim.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <cstring>

// Argument: "sensor" (sensor settings, then its log) or "bridge".
int main(int argc, char *argv[])
{
    const bool bridge = argc > 1 && std::strcmp(argv[1], "bridge") == 0;
    TestEnv::WarningCatcher catcher;
    HidSim::attach(bridge ? HidSim::makeBridge() : HidSim::makeSensor("ZRX2"));

    const int wanted = bridge ? 2 : 3;
    int reached = 0;
    StartupHooks hooks;
    hooks.loaded = [&](QQmlApplicationEngine &engine) {
        QObject *root = engine.rootObjects().value(0);
        auto *walk = new QTimer(root);
        QObject::connect(walk, &QTimer::timeout, [root, &reached, wanted, bridge] {
            QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
            const int depth = stack ? stack->property("depth").toInt() : 0;
            QObject *page = stack ? stack->property("currentItem").value<QObject *>() : nullptr;
            if (!page || !page->property("answered").toBool() || stack->property("busy").toBool())
                return;
            if (depth == 2 && !bridge)
                QMetaObject::invokeMethod(root, "openLog", Q_ARG(QVariant, QStringLiteral("ZRX2")));
            if (depth == wanted) {
                reached = depth;
                QCoreApplication::quit();
            }
        });
        walk->start(50);
        // Never hang: the walk has ten seconds.
        QTimer::singleShot(10000, root, [] { QCoreApplication::exit(2); });
    };
    const int result = runCorvane(argc, argv, hooks);
    std::printf("screen depth reached: %d of %d, exit code %d, warnings %d\n", reached, wanted, result, int(catcher.warnings().size()));
    return reached == wanted && result == 0 && catcher.warnings().isEmpty() ? 0 : 1;
}
