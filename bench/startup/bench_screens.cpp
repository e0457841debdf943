// Time to open the sensor settings and the log screens on first use, with a
// simulated ZRX2 sensor whose every report takes a 1 ms frame of the bus: from
// the call that opens the screen to the first frame that shows it filled with
// the device's readings. Each start of the program measures both, once.
//
//   bench_screens [runs]   drives the measurement
//   bench_screens child    one start, prints the two times in milliseconds
#include "app/startup.h"
#include "devices/usbmanager.h"
#include "bench/startup/startbench.h"
#include "tests/support/hidsim/hidsim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Opens one screen, then calls `done` with the milliseconds to its first filled frame.
class ScreenOpening : public QObject
{
public:
    ScreenOpening(QQuickWindow *window, UsbManager *usb, const char *function, QString idn,
                  std::function<void(double)> done)
        : window(window), done(std::move(done))
    {
        // The device read that fills a screen ends with its radio settings.
        connect(usb, &UsbManager::readyRadio, this, [this] { read = true; });
        connect(window, &QQuickWindow::frameSwapped, this, &ScreenOpening::frame, Qt::QueuedConnection);
        clock.start();
        QMetaObject::invokeMethod(window, function, Q_ARG(QVariant, idn));
    }

private:
    void frame()
    {
        if (!read || finished)
            return;
        finished = true;
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        QTimer::singleShot(0, this, [this, ms] { done(ms); });
    }

    QQuickWindow *window;
    std::function<void(double)> done;
    QElapsedTimer clock;
    bool read = false;
    bool finished = false;
};

int child(int argc, char **argv)
{
    StartupHooks hooks;
    hooks.loaded = [](QQmlApplicationEngine &engine) {
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        auto *usb = qobject_cast<UsbManager *>(engine.rootContext()->contextProperty("usbManager").value<QObject *>());
        if (!window || !usb) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(2); });
            return;
        }
        // After the scan screen's first frame the sensor is plugged in.
        auto *first = new QMetaObject::Connection;
        *first = QObject::connect(window, &QQuickWindow::frameSwapped, window, [=] {
            QObject::disconnect(*first);
            delete first;
            HidSim::attach(HidSim::makeSensor("ZRX2"));
            HidSim::setFrame(std::chrono::microseconds(1000));
            const QString idn = usb->getIDN();
            new ScreenOpening(window, usb, "openSensor", idn, [=](double sensorMs) {
                new ScreenOpening(window, usb, "openLog", idn, [=](double logMs) {
                    std::printf("%.3f %.3f\n", sensorMs, logMs);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }, Qt::QueuedConnection);
    };
    return runCorvane(argc, argv, hooks);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 9;
    QTemporaryDir home;
    StartBench::isolate(home);

    std::vector<double> sensor, log;
    for (int i = 0; i <= runs; ++i) {
        QProcess p;
        p.start(app.applicationFilePath(), {"child"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "start failed:\n%s\n", p.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2)
            return 1;
        // The first start creates the settings and the database.
        if (i == 0)
            continue;
        sensor.push_back(fields[0].toDouble());
        log.push_back(fields[1].toDouble());
    }
    std::printf("first opening of a screen, to its first frame filled from a simulated ZRX2, median of %d starts:"
                " sensor settings %.1f ms, log %.1f ms\n", runs, StartBench::median(sensor), StartBench::median(log));
    return 0;
}
