// The baseline of the start-up benchmark: a program that links only Qt and
// shows a Material ApplicationWindow with one line of text, so that it pays
// for the style and the font set-up as the real program does.
//
//   bench_startup_bare SPAWN_NS   prints its times to the first frame (startbench.h)
#include "bench/startup/startbench.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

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
    if (engine.rootObjects().isEmpty() || !StartBench::quitOnFirstFrame(engine.rootObjects().first(), spawnNs))
        return 2;
    return app.exec();
}
