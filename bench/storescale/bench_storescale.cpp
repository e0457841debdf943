// The store at warehouse scale: stores of 5, 50 and 200 sensors with a year of
// five-minute rows each. For each: the chart load against two baselines, a
// bare loop of sqlite3_step over the index-ordered statement of the same rows
// and columns, and one sequential pass over the table pages that hold the
// period's rows (rows per second, ratios); the load's peak memory per row
// read; and the longest stall of the GUI thread, by a heartbeat, while the
// database job runs and while the three charts are drawn and their pictures
// saved, for the bare charts and for the whole program on its main page, at
// full speed and at about half of it.
//
//   bench_storescale                (run through tests/run-isolated.sh: it writes a Documents folder)
//   BENCH_SCALE_SENSORS="5 50 200"  the store sizes
//   BENCH_SCALE_DAYS=365            days of rows per store
//   BENCH_SCALE_RUNS=3              timed runs of each side (the median stands)
//   BENCH_SCALE_DIR=/tmp/corvane-storescale  where the generated stores are kept between runs
//   BENCH_SCALE_STALL_AT=1          the main page also tells when its longest stalls happened
//   BENCH_SCALE_HALF=0              leaves out the main page at half speed: the program on one core
//                                   with a busy loop beside it, which gives its GUI thread about half
//                                   of that core (the stall goal holds there too)
#include "app/startup.h"
#include "app/userdatabase.h"
#include "bench/barestep.h"
#include "bench/storescale/heartbeat.h"
#include "bench/storescale/pagerun.h"
#include "bench/storescale/scalestore.h"
#include "reports/testcond.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString periodFrom = QStringLiteral("01.01.2025 00:00");

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

QString periodTo(int days)
{
    return QDateTime::fromSecsSinceEpoch(ScaleStore::firstSecond + qint64(days) * 86400 - 60)
        .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory figures of this process, in bytes.
qint64 statusField(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Starts a peak measurement: the peak is set back to what is resident now.
qint64 resetPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusField("VmRSS:");
}

struct Side {
    std::vector<double> seconds;
    std::vector<double> peakBytes;
    qint64 rows = 0;
};

// The keys of the rows of the sensors between the period's bounds: the table pages that hold them.
bool periodKeys(const QString &path, const QString &to, qint64 *first, qint64 *last)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    const TestCondRowQuery query = testCond_RowQuery({}, periodFrom, to);
    const QByteArray sql = "SELECT min(ID_TCON), max(ID_TCON) FROM I_TEST_CONDITIONS NOT INDEXED"
                           " WHERE TCON_TIME >= ? AND TCON_TIME < ?";
    sqlite3_stmt *stmt = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, query.lower.constData(), query.lower.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, query.upper.constData(), query.upper.size(), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_ROW;
        *first = sqlite3_column_int64(stmt, 0);
        *last = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// The second baseline: one pass in storage order over those pages, every column read once per row.
qint64 sequentialPass(const QString &path, qint64 firstKey, qint64 lastKey)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    const QByteArray sql = "SELECT ID_SENS, TCON_TIME, TCON_TEMP, TCON_HUM, TCON_PRES, TCON_TEMP_LOW, TCON_TEMP_HIGH,"
                           " TCON_HUM_LOW, TCON_HUM_HIGH, TCON_PRES_LOW, TCON_PRES_HIGH, ID_TCON"
                           " FROM I_TEST_CONDITIONS WHERE ID_TCON BETWEEN ? AND ?";
    sqlite3_stmt *stmt = nullptr;
    qint64 rows = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, firstKey);
        sqlite3_bind_int64(stmt, 2, lastKey);
        rows = stepEveryRow(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The whole program on its main page, in a process of its own for each run;
// the medians of each of its three requests (first load, reload, a day over it).
struct PageFigures {
    bool measured = false;
    double loadSeconds[3] = {}, loadStallMs[3] = {}, drawSeconds[3] = {}, drawStallMs[3] = {};
};

const char *const pageRequests[3] = {"first load", "reload", "its last day over it"};

PageFigures measurePage(const char *program, const QString &to, int runs, bool sharedCore)
{
    std::vector<double> v[3][4];
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (sharedCore) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("BENCH_SCALE_SHARED_CORE"), QStringLiteral("1"));
            child.setProcessEnvironment(env);
        }
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("page"), periodFrom, to});
        if (!child.waitForFinished(30 * 60 * 1000) || child.exitCode() != 0)
            return {};
        const QList<QByteArray> line = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (line.size() != 12)
            return {};
        for (int i = 0; i < 12; ++i)
            v[i / 4][i % 4].push_back(line[i].toDouble());
    }
    PageFigures f;
    f.measured = true;
    for (int p = 0; p < 3; ++p) {
        f.loadSeconds[p] = median(v[p][0]);
        f.loadStallMs[p] = median(v[p][1]);
        f.drawSeconds[p] = median(v[p][2]);
        f.drawStallMs[p] = median(v[p][3]);
    }
    return f;
}

QVector<int> allSensors(int n)
{
    QVector<int> ids;
    for (int i = 1; i <= n; ++i)
        ids << i;
    return ids;
}

struct GuiFigures {
    double loadSeconds = 0;
    double loadStall = 0;
    double drawSeconds = 0;
    double drawStall = 0;
};

// The page's charts in a window, as the chart page holds them.
class ChartWindow
{
public:
    ChartWindow()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\n"
                          "import QtQuick.Window 2.15\n"
                          "import \"component\"\n"
                          "Window { width: 1200; height: 800; visible: true\n"
                          "  property alias charts: charts\n"
                          "  LinkedCharts { id: charts; x: 310; width: 880; height: 780 } }\n",
                          QUrl(QStringLiteral("qrc:/benchscale.qml")));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window)
            std::printf("chart window not made: %s\n", qPrintable(component.errorString()));
    }

    QObject *charts() const { return window ? window->property("charts").value<QObject *>() : nullptr; }

    QQmlEngine engine;
    QScopedPointer<QQuickWindow> window;
};

GuiFigures loadThroughTheJob(ChartWindow &w, const QVector<int> &ids, const QString &to, const QString &pictures)
{
    GuiFigures f;
    QObject *charts = w.charts();
    if (!charts)
        return f;
    UserDataBase *database = UserDataBase::instance();
    QSignalSpy loaded(database, &UserDataBase::downladChartDataComplete);
    QSignalSpy shown(charts, SIGNAL(storedShown(QVariant)));
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    beat.start();
    database->downloadDataFromDb(ids, periodFrom, to);
    while (loaded.isEmpty())
        loaded.wait(1000);
    f.loadSeconds = clock.nsecsElapsed() / 1e9;
    f.loadStall = beat.longestGap();

    // What the chart page does once the load has ended.
    beat.start();
    clock.restart();
    QMetaObject::invokeMethod(charts, "showStored", Q_ARG(QVariant, pictures));
    while (shown.isEmpty())
        shown.wait(1000);
    f.drawSeconds = clock.nsecsElapsed() / 1e9;
    // The frames that show the new charts.
    QSignalSpy frames(w.window.data(), &QQuickWindow::frameSwapped);
    w.window->requestUpdate();
    frames.wait(2000);
    QTest::qWait(300);
    f.drawStall = beat.longestGap();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "page") == 0)
        return runStorePage(argc, argv, argv[2], argv[3]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("corvane.testcond.debug=false"));
    registerQmlTypes();
    installDatabaseJobs(UserDataBase::instance());

    const int days = envInt("BENCH_SCALE_DAYS", 365);
    const int runs = envInt("BENCH_SCALE_RUNS", 3);
    const QString folder = qEnvironmentVariableIsSet("BENCH_SCALE_DIR") ? qEnvironmentVariable("BENCH_SCALE_DIR")
                                                                       : QStringLiteral("/tmp/corvane-storescale");
    QVector<int> sizes;
    for (const QString &s : qEnvironmentVariable("BENCH_SCALE_SENSORS", QStringLiteral("5 50 200")).split(' ', Qt::SkipEmptyParts))
        if (s.toInt() > 0)
            sizes << s.toInt();

    // The program's database file stands for the generated store.
    const QString velmora = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Velmora";
    QDir().mkpath(velmora);
    const QString programStore = velmora + "/corvaneLite.db";
    QTemporaryDir pictures;
    ChartWindow window;

    struct Result {
        int sensors;
        qint64 rows;
        double bare, sequential, load, peakPerRow, barePeakPerRow;
        GuiFigures gui;
        PageFigures page, half;
    };
    std::vector<Result> results;
    const QString to = periodTo(days);
    for (int sensors : sizes) {
        QString error;
        const QString path = ScaleStore::ensure(folder, sensors, days, &error);
        if (path.isEmpty()) {
            std::printf("%d sensors: store not generated: %s\n", sensors, qPrintable(error));
            continue;
        }
        const QVector<int> ids = allSensors(sensors);
        Side bare, sequential, load;
        qint64 firstKey = 0, lastKey = 0;
        periodKeys(path, to, &firstKey, &lastKey);
        bareStepLoop(path, ids, periodFrom, to); // the file into the page cache
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer pass;
            pass.start();
            sequential.rows = sequentialPass(path, firstKey, lastKey);
            sequential.seconds.push_back(pass.nsecsElapsed() / 1e9);

            qint64 before = resetPeak();
            QElapsedTimer clock;
            clock.start();
            bare.rows = bareStepLoop(path, ids, periodFrom, to);
            bare.seconds.push_back(clock.nsecsElapsed() / 1e9);
            bare.peakBytes.push_back(double(statusField("VmHWM:") - before));

            // A connection of its own, as the job opens one.
            before = resetPeak();
            clock.restart();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scale"));
                db.setDatabaseName(path);
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                db.open();
                QVector<ThbNode> nodes;
                const ChartData data = testCond_ReadChartData(db, ids, periodFrom, to, &nodes);
                load.seconds.push_back(clock.nsecsElapsed() / 1e9);
                load.peakBytes.push_back(double(statusField("VmHWM:") - before));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("scale"));
        }

        QFile::remove(programStore);
        QFile::link(path, programStore);
        const GuiFigures gui = loadThroughTheJob(window, ids, to, pictures.path());
        const PageFigures page = measurePage(argv[0], to, runs, false);
        const PageFigures half = envInt("BENCH_SCALE_HALF", 1) == 0 ? PageFigures() : measurePage(argv[0], to, runs, true);
        const double rows = double(std::max<qint64>(1, bare.rows));
        results.push_back({sensors, bare.rows, median(bare.seconds), median(sequential.seconds), median(load.seconds),
                           median(load.peakBytes) / rows, median(bare.peakBytes) / rows, gui, page, half});
        const Result &r = results.back();
        std::printf("%4d sensors, %9lld rows: bare loop %7.2f s (%5.2f M rows/s), sequential pass %7.2f s"
                    " (%lld rows), chart load %7.2f s (%5.2f M rows/s), peak %5.1f B/row (bare %4.1f);"
                    " job %6.2f s, GUI stall during job %4.0f ms; drawing and saving %5.2f s, longest GUI stall %4.0f ms\n",
                    r.sensors, r.rows, r.bare, rows / r.bare / 1e6, r.sequential, sequential.rows, r.load,
                    rows / r.load / 1e6, r.peakPerRow, r.barePeakPerRow, gui.loadSeconds, gui.loadStall * 1e3,
                    gui.drawSeconds, gui.drawStall * 1e3);
        if (page.measured)
            for (int p = 0; p < 3; ++p)
                std::printf("%4d sensors, the main page, %s: load %6.2f s, longest GUI stall %4.0f ms; drawing %5.2f s,"
                            " longest GUI stall %4.0f ms\n",
                            r.sensors, pageRequests[p], page.loadSeconds[p], page.loadStallMs[p], page.drawSeconds[p],
                            page.drawStallMs[p]);
        else
            std::printf("%4d sensors, the main page: not measured\n", r.sensors);
        if (half.measured)
            for (int p = 0; p < 3; ++p)
                std::printf("%4d sensors, the main page at half speed, %s: load %6.2f s, longest GUI stall %4.0f ms;"
                            " drawing %5.2f s, longest GUI stall %4.0f ms\n",
                            r.sensors, pageRequests[p], half.loadSeconds[p], half.loadStallMs[p], half.drawSeconds[p],
                            half.drawStallMs[p]);
        std::fflush(stdout);
    }
    QFile::remove(programStore);

    std::printf("\n");
    for (const Result &r : results) {
        std::printf("chart load / bare sqlite3_step loop, %d sensors, %d days: %.2f / %.2f s, ratio %.2f (goal <= 1.5)\n",
                    r.sensors, days, r.load, r.bare, r.load / r.bare);
        std::printf("chart load / one sequential pass over the period's table pages, %d sensors: %.2f / %.2f s,"
                    " ratio %.2f (goal <= 1.3)\n",
                    r.sensors, r.load, r.sequential, r.load / r.sequential);
        std::printf("peak memory of the chart load, %d sensors: %.1f bytes per row read (goal <= 12)\n", r.sensors,
                    r.peakPerRow);
        std::printf("longest GUI stall, %d sensors: %.0f ms while the job ran, %.0f ms while the charts were drawn"
                    " and saved (goal <= 200)\n",
                    r.sensors, r.gui.loadStall * 1e3, r.gui.drawStall * 1e3);
        if (r.page.measured)
            for (int p = 0; p < 3; ++p)
                std::printf("longest GUI stall on the main page, %d sensors, %s: %.0f ms while it loaded, %.0f ms"
                            " while it drew (goal <= 100)\n",
                            r.sensors, pageRequests[p], r.page.loadStallMs[p], r.page.drawStallMs[p]);
        if (r.half.measured)
            for (int p = 0; p < 3; ++p)
                std::printf("longest GUI stall on the main page at half speed, %d sensors, %s: %.0f ms while it loaded,"
                            " %.0f ms while it drew (goal <= 100)\n",
                            r.sensors, pageRequests[p], r.half.loadStallMs[p], r.half.drawStallMs[p]);
    }
    return 0;
}
