// Members read in one pass over an object give what looking each one up gives.
#include "server/replymembers.h"

#include <QJsonDocument>
#include <QtTest>

class TstReplyMembers : public QObject
{
    Q_OBJECT

private slots:
    void sameAsLookUp_data();
    void sameAsLookUp();
};

// Each row is a JSON object whose members are read in one pass and compared with one lookup per
// name. The rows cover members missing, names that sort just before, after or between the wanted
// ones ("hum_high", "latitude", "tempo"), non-ASCII names and a name given twice.
void TstReplyMembers::sameAsLookUp_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("all, every kind of value")
        << QByteArray(R"({"date": "2024-03-01 10:00:00", "hum": 45, "lat": "null", "long": null,
                         "temp": -4.25, "temp_low": true})");
    QTest::newRow("some absent") << QByteArray(R"({"temp": 4.5})");
    QTest::newRow("none") << QByteArray("{}");
    QTest::newRow("others around and between")
        << QByteArray(R"({"a": 1, "date": "x", "hum_high": 2, "lat": "53.1", "latitude": 7, "long": "27.2",
                         "tempo": 3, "temp": {"v": 1}, "zz": [1]})");
    QTest::newRow("names that are not ASCII")
        << QByteArray(R"({"dätë": 1, "date": "Поиск", "hum": 2, "температура": 3, "temp": 5})");
    QTest::newRow("a name twice") << QByteArray(R"({"temp": 1, "hum": 2, "temp": 3})");
}

void TstReplyMembers::sameAsLookUp()
{
    QFETCH(QByteArray, json);
    // The names are given in the same order as `names` below, because slot i of the result is
    // compared with lookup of name i.
    const ReplyMembers members{"date", "hum", "lat", "long", "temp", "temp_low"};
    const QStringList names{"date", "hum", "lat", "long", "temp", "temp_low"};
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    // The values are reused from object to object: nothing of the one before may stay.
    QVector<QCborValue> values;
    // Filling every slot first with 1 to 6 means a member absent from the second object only
    // passes if read clears its slot. A value left over would fail the undefined check below.
    members.read(QJsonDocument::fromJson(R"({"date": 1, "hum": 2, "lat": 3, "long": 4, "temp": 5, "temp_low": 6})")
                     .object(),
                 values);
    members.read(object, values);
    // There is one slot per name, however many members the object actually has.
    QCOMPARE(values.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QJsonValue expected = object.value(names.at(i));
        // A missing member must come back undefined rather than null. Row one's "long": null must
        // stay null and is compared through toJsonValue.
        if (expected.isUndefined())
            QVERIFY2(values.at(i).isUndefined(), qPrintable(names.at(i)));
        else
            QCOMPARE(values.at(i).toJsonValue(), expected);
    }
}

QTEST_GUILESS_MAIN(TstReplyMembers)
#include "tst_replymembers.moc"
