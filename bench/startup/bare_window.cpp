// The baseline of the start-up benchmark: a program that links only Qt and
// shows a Material ApplicationWindow with one line of text, so that it pays
// for the style and the font set-up as the real program does.
//
//   bench_startup_bare SPAWN_NS   prints milliseconds from SPAWN_NS to the first frame
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const qint64 spawnNs = QByteArray(argv[1]).toLongLong();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick 2.15\nimport QtQuick.Controls 2.15\n"
                    "ApplicationWindow { width: 1200; height: 800; visible: true; title: \"bare\"\n"
                    "  Label { anchors.centerIn: parent; text: \"One line of text\" } }");
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 2;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [spawnNs] {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("%.3f\n", double(qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec - spawnNs) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    return app.exec();
}
