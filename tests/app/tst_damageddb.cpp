// A database file that is not SQLite or is damaged: reported, never written.
#include "app/dbupdater.h"
#include "app/inisettings.h"
#include "app/userdatabase.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A real database of a few hundred pages: a table with rows and an index.
QByteArray realDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("made.db");
    {
        // A separate connection name keeps this scratch database apart from the application's own
        // connection. The inner block destroys the handle before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, TEXT_VALUE TEXT)");
        q.exec("CREATE INDEX T_TEXT ON T (TEXT_VALUE)");
        // 20000 indexed rows make the file span many pages. initTestCase checks that it is larger
        // than 100 pages of 4096 bytes.
        q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
               " INSERT INTO T SELECT i, printf('row %08d', i) FROM n");
        db.close();
    }
    QSqlDatabase::removeDatabase("maker");
    return readAll(path);
}

QByteArray garbage(int size)
{
    QByteArray bytes(size, '\0');
    // An xorshift generator with a fixed seed yields the same bytes on every run, so a failing row
    // can be reproduced.
    quint32 x = 2463534242u;
    for (char &c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

} // namespace

class TestDamagedDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        IniSettings settings; // creates the Velmora folder
        // Guarantees that the truncated rows below really cut through pages of data.
        QVERIFY(realDatabase().size() > 100 * 4096);
    }

    void reportedAndNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray real = realDatabase();
        QByteArray schemaPageLost = real;
        // Overwrites bytes 100 to 4095, which is the rest of the first page after its 100-byte
        // header, and leaves the header intact.
        schemaPageLost.replace(100, 3996, garbage(3996));
        QByteArray headerOnly = real.left(100);

        QTest::newRow("garbage bytes") << garbage(8192);
        QTest::newRow("text file") << QByteArray("DBAlias=VelmoraDB\nnot a database\n");
        QTest::newRow("truncated within a page") << real.left(real.size() / 2 + 123);
        QTest::newRow("truncated at a page boundary") << real.left(40 * 4096);
        QTest::newRow("header alone") << headerOnly;
        QTest::newRow("schema page overwritten") << schemaPageLost;
        // 50 bytes is shorter than the 100-byte header.
        QTest::newRow("shorter than a header") << real.left(50);
    }

    void reportedAndNeverWritten()
    {
        QFETCH(QByteArray, bytes);
        UserDataBase *db = UserDataBase::instance();
        const QString path = TestEnv::databasePath();
        // Closes the connection so the file is not held open while it is overwritten.
        if (db->getConnectFlag())
            db->closeDataBase();
        QVERIFY(writeAll(path, bytes));

        db->reconnectToDB("VelmoraDB");
        QCOMPARE(db->getConnectFlag(), false);
        QVERIFY(db->getConnectError().contains(path));

        // Neither the updater nor a job writes to it afterwards.
        DbUpdater updater;
        QSignalSpy failed(&updater, &DbUpdater::updateError);
        // check must emit updateError exactly once, carrying the same text as the connect error.
        updater.check();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), db->getConnectError());
        QSignalSpy done(db, &UserDataBase::updateSensListComplete);
        db->updateSensList();
        // Waits for the completion signal rather than a blocking wait, so a reply that comes early
        // is not missed.
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 5000); // the worker may answer before a wait() begins

        // The bytes are unchanged and no rollback journal exists, which shows nothing was written.
        QCOMPARE(readAll(path), bytes);
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    void goodFileAfterwardsOpens()
    {
        UserDataBase *db = UserDataBase::instance();
        // The damaged file from the last data row is removed, so the reconnect creates a new
        // database. QVERIFY also confirms the file was there.
        QVERIFY(QFile::remove(TestEnv::databasePath()));
        db->reconnectToDB("VelmoraDB");
        QVERIFY(db->getConnectFlag());
        QCOMPARE(db->getConnectError(), QString());
        // An empty file is a new database, not a damaged one.
        db->closeDataBase();
        QVERIFY(writeAll(TestEnv::databasePath(), QByteArray()));
        db->reconnectToDB("VelmoraDB");
        QVERIFY(db->getConnectFlag());
        // The query succeeds only if S_CORVANE exists, showing the empty file was set up as a new
        // database.
        QSqlQuery q("SELECT COUNT(*) FROM S_CORVANE", db->database());
        QVERIFY(q.next());
    }
};

QTEST_GUILESS_MAIN(TestDamagedDb)
#include "tst_damageddb.moc"
