/*
 * Checks SysLog's event journal. Each message written is stamped with the current user and with a
 * time from a clock the test pins, and getList answers with parallel vectors of entries for a
 * login and a period given to the minute. writeAt sets TimeUtil's clock before each write, so
 * stored times are exact, and list catches the single getListComplete emission and unpacks its
 * five vectors. init clears the database before every test, and cleanupTestCase hands the clock
 * back by passing an empty function. The last two tests drop the journal table or close the
 * connection, check the message SysLog emits, and then let DbUpdater or connectToDB bring writing
 * back.
 */
#include "app/syslog.h"
#include "app/sysuser.h"
#include "app/userdatabase.h"
#include "models/timeutil.h"
#include "tests/app/userfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace UserFixture;

namespace {

// Local time in the zone the test runs in.
qint64 at(const QString &text)
{
    // Seconds are part of this format, unlike the minute-only bounds that getList takes.
    return QDateTime::fromString(text, "dd.MM.yyyy hh:mm:ss").toSecsSinceEpoch();
}

void writeAt(const QString &time, const QString &message)
{
    const qint64 secs = at(time);
    // Every later write uses this fixed time until the clock is set again.
    TimeUtil::setClock([secs] { return secs; });
    SysLog::instance()->sendReportMessage(message);
}

// Index i of each vector describes the same entry.
struct Listing {
    QVector<double> id;
    QVector<QString> date, user, text, comment;
};

Listing list(const QString &login, const QString &from, const QString &to)
{
    QSignalSpy spy(SysLog::instance(), &SysLog::getListComplete);
    SysLog::instance()->getList(login, from, to);
    Listing l;
    // No emission, or several, gives an empty listing, which fails any check that expects entries.
    if (spy.count() != 1) {
        qWarning() << "getListComplete emitted" << spy.count() << "times";
        return l;
    }
    const QVariantList a = spy.first();
    l.id = a.at(0).value<QVector<double>>();
    l.date = a.at(1).value<QVector<QString>>();
    l.user = a.at(2).value<QVector<QString>>();
    l.text = a.at(3).value<QVector<QString>>();
    l.comment = a.at(4).value<QVector<QString>>();
    // Unequal lengths only produce a warning; the comparisons that follow still fail on them.
    if (l.date.size() != l.id.size() || l.user.size() != l.id.size() || l.text.size() != l.id.size()
        || l.comment.size() != l.id.size())
        qWarning() << "vectors of different lengths";
    return l;
}

QStringList texts(const Listing &l)
{
    // Converts the texts so they can be compared with an expected QStringList.
    return QStringList(l.text.cbegin(), l.text.cend());
}

} // namespace

class TestSysLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(open()); }

    // Each test starts from an empty journal.
    void init() { QVERIFY(clear()); }

    void cleanupTestCase() { TimeUtil::setClock({}); }

    void entriesCarryTheCurrentUser()
    {
        // Before any log-in the built-in default user is current.
        writeAt("05.03.2024 14:07:00", "Настройки сохранены");
        // After logging in as qarnel, the login is stored upper-cased as QARNEL, with the name
        // admin.
        QVERIFY(SysUser::instance()->updateUserInfo("qarnel"));
        writeAt("05.03.2024 14:08:00", "Выполнен вход в систему");
        QCOMPARE(column("SELECT LOG_USER_LOGIN || '|' || LOG_USER_FIO || '|' || LOG_TEXT FROM S_CORVANE_LOG"
                        " ORDER BY ID_LOG"),
                 QStringList({"CORVANE|CORVANE|Настройки сохранены", "QARNEL|admin|Выполнен вход в систему"}));

        // The listing is newest first. Dates show the hours and minutes before the day, and an
        // entry without a comment gives an empty string.
        const Listing l = list("", "05.03.2024 00:00", "06.03.2024 00:00");
        QCOMPARE(l.date, QVector<QString>({"14:08 05.03.2024", "14:07 05.03.2024"}));
        QCOMPARE(l.user, QVector<QString>({"admin", "CORVANE"}));
        QCOMPARE(l.comment, QVector<QString>({"", ""}));
        // The newer entry also has the larger id.
        QVERIFY(l.id[0] > l.id[1]);
    }

    void storedTimesOfOtherForms()
    {
        // Times another tool stored with a zone, or damaged, within the period's text range.
        for (const char *time : {"2024-03-05T13:07:00.000Z", "2024-03-05T25:07:00.000", "2024-03-05T14:09:30",
                                 "2024-02-30T14:09:30.000"})
            QVERIFY(exec("INSERT INTO S_CORVANE_LOG (LOG_TIME, LOG_TEXT) VALUES (?, ?)", {time, time}));
        // Rows are chosen and ordered by their stored text, highest first: 25:07 sorts above
        // 14:09:30, which sorts above 13:07 with its zone mark.
        const Listing l = list("", "05.03.2024 00:00", "06.03.2024 00:00");
        QCOMPARE(texts(l), QStringList({"2024-03-05T25:07:00.000", "2024-03-05T14:09:30", "2024-03-05T13:07:00.000Z"}));
        // Hour 25 has no readable time, so it gets an empty date but is still listed. The time
        // marked Z is shown as 14:07, not as it was stored.
        QCOMPARE(l.date, QVector<QString>({"", "14:09 05.03.2024", "14:07 05.03.2024"}));
        // As text, 30 February sorts between 29 February and 1 March, so this period lists it,
        // with an empty date.
        QCOMPARE(texts(list("", "29.02.2024 00:00", "01.03.2024 00:00")), QStringList({"2024-02-30T14:09:30.000"}));
        QCOMPARE(list("", "29.02.2024 00:00", "01.03.2024 00:00").date, QVector<QString>({""}));
    }

    void listingByUserAndPeriod_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // A bound stands for its minute's first second. A start of 15:00 takes in 15:00:00, a
        // start of 14:59 also takes in 14:59:59, and an end of 18:30 leaves out 18:30:01.
        QTest::newRow("everybody, both bounds included")
            << "" << "12.01.2020 15:00" << "20.01.2020 18:30" << QStringList({"b на границе", "а на границе"});
        QTest::newRow("one user") << "b.user" << "01.01.2020 00:00" << "01.02.2020 00:00"
                                  << QStringList({"b после", "b на границе"});
        QTest::newRow("wider, newest first") << "" << "12.01.2020 14:59" << "20.01.2020 18:31"
                                             << QStringList({"b после", "b на границе", "а на границе", "а до"});
        QTest::newRow("one minute") << "" << "12.01.2020 15:00" << "12.01.2020 15:00"
                                    << QStringList({"а на границе"});
        // A start after the end gives no entries.
        QTest::newRow("reversed period") << "" << "20.01.2020 18:30" << "12.01.2020 15:00" << QStringList();
        QTest::newRow("unknown login") << "nobody" << "01.01.2020 00:00" << "01.02.2020 00:00" << QStringList();
        // Quotes in the login or in a bound match nothing and widen nothing.
        QTest::newRow("login injection") << "x' OR '1'='1" << "01.01.2020 00:00" << "01.02.2020 00:00"
                                         << QStringList();
        QTest::newRow("period injection") << "" << "01.01.2020 00:00' OR '1'='1" << "01.02.2020 00:00"
                                          << QStringList();
        // Bounds without a time of day, or empty bounds, give no entries.
        QTest::newRow("day only") << "" << "12.01.2020" << "21.01.2020" << QStringList();
        QTest::newRow("empty period") << "" << "" << "" << QStringList();
    }

    void listingByUserAndPeriod()
    {
        QFETCH(QString, login);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QVERIFY(addUser(2, "a.user", "Аксенов", "А", "А"));
        QVERIFY(addUser(3, "b.user", "Борисов", "Б", "Б"));
        // Entries take the user who is current when they are written, so the first two belong to
        // a.user and the next two to b.user.
        QVERIFY(SysUser::instance()->updateUserInfo("a.user"));
        writeAt("12.01.2020 14:59:59", "а до");
        writeAt("12.01.2020 15:00:00", "а на границе");
        QVERIFY(SysUser::instance()->updateUserInfo("b.user"));
        writeAt("20.01.2020 18:30:00", "b на границе");
        writeAt("20.01.2020 18:30:01", "b после");

        const Listing l = list(login, from, to);
        QCOMPARE(texts(l), expected);
        // All four rows are still there, whatever was passed to the listing.
        QCOMPARE(column("SELECT COUNT(*) FROM S_CORVANE_LOG"), QStringList({"4"}));
    }

    void commentsRoundTrip()
    {
        writeAt("01.06.2024 10:00:00", "первая");
        writeAt("01.06.2024 10:00:00", "вторая");
        // Both entries share one second. The newer id comes first, so id[1] is the first entry
        // written.
        const Listing before = list("", "01.06.2024 10:00", "01.06.2024 10:00");
        QCOMPARE(texts(before), QStringList({"вторая", "первая"}));

        const QString comment = "Проверено: 'ok'; \"да\" -- DROP TABLE S_CORVANE_LOG";
        // The id is passed as a double, and 0.9 above id[1] still lands on that entry, so the
        // fraction is dropped. The comment's quotes and SQL comment mark are stored exactly as
        // written.
        QVERIFY(SysLog::instance()->saveComment(before.id[1] + 0.9, comment));
        // An id with no entry is not reported as a failure.
        QVERIFY(SysLog::instance()->saveComment(1e9, "no such entry"));
        // NaN is refused.
        QVERIFY(!SysLog::instance()->saveComment(std::numeric_limits<double>::quiet_NaN(), "x"));
        const Listing after = list("", "01.06.2024 10:00", "01.06.2024 10:00");
        QCOMPARE(after.comment, QVector<QString>({"", comment}));
        // Saving comments leaves the ids unchanged.
        QCOMPARE(after.id, before.id);
    }

    void missingTable()
    {
        QVERIFY(exec("DROP TABLE S_CORVANE_LOG"));
        QSignalSpy msg(SysLog::instance(), &SysLog::signalMsg);
        // Without the table, the write returns false and emits one message.
        QVERIFY(!SysLog::instance()->sendReportMessage("потеряно"));
        QCOMPARE(msg.count(), 1);
        // The event is named, with the reason.
        const QString said = msg.first().first().toString();
        QVERIFY2(said.startsWith("Ошибка записи в БД: событие «потеряно» не записано в журнал событий ("), qPrintable(said));
        QVERIFY2(said.contains("no such table: S_CORVANE_LOG"), qPrintable(said));
        // Listing without the table gives nothing.
        QCOMPARE(texts(list("", "01.01.2000 00:00", "01.01.2100 00:00")), QStringList());
        QVERIFY(!SysLog::instance()->saveComment(1, "x"));

        // The updater puts the table back.
        DbUpdater updater;
        // check recreates the journal table. After that, writing succeeds and no new message is
        // emitted.
        updater.check();
        QVERIFY(SysLog::instance()->sendReportMessage("записано"));
        QCOMPARE(msg.count(), 1);
        QCOMPARE(count("S_CORVANE_LOG"), 1);
    }

    // A closed connection gives no error text: the message still says why.
    void disconnectedDatabaseIsNamed()
    {
        UserDataBase::instance()->closeDataBase();
        QSignalSpy msg(SysLog::instance(), &SysLog::signalMsg);
        const bool written = SysLog::instance()->sendReportMessage("без базы");
        // The connection is restored before the checks, so a failed check does not leave it
        // closed.
        UserDataBase::instance()->connectToDB();
        QVERIFY(!written);
        QCOMPARE(msg.count(), 1);
        // With no driver error to quote, the no-connection text goes inside the parentheses.
        QCOMPARE(msg.first().first().toString(),
                 QString("Ошибка записи в БД: событие «без базы» не записано в журнал событий"
                         " (нет подключения к базе данных)."));
        // Once connectToDB has run, writing works again.
        QVERIFY(SysLog::instance()->sendReportMessage("снова записано"));
    }
};

QTEST_GUILESS_MAIN(TestSysLog)
#include "tst_syslog.moc"
