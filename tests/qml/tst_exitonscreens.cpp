// Starts the whole program, walks to a screen and closes the window there: the
// objects main owns go before the window, and no screen may trip over them on
// the way out. Any warning, at run time or at exit, fails the walk.
#include "app/startup.h"
#include "app/userdatabase.h"
#include "tests/support/roomscreendata.h"
#include "tests/support/fakeserver.h"
#include "tests/support/storescreendata.h"
#include "tests/support/transportscreendata.h"
#include "tests/support/testenv.h"
#include "tests/support/hidsim/hidsim.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <functional>

namespace {

QObject *currentPage(QObject *root)
{
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    return stack ? stack->property("currentItem").value<QObject *>() : nullptr;
}

bool stackBusy(QObject *root)
{
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    return !stack || stack->property("busy").toBool();
}

// Delegates of views are items of the page, not its QObject children.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

void closeWindow(QObject *root)
{
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        window->close();
}

// USB edition: the sensor settings then its log, or the bridge settings; the
// program quits there.
bool walkUsb(QObject *root, bool bridge, int &reached)
{
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    const int depth = stack ? stack->property("depth").toInt() : 0;
    QObject *page = currentPage(root);
    if (!page || !page->property("answered").toBool() || stackBusy(root))
        return false;
    if (depth == 2 && !bridge)
        QMetaObject::invokeMethod(root, "openLog", Q_ARG(QVariant, QStringLiteral("ZRX2")));
    if (depth == (bridge ? 2 : 3)) {
        reached = depth;
        QCoreApplication::quit();
        return true;
    }
    return false;
}

// Full edition: the window is closed on the log-in page, on the main page once
// its charts are drawn, or on a page opened above it once that page is idle.
struct FullWalk {
    bool toCharts = false;
    QString pageFile;
    QVariantMap pageProperties;
    int idleTicks = 0;
    // Run once on the opened page when it is idle, to go one page further.
    std::function<void(QObject *page)> then;
    QObject *left = nullptr;
    // The step after `then` stays on the same page (a dialog opens over it).
    bool stayOnPage = false;
    // Closed while the page still waits for an answer, not once it is idle.
    bool whileBusy = false;
    int busyTicks = 0;
};

bool walkFull(QObject *root, FullWalk &walk, int &reached)
{
    QObject *page = currentPage(root);
    if (!page || stackBusy(root))
        return false;
    const QString name = page->objectName();
    if (name == QLatin1String("NAME_LOGIN") && reached == 0) {
        reached = 1;
        if (!walk.toCharts) {
            closeWindow(root);
            return true;
        }
        page->findChild<QObject *>(QStringLiteral("login"))->setProperty("text", QStringLiteral("QARNEL"));
        page->findChild<QObject *>(QStringLiteral("password"))->setProperty("text", QStringLiteral("quillbert"));
        QMetaObject::invokeMethod(page, "logIn");
        return false;
    }
    QObject *chart = page->findChild<QObject *>(QStringLiteral("tempChart"));
    if (reached == 1 && name == QLatin1String("NAME_CHARTS") && !page->property("busy").toBool() && chart
        && chart->property("hasData").toBool()) {
        reached = 2;
        if (walk.pageFile.isEmpty()) {
            closeWindow(root);
            return true;
        }
        QMetaObject::invokeMethod(root, "openPage", Q_ARG(QVariant, walk.pageFile),
                                  Q_ARG(QVariant, walk.pageProperties));
        return false;
    }
    // Its requests have gone out one after the other, up to the one that hangs.
    if (reached == 2 && walk.whileBusy && name != QLatin1String("NAME_CHARTS")) {
        walk.busyTicks = page->property("busy").toBool() ? walk.busyTicks + 1 : 0;
        if (walk.busyTicks >= 40) {
            reached = 3;
            closeWindow(root);
            return true;
        }
        return false;
    }
    // The page has read what it shows once it has stayed idle for a while.
    if (reached == 2 && name != QLatin1String("NAME_CHARTS") && page != walk.left) {
        walk.idleTicks = page->property("busy").toBool() ? 0 : walk.idleTicks + 1;
        if (walk.idleTicks >= 10 && walk.then) {
            const auto next = walk.then;
            walk.then = nullptr;
            walk.idleTicks = 0;
            walk.left = walk.stayOnPage ? nullptr : page;
            next(page);
            return false;
        }
        if (walk.idleTicks >= 10) {
            reached = 3;
            closeWindow(root);
            return true;
        }
    }
    return false;
}

} // namespace

// Argument: "sensor" (sensor settings, then its log), "bridge", or for the
// full edition "login", "charts", "page" with a page file and its
// properties as JSON, "room" (the first room of the room list),
// "roomremoval" (the question before the first room is removed),
// "transport" with a transport page and its properties, answered by the fake
// transport server, "transportwaiting" with a page closed while the
// dashboard's last request hangs, or "transportsettings" with a section of
// the transport settings pop-up.
int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool settings = mode == QLatin1String("transportsettings");
    const bool transport = mode == QLatin1String("transport") || mode == QLatin1String("transportwaiting") || settings;
    const bool full = mode == QLatin1String("login") || mode == QLatin1String("charts")
                      || mode == QLatin1String("page") || mode == QLatin1String("room")
                      || mode == QLatin1String("roomremoval") || transport;
    const bool bridge = mode == QLatin1String("bridge");
    FullWalk fullWalk;
    fullWalk.toCharts = mode != QLatin1String("login");
    fullWalk.whileBusy = mode == QLatin1String("transportwaiting");
    if ((mode == QLatin1String("page") || (transport && !settings)) && argc > 2) {
        fullWalk.pageFile = QString::fromUtf8(argv[2]);
        if (argc > 3)
            fullWalk.pageProperties = QJsonDocument::fromJson(argv[3]).object().toVariantMap();
    }
    // The transport settings pop-up over the menu, at its section given.
    if (settings) {
        const int section = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 0;
        fullWalk.pageFile = QStringLiteral("tr_activity/MenuTransport.qml");
        fullWalk.then = [section](QObject *page) {
            QQuickItem *button = findItem(qobject_cast<QQuickItem *>(page), QStringLiteral("settingsButton"));
            if (button)
                QMetaObject::invokeMethod(button, "clicked");
            // A pop-up is no item of the page, and its entries are items of its content.
            QObject *popup = page->findChild<QObject *>(QStringLiteral("generalSettings"));
            QQuickItem *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
            QQuickItem *entry = findItem(content, QStringLiteral("section") + QString::number(section));
            if (!popup || !popup->property("visible").toBool())
                qWarning("the transport settings did not open");
            else if (section > 0 && entry)
                QMetaObject::invokeMethod(entry, "clicked");
        };
        fullWalk.stayOnPage = true;
    }
    if (mode == QLatin1String("room")) {
        fullWalk.pageFile = QStringLiteral("activity/RoomListActivity.qml");
        fullWalk.then = [](QObject *page) {
            const QVariantList rooms = page->property("rooms").toList();
            QMetaObject::invokeMethod(page, "openRoom",
                                      Q_ARG(QVariant, rooms.value(0).toMap().value(QStringLiteral("id"))));
        };
    }
    // The question before a room is removed, left open.
    if (mode == QLatin1String("roomremoval")) {
        fullWalk.pageFile = QStringLiteral("activity/RoomListActivity.qml");
        fullWalk.then = [](QObject *page) {
            const QVariant id = page->property("rooms").toList().value(0).toMap().value(QStringLiteral("id"));
            QObject *tile = findItem(qobject_cast<QQuickItem *>(page),
                                     QStringLiteral("room_") + QString::number(qint64(id.toDouble())));
            if (tile)
                QMetaObject::invokeMethod(tile, "removeClicked");
            QObject *dialog = page->findChild<QObject *>(QStringLiteral("removeDialog"));
            if (!dialog || !dialog->property("visible").toBool())
                qWarning("the question before removing a room did not open");
        };
        fullWalk.stayOnPage = true;
    }
    TestEnv::WarningCatcher catcher;
    HidSim::attach(bridge ? HidSim::makeBridge() : HidSim::makeSensor("ZRX2"));

    const int wanted = full ? (!fullWalk.pageFile.isEmpty() ? 3 : fullWalk.toCharts ? 2 : 1) : (bridge ? 2 : 3);
    int reached = 0;
    StartupHooks hooks;
    if (full) {
        hooks.root = QStringLiteral("qrc:/main.qml");
        hooks.published = [](QQmlApplicationEngine &) {
            UserDataBase::instance()->connectToDB();
            if (!StoreScreenData::fill(UserDataBase::instance()->database())
                || !RoomScreenData::fill(UserDataBase::instance()->database()))
                qWarning("the store data could not be written");
        };
    }
    if (transport) {
        const auto store = hooks.published;
        hooks.published = [store, &fullWalk](QQmlApplicationEngine &engine) {
            store(engine);
            FakeServer *server = TransportScreenData::serve(engine);
            if (!server) {
                qWarning("the fake transport server could not listen");
                return;
            }
            if (fullWalk.whileBusy)
                server->setReply("/web/report/stat-last-shipments", FakeReply::json("[]", 60000));
            // Logged in on the transport server, as its log-in page does.
            QObject *api = engine.rootContext()->contextProperty("serverApi").value<QObject *>();
            QMetaObject::invokeMethod(api, "reqPostIdentifyUser", Q_ARG(QString, QStringLiteral("ivan")),
                                      Q_ARG(QString, QStringLiteral("secret")));
        };
    }
    hooks.loaded = [&](QQmlApplicationEngine &engine) {
        QObject *root = engine.rootObjects().value(0);
        auto *timer = new QTimer(root);
        QObject::connect(timer, &QTimer::timeout, [root, timer, &reached, &fullWalk, full, bridge] {
            const bool done = full ? walkFull(root, fullWalk, reached) : walkUsb(root, bridge, reached);
            if (done)
                timer->stop();
        });
        timer->start(50);
        // Never hang: the walk has twenty seconds.
        QTimer::singleShot(20000, root, [] { QCoreApplication::exit(2); });
    };
    const int result = runCorvane(argc, argv, hooks);
    const QStringList warnings = catcher.warnings();
    for (const QString &w : warnings)
        std::printf("warning: %s\n", qPrintable(w));
    std::printf("screen reached: %d of %d, exit code %d, warnings %d\n", reached, wanted, result,
                int(warnings.size()));
    return reached == wanted && result == 0 && warnings.isEmpty() ? 0 : 1;
}
