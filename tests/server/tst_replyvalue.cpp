// Conversions of reply values, the request arguments and the server time.
#include "models/timeutil.h"
#include "server/replyvalue.h"
#include "server/requestargs.h"
#include "server/servertime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <QtTest>

class TstReplyValue : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void measPeriod_data();
    void measPeriod();
    void serverTime_data();
    void serverTime();
    void serverTimeDisplay();
    void cachedHoursAgreeAcrossClockChanges_data();
    void cachedHoursAgreeAcrossClockChanges();
};

// One value as it stands in a reply; "absent" for a missing key.
static QJsonValue replyValue(const QByteArray &text)
{
    // A lookup in an empty object gives an Undefined value, which is how a missing key looks in a
    // reply.
    if (text == "absent")
        return QJsonObject().value(QStringLiteral("x"));
    // Wrapping the text as member "x" lets a bare scalar such as 12 or "abc" be parsed and read
    // back as a QJsonValue.
    return QJsonDocument::fromJson("{\"x\": " + text + "}").object().value(QStringLiteral("x"));
}

// Each row gives one reply value and what each conversion must return for it. For example, numbers
// round halves upward (5.5 to 6, -5.5 to -5), while text counts as a number only when it is whole.
void TstReplyValue::conversions_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<uint>("asUInt");
    QTest::addColumn<double>("asReal");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<bool>("asFlag");

    QTest::newRow("whole") << QByteArray("12") << 12 << 12u << 12.0 << "12" << true;
    QTest::newRow("half up") << QByteArray("5.5") << 6 << 6u << 5.5 << "5.5" << true;
    // -5 does not fit unsigned, so it wraps: 4294967296 - 5 = 4294967291.
    QTest::newRow("negative half") << QByteArray("-5.5") << -5 << 4294967291u << -5.5 << "-5.5" << true;
    QTest::newRow("fraction") << QByteArray("101.6") << 102 << 102u << 101.6 << "101.6" << true;
    // 3000000000 does not fit an int and wraps: 3000000000 - 4294967296 = -1294967296. The
    // unsigned form holds it exactly.
    QTest::newRow("beyond int") << QByteArray("3000000000") << -1294967296 << 3000000000u << 3e9 << "3000000000" << true;
    // A number past what 64 bits hold gives 0 for both integer forms but is kept as a real.
    QTest::newRow("beyond 64 bits") << QByteArray("1e30") << 0 << 0u << 1e30 << "1e+30" << true;
    QTest::newRow("zero") << QByteArray("0") << 0 << 0u << 0.0 << "0" << false;
    QTest::newRow("text number") << QByteArray("\"12\"") << 12 << 12u << 12.0 << "12" << true;
    QTest::newRow("text blanks") << QByteArray("\" 7 \"") << 7 << 7u << 7.0 << " 7 " << true;
    // Text with a fraction gives 0 as an integer but 12.7 as a real.
    QTest::newRow("text fraction") << QByteArray("\"12.7\"") << 0 << 0u << 12.7 << "12.7" << true;
    QTest::newRow("text negative") << QByteArray("\"-1\"") << -1 << 0u << -1.0 << "-1" << true;
    QTest::newRow("text word") << QByteArray("\"abc\"") << 0 << 0u << 0.0 << "abc" << true;
    QTest::newRow("text true") << QByteArray("\"true\"") << 0 << 0u << 0.0 << "true" << true;
    // As a flag, text is false for "", "0" and false written in any case, and true for anything
    // else, including "abc" and "null".
    QTest::newRow("text FALSE") << QByteArray("\"FALSE\"") << 0 << 0u << 0.0 << "FALSE" << false;
    QTest::newRow("text 0") << QByteArray("\"0\"") << 0 << 0u << 0.0 << "0" << false;
    QTest::newRow("text empty") << QByteArray("\"\"") << 0 << 0u << 0.0 << "" << false;
    QTest::newRow("text null") << QByteArray("\"null\"") << 0 << 0u << 0.0 << "null" << true;
    QTest::newRow("true") << QByteArray("true") << 1 << 1u << 1.0 << "true" << true;
    QTest::newRow("false") << QByteArray("false") << 0 << 0u << 0.0 << "false" << false;
    // JSON null converts to empty text and is not null text; compare with the text "null" in row
    // 203.
    QTest::newRow("null") << QByteArray("null") << 0 << 0u << 0.0 << "" << false;
    QTest::newRow("array") << QByteArray("[1]") << 0 << 0u << 0.0 << "" << false;
    QTest::newRow("object") << QByteArray("{\"a\": 1}") << 0 << 0u << 0.0 << "" << false;
    QTest::newRow("absent") << QByteArray("absent") << 0 << 0u << 0.0 << "" << false;
}

void TstReplyValue::conversions()
{
    QFETCH(QByteArray, json);
    QFETCH(int, asInt);
    QFETCH(uint, asUInt);
    QFETCH(double, asReal);
    QFETCH(QString, asText);
    QFETCH(bool, asFlag);
    const QJsonValue v = replyValue(json);
    QCOMPARE(ReplyValue::toInt(v), asInt);
    QCOMPARE(ReplyValue::toUInt(v), asUInt);
    QCOMPARE(ReplyValue::toReal(v), asReal);
    QCOMPARE(ReplyValue::toText(v), asText);
    QCOMPARE(ReplyValue::toFlag(v), asFlag);
    // Only the four-character text "null" counts as null text; JSON null, the empty text and
    // absent do not.
    QCOMPARE(ReplyValue::isNullText(v), json == "\"null\"");

    // The same answers as Qt's variant conversions, which the server's peers rely on.
    const QVariant q = v.toVariant();
    // Comparing each conversion with the QVariant one as well means a data row that disagreed with
    // Qt would fail here, not just in the table.
    QCOMPARE(ReplyValue::toInt(v), q.toInt());
    QCOMPARE(ReplyValue::toUInt(v), q.toUInt());
    QCOMPARE(ReplyValue::toReal(v), q.toDouble());
    QCOMPARE(ReplyValue::toText(v), q.toString());
    QCOMPARE(ReplyValue::toFlag(v), q.toBool());
}

// A screen time in the layout dd.MM.yyyy HH:mm becomes yyyy-MM-dd HH:mm with the space sent as
// %20. Any other layout, seconds included, or a day or hour that cannot exist, gives empty text.
void TstReplyValue::measPeriod_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("sent");
    QTest::newRow("period") << "01.02.2024 10:30" << "2024-02-01%2010:30";
    // A time in the spring change gap still converts, unchanged; the text is not passed through
    // the local clock.
    QTest::newRow("in the spring gap") << "31.03.2024 02:30" << "2024-03-31%2002:30";
    QTest::newRow("seconds") << "01.02.2024 10:30:00" << "";
    QTest::newRow("other layout") << "2024-02-01 10:30" << "";
    QTest::newRow("no such day") << "30.02.2024 10:30" << "";
    QTest::newRow("no such hour") << "01.02.2024 25:30" << "";
    QTest::newRow("empty") << "" << "";
}

void TstReplyValue::measPeriod()
{
    QFETCH(QString, screen);
    QFETCH(QString, sent);
    QCOMPARE(RequestArgs::measPeriod(screen), sent);
}

// This test runs in Europe/Berlin: winter UTC+1, summer UTC+2.
void TstReplyValue::serverTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("key");

    const quint32 winter10 = 1709283600; // 2024-03-01 10:00:00 Berlin = 09:00 UTC
    QTest::newRow("offset 0") << "2024-03-01 10:00:00" << 0 << winter10;
    // The offset is in seconds and is added to the key: 10800 is three hours, so winter10 + 10800,
    // and -18000 takes five hours off.
    QTest::newRow("three hours") << "2024-03-01 10:00:00" << 10800 << winter10 + 10800;
    QTest::newRow("negative") << "2024-03-01 10:00:00" << -18000 << winter10 - 18000;
    QTest::newRow("summer") << "2024-07-01 10:00:00" << 0 << quint32(1719820800);
    // 10:59:59 is 3599 seconds after 10:00:00 within the same hour, so it is read from the hour
    // cached by the first call.
    QTest::newRow("seconds kept") << "2024-03-01 10:59:59" << 0 << winter10 + 3599;
    // Only the exact yyyy-MM-dd HH:mm:ss layout is read; a "T", a one-digit month, a day or hour
    // that cannot exist, or empty text gives invalidTime.
    QTest::newRow("other layout") << "2024-03-01T10:00:00" << 10800 << TimeUtil::invalidTime;
    QTest::newRow("short") << "2024-3-1 10:00:00" << 0 << TimeUtil::invalidTime;
    QTest::newRow("no such day") << "2024-02-30 10:00:00" << 0 << TimeUtil::invalidTime;
    QTest::newRow("hour 24") << "2024-03-01 24:00:00" << 0 << TimeUtil::invalidTime;
    QTest::newRow("empty") << "" << 10800 << TimeUtil::invalidTime;
    // 01:00 winter time on that day is second 0 of Unix time, and minus 3600 falls below zero, so
    // the key is invalid rather than wrapped.
    QTest::newRow("before 1970 after the shift") << "1970-01-01 01:00:00" << -3600 << TimeUtil::invalidTime;
    // A time that the shift carries past what quint32 holds also gives invalidTime rather than a
    // wrapped key.
    QTest::newRow("beyond 32 bits after the shift") << "2106-02-07 07:00:00" << 10800 << TimeUtil::invalidTime;
}

void TstReplyValue::serverTime()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(quint32, key);
    ServerTime time(offset);
    QCOMPARE(time.key(text), key);
    QCOMPARE(time.key(text), key); // again, from the cached hour
}

void TstReplyValue::serverTimeDisplay()
{
    // display shifts a server-format time by the offset and writes it back in the same layout;
    // empty text gives empty text.
    ServerTime time(10800);
    QCOMPARE(time.display(QStringLiteral("2024-03-01 10:00:00")), QStringLiteral("2024-03-01 13:00:00"));
    // Across the spring change: 01:30 winter time plus three hours is 05:30 summer time.
    QCOMPARE(time.display(QStringLiteral("2024-03-31 01:30:00")), QStringLiteral("2024-03-31 05:30:00"));
    QVERIFY(time.display(QString()).isEmpty());
}

void TstReplyValue::cachedHoursAgreeAcrossClockChanges_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("spring") << QDate(2024, 3, 31);
    QTest::newRow("autumn") << QDate(2024, 10, 27);
    QTest::newRow("ordinary") << QDate(2024, 6, 15);
}

void TstReplyValue::cachedHoursAgreeAcrossClockChanges()
{
    QFETCH(QDate, day);
    // Two objects are used, so one fills its cached hours moving forward through the day and the
    // other moving backward. Offset 0 makes every key equal plain TimeUtil::toUnix.
    ServerTime forward(0);
    ServerTime backward(0);
    const QString stem = day.toString(QStringLiteral("yyyy-MM-dd "));
    // All 1440 minutes are walked, each at seconds 0 and 37, so on the change days the skipped and
    // repeated hours are hit after a neighbouring hour was cached.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        for (int second : {0, 37}) {
            const QString text = stem + QStringLiteral("%1:%2:%3")
                                            .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                            .arg(minute % 60, 2, 10, QLatin1Char('0'))
                                            .arg(second, 2, 10, QLatin1Char('0'));
            QCOMPARE(forward.key(text), TimeUtil::toUnix(text, TimeUtil::serverFormat));
        }
    }
    // Walking downward at second 59 reaches every hour from its last second first.
    for (int minute = 24 * 60 - 1; minute >= 0; --minute) {
        const QString text = stem + QStringLiteral("%1:%2:59")
                                        .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                        .arg(minute % 60, 2, 10, QLatin1Char('0'));
        QCOMPARE(backward.key(text), TimeUtil::toUnix(text, TimeUtil::serverFormat));
    }
}

QTEST_MAIN(TstReplyValue)
#include "tst_replyvalue.moc"
