// Time from process start to the first frame of the USB edition's window, as a
// ratio to a bare Material ApplicationWindow measured in the same run.
//
//   bench_startup [runs]            drives the measurement
//   bench_startup child lite|bare   one start, prints milliseconds to the first frame
#include "app/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void quitOnFirstFrame(QQmlApplicationEngine &engine, qint64 spawnNs)
{
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "no window\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
        return;
    }
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [spawnNs] {
        std::printf("%.3f\n", double(monotonicNs() - spawnNs) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
}

int child(int argc, char **argv, bool lite, qint64 spawnNs)
{
    if (lite) {
        StartupHooks hooks;
        hooks.loaded = [spawnNs](QQmlApplicationEngine &engine) { quitOnFirstFrame(engine, spawnNs); };
        return runCorvane(argc, argv, hooks);
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    engine.loadData("import QtQuick 2.15\nimport QtQuick.Controls 2.15\n"
                    "ApplicationWindow { width: 1100; height: 720; visible: true; title: \"bare\" }");
    quitOnFirstFrame(engine, spawnNs);
    return app.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double runChild(const QString &self, const QString &mode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 spawn = monotonicNs();
    p.start(self, {"child", mode, QString::number(spawn)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s start failed\n", qPrintable(mode));
        return -1;
    }
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv, qstrcmp(argv[2], "lite") == 0, QByteArray(argv[3]).toLongLong());

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 15;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("CORVANE_PUBLIC_DOCUMENTS", (home.path() + "/public").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    std::vector<double> lite, bare;
    runChild(app.applicationFilePath(), "lite"); // first run creates settings and database
    for (int i = 0; i < runs; ++i) {
        const double b = runChild(app.applicationFilePath(), "bare");
        const double l = runChild(app.applicationFilePath(), "lite");
        if (b < 0 || l < 0)
            return 1;
        bare.push_back(b);
        lite.push_back(l);
    }
    const double mb = median(bare), ml = median(lite);
    std::printf("first frame, median of %d starts: bare Material window %.1f ms, Corvane Lite %.1f ms, ratio %.2f (goal <= 1.5)\n",
                runs, mb, ml, ml / mb);
    return 0;
}
