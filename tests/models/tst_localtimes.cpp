/*
 * Checks that every reader of local wall-clock text gives the expected Unix seconds, and that the
 * report clock formats those seconds back, while another thread keeps converting local times of
 * the same day. For each data row the zone is switched through TZ. Four reader threads then each
 * run up to 300 rounds, comparing five readers against the row's values, and the converter thread
 * runs until all readers have joined. Mismatches are collected per thread and reported together
 * after both joins. cleanup restores the harness zone after every row.
 */
#include "models/storedtime.h"
#include "models/timeutil.h"
#include "reports/reporttime.h"
#include "server/servertime.h"

#include <QtTest>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

// Local wall-clock times around clock changes, read by the stored-time, the
// server-time and the period readers on several threads while another thread
// converts local times through QDateTime, which moves the C library's guess of
// the offset that all threads share. Runs in Europe/Berlin; each row sets its zone.
class TestLocalTimes : public QObject
{
    Q_OBJECT

    QByteArray harnessZone;

    // Setting the variable is not enough on its own: tzset makes the C library reread TZ, so later
    // local-time conversions on every thread use the new zone.
    static void setZone(const QByteArray &zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private slots:
    // Remembered once so that cleanup can put the harness zone back, whatever zone a row chose.
    void initTestCase() { harnessZone = qgetenv("TZ"); }
    // Runs after each data row, so a row that skips or fails still leaves the process in the
    // harness zone.
    void cleanup() { setZone(harnessZone); }

    void sameOnEveryThread_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // a skipped time: with the offset before the change
        // True for wall times that do not exist on that day. For these the stored-time readers
        // must answer -1, while the server and period readers still give the expected value.
        QTest::addColumn<bool>("skipped");

        const QByteArray berlin("Europe/Berlin"), newYork("America/New_York");
        const QByteArray lordHowe("Australia/Lord_Howe"), chatham("Pacific/Chatham");
        QTest::newRow("Berlin, last minute before the repeated hour") << berlin << "2026-10-25T01:59:00" << 1792886340LL << false;
        QTest::newRow("Berlin, repeated hour: first pass") << berlin << "2026-10-25T02:30:00" << 1792888200LL << false;
        QTest::newRow("Berlin, after the autumn change") << berlin << "2026-10-25T03:00:00" << 1792893600LL << false;
        QTest::newRow("Berlin, skipped") << berlin << "2026-03-29T02:30:00" << 1774747800LL << true;
        QTest::newRow("Berlin, after the spring change") << berlin << "2026-03-29T03:00:00" << 1774746000LL << false;
        QTest::newRow("New York, repeated hour: first pass") << newYork << "2026-11-01T01:30:00" << 1793511000LL << false;
        QTest::newRow("New York, after the autumn change") << newYork << "2026-11-01T02:00:00" << 1793516400LL << false;
        QTest::newRow("New York, skipped") << newYork << "2026-03-08T02:30:00" << 1772955000LL << true;
        QTest::newRow("New York, after the spring change") << newYork << "2026-03-08T03:00:00" << 1772953200LL << false;
        // Half-hour changes at 02:00.
        QTest::newRow("Lord Howe, repeated half hour: first pass") << lordHowe << "2026-04-05T01:45:00" << 1775313900LL << false;
        QTest::newRow("Lord Howe, after the autumn change") << lordHowe << "2026-04-05T02:00:00" << 1775316600LL << false;
        QTest::newRow("Lord Howe, skipped half hour") << lordHowe << "2026-10-04T02:15:00" << 1791042300LL << true;
        QTest::newRow("Lord Howe, second half of the hour after the gap") << lordHowe << "2026-10-04T02:30:00" << 1791041400LL << false;
        // Changes at 02:45 and 03:45, inside an hour.
        QTest::newRow("Chatham, before the repeated hour") << chatham << "2026-04-05T02:44:00" << 1775307540LL << false;
        QTest::newRow("Chatham, repeated hour: first pass") << chatham << "2026-04-05T02:50:00" << 1775307900LL << false;
        QTest::newRow("Chatham, last repeated minute: first pass") << chatham << "2026-04-05T03:44:00" << 1775311140LL << false;
        QTest::newRow("Chatham, after the autumn change") << chatham << "2026-04-05T03:45:00" << 1775314800LL << false;
        QTest::newRow("Chatham, end of the hour after it") << chatham << "2026-04-05T03:59:00" << 1775315640LL << false;
        QTest::newRow("Chatham, before the gap") << chatham << "2026-09-27T02:44:00" << 1790431140LL << false;
        QTest::newRow("Chatham, skipped, first minute") << chatham << "2026-09-27T02:45:00" << 1790431200LL << true;
        QTest::newRow("Chatham, skipped, end of its hour") << chatham << "2026-09-27T02:59:00" << 1790432040LL << true;
        QTest::newRow("Chatham, skipped, last minute") << chatham << "2026-09-27T03:44:00" << 1790434740LL << true;
        QTest::newRow("Chatham, after the spring change") << chatham << "2026-09-27T03:45:00" << 1790431200LL << false;
    }

    void sameOnEveryThread()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QFETCH(bool, skipped);
        // Rows whose zone has no file in the system zoneinfo directory are skipped rather than
        // compared against times computed for that zone.
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(zone)))
            QSKIP("the time zone database does not know this zone");
        setZone(zone);

        QString serverText = text;
        // Server text has a space where the ISO text has 'T' at index 10, so 2026-10-25T01:59:00
        // becomes 2026-10-25 01:59:00.
        serverText[10] = QLatin1Char(' ');
        // The same hour's start, read first by a reader that keeps what it has read.
        const QString hourStart = text.left(14) + QStringLiteral("00:00");
        // The way back, as report rows show an instant: "dd.MM.yyyy hh:mm:ss".
        const QString shown = QDateTime::fromString(text, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));

        // Set only after all readers have joined, so the converter keeps moving the shared offset
        // guess for the whole reading phase.
        std::atomic<bool> stop{false};
        std::thread converter([&] {
            // Every minute of the day around the change, both ways, over and over.
            const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
            while (!stop.load()) {
                // Stepping by 7 minutes walks the whole day in 206 steps and lands on varied
                // minutes. The stop flag is also checked inside the pass so the thread ends
                // promptly.
                for (int m = 0; m < 24 * 60 && !stop.load(); m += 7) {
                    const QDateTime local(day, QTime(m / 60, m % 60), Qt::LocalTime);
                    // The result is discarded: the two conversions and the formatting run only for
                    // their effect on the time-zone state the threads share.
                    QDateTime::fromSecsSinceEpoch(local.toSecsSinceEpoch() + 3600).toString();
                }
            }
        });

        const int readers = 4;
        // One error list per reader, so threads write to separate lists without locking; the lists
        // are merged only after every join.
        std::vector<QStringList> wrong(readers);
        std::vector<std::thread> threads;
        for (int r = 0; r < readers; ++r) {
            // r is captured by value because the loop variable changes while threads start.
            // Everything else is shared by reference and outlives the threads, since they are
            // joined below.
            threads.emplace_back([&, r] {
                QStringList &out = wrong[size_t(r)];
                // Stored-time readers refuse a skipped wall time with -1. The server and period
                // readers instead use the offset before the change, which the row's expected value
                // holds.
                const qint64 stored = skipped ? -1 : expected;
                const QByteArray bytes = text.toUtf8();
                // A thread stops after its first round with a mismatch, so one reader's report
                // does not grow to 300 copies.
                for (int i = 0; i < 300 && out.isEmpty(); ++i) {
                    StoredTimeReader fresh;
                    StoredTimeReader kept;
                    // Reading the hour's start first means the later read of the row's text is
                    // checked on a reader that has already read another time in the same hour.
                    kept.toUnix(hourStart);
                    ServerTime server(0);
                    // Five readings of one instant: fresh text, the UTF-8 bytes with an explicit
                    // length, the reader that already read the hour's start, the server key and
                    // the period conversion. got, want and names stay aligned by index.
                    const qint64 got[] = {fresh.toUnix(text), StoredTimeReader().toUnix(bytes.constData(), bytes.size()),
                                          kept.toUnix(text), qint64(server.key(serverText)),
                                          qint64(TimeUtil::toUnix(serverText, TimeUtil::serverFormat))};
                    const qint64 want[] = {stored, stored, stored, expected, expected};
                    const char *names[] = {"stored text", "stored bytes", "stored after the hour's start", "server",
                                           "period"};
                    for (int k = 0; k < 5; ++k) {
                        if (got[k] != want[k])
                            out << QStringLiteral("%1 read %2, expected %3").arg(names[k]).arg(got[k]).arg(want[k]);
                    }
                    if (!skipped) {
                        // A clock that showed the start of the instant's UTC day first keeps that day's offsets.
                        LocalClock keptClock;
                        // Start of the instant's UTC day, using a modulo that stays non-negative
                        // even for negative seconds. For example, 1792886340 leaves 86340, giving
                        // 1792800000.
                        keptClock.text(expected - (expected % 86400 + 86400) % 86400);
                        // Both a new clock and the one that already showed that day must print the
                        // same text the row's ISO time gives in the report format.
                        for (const QString &back : {LocalClock().text(expected), keptClock.text(expected)}) {
                            if (back != shown)
                                out << QStringLiteral("report clock showed %1, expected %2").arg(back, shown);
                        }
                    }
                }
            });
        }
        // Readers are joined before stop is set, so every reader round runs while the converter is
        // active.
        for (std::thread &t : threads)
            t.join();
        stop = true;
        converter.join();

        QStringList all;
        for (const QStringList &w : wrong)
            all << w;
        // The messages of all threads, joined with "; ", make one failure that shows each reader
        // that went wrong.
        QVERIFY2(all.isEmpty(), qPrintable(all.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestLocalTimes)
#include "tst_localtimes.moc"
