/*
 * Tests the limit tracker's excursion detection. Each case builds LimitRow sequences with row(),
 * feeds them through testCond_CheckLimits from a freshly reset state, and renders the taken nodes
 * as "name|key|parameter|exit|entry" strings. These strings are compared with ones that node()
 * builds from row numbers. Row times and expected times both derive from the shared base, so row i
 * always reads as base plus i minutes.
 */
#include "reports/limittracker.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <limits>

// Registers the vector type so QTest can hold it as a data column in excursions_data.
Q_DECLARE_METATYPE(QVector<LimitRow>)

namespace {

// A local-time start on a whole minute, so at(i) of row i never carries seconds.
const qint64 base = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::LocalTime).toSecsSinceEpoch();
const double NaN = std::nan("");
const double Inf = std::numeric_limits<double>::infinity();

// Row i of sensor id: limits T 2..8, H 30..60, P 90..110; keys count from 1.
LimitRow row(int i, int id, int type, double t, double h = 45, double p = 100)
{
    // Row i is stamped i minutes after base and keyed i, so a node's key and times name the row
    // that produced them; row 3, for example, reads 10:03.
    LimitRow r;
    r.key = i;
    r.sensorId = id;
    r.sensorType = type;
    r.time = base + i * 60;
    r.t = t, r.tLow = 2, r.tHigh = 8;
    r.h = h, r.hLow = 30, r.hHigh = 60;
    r.p = p, r.pLow = 90, r.pHigh = 110;
    return r;
}

QString at(int i)
{
    return QDateTime::fromSecsSinceEpoch(base + i * 60).toString("dd.MM.yyyy hh:mm");
}

QString node(const QString &name, int key, const char *param, int exitRow, int entryRow)
{
    // exitRow is the row that leaves the limits and entryRow the row that returns within them; key
    // repeats exitRow in every case here.
    return QString("%1|%2|%3|%4|%5").arg(name).arg(key).arg(param, at(exitRow), at(entryRow));
}

QStringList run(const QVector<LimitRow> &rows)
{
    // Reset is called before the first row so the state starts with no sensor and no open
    // excursion.
    ExcursionTrackerState state;
    testCond_Reset(state);
    for (const LimitRow &r : rows)
        testCond_CheckLimits(state, r, QString("S%1").arg(r.sensorId));
    QStringList out;
    // Nodes are formatted exactly like node() output, so a failing QCOMPARE shows readable
    // differing strings.
    for (const ThbNode &n : testCond_TakeNodes(state))
        out << QString("%1|%2|%3|%4|%5").arg(n.sensorName).arg(n.key).arg(n.parameter, n.exit, n.entry);
    return out;
}

} // namespace

class TestLimitTracker : public QObject
{
    Q_OBJECT

private slots:
    void excursions_data()
    {
        QTest::addColumn<QVector<LimitRow>>("rows");
        QTest::addColumn<QStringList>("expected");

        // Row 2 leaves the 2..8 range and row 4 returns; the repeated 9 at row 3 opens no second
        // node, giving key 2, exit 10:02 and entry 10:04.
        QTest::newRow("T 5 9 9 5")
            << QVector<LimitRow>{row(1, 1, 2, 5), row(2, 1, 2, 9), row(3, 1, 2, 9), row(4, 1, 2, 5)}
            << QStringList{node("S1", 2, "T", 2, 4)};
        // The values 2 and 8 sit on the limits and count as within; only 1.99 and 8.01 open nodes.
        QTest::newRow("limits met exactly are within")
            << QVector<LimitRow>{row(1, 1, 2, 2), row(2, 1, 2, 8), row(3, 1, 2, 1.99), row(4, 1, 2, 2),
                                 row(5, 1, 2, 8.01), row(6, 1, 2, 8)}
            << QStringList{node("S1", 3, "T", 3, 4), node("S1", 5, "T", 5, 6)};
        QTest::newRow("open at the end gives no node")
            << QVector<LimitRow>{row(1, 1, 2, 9), row(2, 1, 2, 9)} << QStringList{};
        // Rows 1 and 2 carry H 99 and P 500, both out of limits, yet only T yields a node for type
        // 12.
        QTest::newRow("ZRX2B tracks T only")
            << QVector<LimitRow>{row(1, 1, 12, 5, 99, 500), row(2, 1, 12, 9, 99, 500), row(3, 1, 12, 5, 45, 100)}
            << QStringList{node("S1", 2, "T", 2, 3)};
        QTest::newRow("ZRX2 tracks T and H, never P")
            << QVector<LimitRow>{row(1, 1, 8, 5, 99, 500), row(2, 1, 8, 5, 45, 100), row(3, 1, 8, 5, 10, 10),
                                 row(4, 1, 8, 5, 45, 100)}
            << QStringList{node("S1", 1, "H", 1, 2), node("S1", 3, "H", 3, 4)};
        QTest::newRow("ZRX1C tracks H, not P")
            << QVector<LimitRow>{row(1, 1, 6, 5, 99, 500), row(2, 1, 6, 5, 45, 100)}
            << QStringList{node("S1", 1, "H", 1, 2)};
        QTest::newRow("ZRX1B tracks P")
            << QVector<LimitRow>{row(1, 1, 4, 5, 45, 120), row(2, 1, 4, 5, 45, 110)}
            << QStringList{node("S1", 1, "P", 1, 2)};
        QTest::newRow("unknown code 0 tracks T only")
            << QVector<LimitRow>{row(1, 1, 0, 9, 99, 500), row(2, 1, 0, 5, 45, 100)}
            << QStringList{node("S1", 1, "T", 1, 2)};
        // P opens at row 1, H at row 2 and T at row 3, but row 4 closes them in the order T, H, P,
        // not by key.
        QTest::newRow("same row ends T, H, P in that order")
            << QVector<LimitRow>{row(1, 1, 2, 5, 45, 120), row(2, 1, 2, 5, 99, 120), row(3, 1, 2, 9, 99, 120),
                                 row(4, 1, 2, 5, 45, 100)}
            << QStringList{node("S1", 3, "T", 3, 4), node("S1", 2, "H", 2, 4), node("S1", 1, "P", 1, 4)};
        QTest::newRow("T returns and H leaves on one row")
            << QVector<LimitRow>{row(1, 1, 2, 9, 45), row(2, 1, 2, 5, 99), row(3, 1, 2, 5, 45)}
            << QStringList{node("S1", 1, "T", 1, 2), node("S1", 2, "H", 2, 3)};
        // Changing sensor closes nothing: S1's open excursion from row 3 and S3's from row 7 give
        // no node.
        QTest::newRow("change of sensor: nodes keep their sensor, open ones dropped")
            << QVector<LimitRow>{row(1, 1, 2, 9), row(2, 1, 2, 5), row(3, 1, 2, 9), // S1: one node, one open
                                 row(4, 2, 2, 5), row(5, 2, 2, 9), row(6, 2, 2, 5), // S2 in, out, in
                                 row(7, 3, 2, 1)} // S3 opens and stays open
            << QStringList{node("S1", 1, "T", 1, 2), node("S2", 5, "T", 5, 6)};
        QTest::newRow("first row of a new sensor already out is the key")
            << QVector<LimitRow>{row(1, 1, 2, 5), row(2, 2, 2, 9), row(3, 2, 2, 5)}
            << QStringList{node("S2", 2, "T", 2, 3)};
        QTest::newRow("last sensor's nodes named after it when rows end in limits")
            << QVector<LimitRow>{row(1, 1, 2, 9), row(2, 1, 2, 5), row(3, 2, 2, 5), row(4, 2, 2, 5)}
            << QStringList{node("S1", 1, "T", 1, 2)};
        QTest::newRow("NaN neither opens nor closes")
            << QVector<LimitRow>{row(1, 1, 2, NaN), row(2, 1, 2, 9), row(3, 1, 2, NaN), row(4, 1, 2, 5)}
            << QStringList{node("S1", 2, "T", 2, 4)};
        QTest::newRow("infinite values neither open nor close")
            << QVector<LimitRow>{row(1, 1, 2, Inf), row(2, 1, 2, 9), row(3, 1, 2, -Inf), row(4, 1, 2, 5)}
            << QStringList{node("S1", 2, "T", 2, 4)};
        // Infinite H and P on row 2 open nothing; the finite H 70 on row 3 opens the only node.
        QTest::newRow("infinite H and P of a new sensor open nothing")
            << QVector<LimitRow>{row(1, 1, 2, 5), row(2, 2, 2, 5, -Inf, Inf), row(3, 2, 2, 5, 70, Inf),
                                 row(4, 2, 2, 5, 45, 100)}
            << QStringList{node("S2", 3, "H", 3, 4)};
        // With tHigh NaN, row 2's T 9 opens nothing, so the excursion begins at row 3.
        LimitRow nanLimit = row(2, 1, 2, 9);
        nanLimit.tHigh = NaN;
        QTest::newRow("NaN limit neither opens nor closes")
            << QVector<LimitRow>{row(1, 1, 2, 5), nanLimit, row(3, 1, 2, 9), row(4, 1, 2, 5)}
            << QStringList{node("S1", 3, "T", 3, 4)};
    }

    void excursions()
    {
        QFETCH(QVector<LimitRow>, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(run(rows), expected);
    }

    void timesDropSeconds()
    {
        LimitRow out = row(1, 1, 2, 9);
        // Both times are truncated to the minute: 12:34:56 plus 3599 s is 13:34:55, shown as
        // 13:34.
        out.time = QDateTime(QDate(2026, 3, 1), QTime(12, 34, 56)).toSecsSinceEpoch();
        LimitRow in = row(2, 1, 2, 5);
        in.time = out.time + 3599;
        const QStringList nodes = run({out, in});
        QCOMPARE(nodes, QStringList{"S1|1|T|01.03.2026 12:34|01.03.2026 13:34"});
    }

    void resetKeepsCompletedNodes()
    {
        ExcursionTrackerState state;
        testCond_Reset(state);
        testCond_CheckLimits(state, row(1, 1, 2, 9), "S1");
        testCond_CheckLimits(state, row(2, 1, 2, 5), "S1");
        testCond_CheckLimits(state, row(3, 1, 2, 9), "S1");
        // The second reset clears the current sensor and the open T excursion from row 3 but keeps
        // the node completed by rows 1 and 2.
        testCond_Reset(state);
        QCOMPARE(state.currentSensor, qint64(-1));
        QVERIFY(!state.outT);
        QCOMPARE(testCond_TakeNodes(state).size(), 1);
        QVERIFY(testCond_TakeNodes(state).isEmpty()); // taken once
    }
};

// Runs without a GUI application object, since the tracker needs none.
QTEST_GUILESS_MAIN(TestLimitTracker)
#include "tst_limittracker.moc"
