/*
 * Drives the SysMaps singleton against a StoreDb test database. Rooms are rows of
 * S_CORVANE_MAP_ICO holding a name and picture bytes, and sensor placements are rows of
 * S_CORVANE_MAP_THB. Results come back through signals, which a QSignalSpy captures right after
 * each call. Each test starts from a cleared database and resets the clock; tests that must know a
 * room id pin TimeUtil's clock, because the id is taken from the current second. Helpers write
 * pictures into a temporary directory, insert rows directly, and read placements back as sorted
 * text, so a whole table compares in one QCOMPARE.
 */
#include "devices/listmodel.h"
#include "devices/roommarker.h"
#include "devices/sysmaps.h"
#include "models/timeutil.h"
#include "tests/devices/storedb.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace StoreDb;

class TestSysMaps : public QObject
{
    Q_OBJECT

    QSqlDatabase db;
    QTemporaryDir dir;
    // maps is the process-wide instance, so any state it keeps carries over from one test to the
    // next.
    SysMaps *maps = SysMaps::instance();

    // Writes a 40×30 image of one colour and returns its path. A null format lets QImage pick the
    // encoding from the file's suffix, while a named format writes those bytes whatever the suffix
    // says.
    QString picture(const QString &name, const QColor &colour, const char *format = nullptr)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path, format);
        return path;
    }

    // The spy is connected before update runs and read straight after it, so this relies on
    // getMapListComplete being emitted during update. Each entry holds one emission: the id
    // vector, then the name vector.
    QList<QVariantList> rooms()
    {
        QSignalSpy list(maps, &SysMaps::getMapListComplete);
        maps->update();
        return list;
    }

    // Renders each placement as sensor@room:x,y, ordered by sensor id. For example, sensor 2 at
    // the default point of room 1700000100 reads 2@1700000100:100,100.
    QStringList placements()
    {
        QSqlQuery q("SELECT THB_ID, MAP_ID, COORD_X, COORD_Y FROM S_CORVANE_MAP_THB ORDER BY THB_ID", db);
        QStringList out;
        while (q.next())
            out << QString("%1@%2:%3,%4").arg(q.value(0).toInt()).arg(q.value(1).toLongLong()).arg(q.value(2).toInt()).arg(q.value(3).toInt());
        return out;
    }

    bool addRoom(qint64 id, const QString &name, const QByteArray &ico = {})
    {
        return insert(db, "S_CORVANE_MAP_ICO", {{"ROOM_ID", id}, {"ROOM_NAME", name}, {"ROOM_ICO", ico}});
    }

    // Places a sensor at 100,100 unless a point is given; this is the default that later
    // comparisons expect.
    bool place(int sensor, qint64 room, int x = 100, int y = 100)
    {
        return insert(db, "S_CORVANE_MAP_THB", {{"THB_ID", sensor}, {"MAP_ID", room}, {"COORD_X", x}, {"COORD_Y", y}});
    }

private slots:
    void initTestCase()
    {
        // dir must exist before any picture is written; the database is opened once and reused by
        // every test.
        QVERIFY(dir.isValid());
        db = open();
    }
    void init()
    {
        // Two tests create a trigger named refuse to make deletes fail; dropping it here keeps a
        // failed test from blocking deletes in later tests. setClock({}) undoes any fixed clock an
        // earlier test installed.
        QSqlQuery(db).exec("DROP TRIGGER IF EXISTS refuse");
        clear(db);
        TimeUtil::setClock({});
    }

    void emptyTableListsTheCreateEntry()
    {
        // With no rows the list still holds one entry: id 0, named as the create entry.
        const auto list = rooms();
        QCOMPARE(list.count(), 1);
        QCOMPARE(list[0][0].value<QVector<double>>(), QVector<double>({0}));
        QCOMPARE(list[0][1].value<QVector<QString>>(), QVector<QString>({"Создать комнату"}));
        // Image 0 exists even with an empty table, while any other unknown id has no image.
        QVERIFY(!maps->getImage(0).isNull()); // the add-room icon
        QVERIFY(maps->getImage(5).isNull());
    }

    void roomsInOrderOfId()
    {
        QVERIFY(addRoom(1700000300, "C"));
        QVERIFY(addRoom(1700000100, "A", "not a picture"));
        QVERIFY(addRoom(0, "stored zero"));
        // Rows come back by ascending id, and the create entry is always last. The stored row with
        // id 0 does not appear by name, so id 0 stays reserved for the create entry.
        const auto list = rooms();
        QCOMPARE(list[0][0].value<QVector<double>>(), QVector<double>({1700000100, 1700000300, 0}));
        QCOMPARE(list[0][1].value<QVector<QString>>(), QVector<QString>({"A", "C", "Создать комнату"}));
        // Bytes that are not a picture give a null image rather than failing the whole list.
        QVERIFY(maps->getImage(1700000100).isNull());
    }

    void createStoresTheReencodedPicture_data()
    {
        // Each row gives a file name, whether it is passed as a file URL or a plain path, and the
        // leading bytes expected in storage. The stored format follows the name's suffix in any
        // letter case: plan.jpg holds PNG bytes yet is stored with the JPEG signature, so the
        // picture is decoded and encoded again, not copied.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("asUrl");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png url") << "hall.png" << true << QByteArray("\x89PNG");
        QTest::newRow("Png path") << "hall.Png" << false << QByteArray("\x89PNG");
        QTest::newRow("jpeg") << "hall.jpeg" << true << QByteArray("\xff\xd8");
        QTest::newRow("png bytes named jpg") << "plan.jpg" << true << QByteArray("\xff\xd8");
        QTest::newRow("blank in name") << "my plan #1.png" << true << QByteArray("\x89PNG");
    }
    void createStoresTheReencodedPicture()
    {
        QFETCH(QString, file);
        QFETCH(bool, asUrl);
        QFETCH(QByteArray, magic);
        // Only names ending in jpg are forced to PNG content; hall.jpeg is saved as JPEG because
        // of its suffix.
        const QString path = picture(file, Qt::red, file.endsWith("jpg") ? "PNG" : nullptr);
        // With the clock fixed at 1750000000, the new room's id is exactly that second.
        TimeUtil::setClock([] { return qint64(1750000000); });
        // The name with quotes must be stored as given, and a path with spaces and # must survive
        // conversion to a URL and back.
        QVERIFY(maps->createMap("Hall 'A'", asUrl ? QUrl::fromLocalFile(path).toString() : path));
        QSqlQuery q("SELECT ROOM_ID, ROOM_NAME, ROOM_ICO FROM S_CORVANE_MAP_ICO", db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 1750000000LL);
        QCOMPARE(q.value(1).toString(), QString("Hall 'A'"));
        QVERIFY(q.value(2).toByteArray().startsWith(magic));
        // The list is refreshed before getImage is read, so the new room is known to the instance.
        rooms();
        const QImage shown = maps->getImage(1750000000);
        QCOMPARE(shown.size(), QSize(40, 30));
        // A red pixel in the middle shows the picture itself survived re-encoding, not just its
        // size. JPEG may shift the value, hence > 200 instead of 255.
        QVERIFY(qRed(shown.pixel(20, 15)) > 200);
    }

    void badPicturesWriteNothing_data()
    {
        // A file URL pointing at nothing, a text file named .png and an empty path must all be
        // refused.
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << "file:///no/such/room.png";
        QTest::newRow("not an image") << "notes.png";
        QTest::newRow("empty") << "";
    }
    void badPicturesWriteNothing()
    {
        QFETCH(QString, path);
        QFile text(dir.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just text");
        text.close();
        // Only the text-file row needs a real path in the temporary directory; the other rows are
        // used as given.
        const QString p = path == "notes.png" ? dir.filePath(path) : path;
        QVERIFY(addRoom(1700000000, "Old", "old bytes"));
        QVERIFY(!maps->createMap("New", p));
        QVERIFY(!maps->editMap(1700000000, "Renamed", p));
        // Both the create and the edit must fail with no partial write: there is still one row,
        // with its old name and old bytes.
        QSqlQuery q("SELECT count(*), max(ROOM_NAME), max(ROOM_ICO) FROM S_CORVANE_MAP_ICO", db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QString("Old"));
        QCOMPARE(q.value(2).toByteArray(), QByteArray("old bytes"));
    }

    void twoRoomsInOneSecondBothStored()
    {
        TimeUtil::setClock([] { return qint64(1750000000); });
        const QString path = picture("a.png", Qt::blue);
        // Two rooms created in the same pinned second must not collide: the second one gets the
        // next id, 1750000001.
        QVERIFY(maps->createMap("One", path));
        QVERIFY(maps->createMap("Two", path));
        const auto list = rooms();
        QCOMPARE(list[0][0].value<QVector<double>>(), QVector<double>({1750000000, 1750000001, 0}));
    }

    void editRenamesAndKeepsOrReplacesThePicture()
    {
        QVERIFY(addRoom(1700000000, "Old", "old bytes"));
        // The picture argument database keeps the stored bytes while only the name changes.
        QVERIFY(maps->editMap(1700000000, "Kept", "database"));
        QCOMPARE(rowText(db, "S_CORVANE_MAP_ICO", "1").section('|', 1, 2), QString("Kept/10|old bytes/12"));
        // An id of 1700000000.9 still finds room 1700000000, so the fraction is dropped before
        // lookup. The new picture then replaces the old bytes with PNG.
        QVERIFY(maps->editMap(1700000000.9, "New", QUrl::fromLocalFile(picture("n.png", Qt::green)).toString()));
        QSqlQuery q("SELECT ROOM_NAME, ROOM_ICO FROM S_CORVANE_MAP_ICO", db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("New"));
        QVERIFY(q.value(1).toByteArray().startsWith("\x89PNG"));
        // A room deleted meanwhile (a list page opened before) is not said to be renamed.
        QVERIFY(!maps->editMap(123, "No row", "database"));
        QVERIFY(!maps->editMap(123, "No row", QUrl::fromLocalFile(picture("m.png", Qt::red)).toString()));
        QSqlQuery rooms("SELECT ROOM_ID, ROOM_NAME FROM S_CORVANE_MAP_ICO", db);
        QVERIFY(rooms.next());
        QCOMPARE(rooms.value(0).toLongLong(), 1700000000LL);
        QCOMPARE(rooms.value(1).toString(), QString("New"));
        QVERIFY(!rooms.next());
        // A negative id and NaN are refused outright.
        QVERIFY(!maps->editMap(-5, "x", "database"));
        QVERIFY(!maps->editMap(qQNaN(), "x", "database"));
    }

    void removeTakesThePlacementsWithIt()
    {
        QVERIFY(addRoom(1700000000, "A"));
        QVERIFY(addRoom(1700000100, "B"));
        QVERIFY(place(1, 1700000000));
        QVERIFY(place(2, 1700000100));
        // The list is read first, so the removal happens after the instance has listed both rooms.
        rooms();
        // Removing room A also deletes sensor 1's placement on it. Room B and its placement stay,
        // and the add-room icon remains.
        QVERIFY(maps->removeMap(1700000000));
        QCOMPARE(placements(), QStringList({"2@1700000100:100,100"}));
        QCOMPARE(rowText(db, "S_CORVANE_MAP_ICO", "1").section('/', 0, 0), QString("1700000100"));
        QVERIFY(!maps->getImage(0).isNull());
    }

    // A room removed elsewhere since the list was read: neither change is done, both say why.
    void changesOfARoomGoneSaySo()
    {
        QVERIFY(addRoom(1700000000, "A"));
        QSignalSpy gone(maps, &SysMaps::roomGone);
        // Removing or editing id 5, which has no row, fails and emits roomGone with that id once
        // per call.
        QVERIFY(!maps->removeMap(5));
        QVERIFY(!maps->editMap(5, "B", "database"));
        QCOMPARE(gone.count(), 2);
        QCOMPARE(gone.at(0).at(0).toDouble(), 5.0);
        QCOMPARE(gone.at(1).at(0).toDouble(), 5.0);
        // A change that fails for another reason is not a room gone.
        QVERIFY(QSqlQuery(db).exec("CREATE TRIGGER refuse BEFORE DELETE ON S_CORVANE_MAP_ICO"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // With the trigger in place the delete fails for a reason other than a missing row, so
        // roomGone must not fire. Once the trigger is dropped, the removal succeeds, also without
        // the signal.
        QVERIFY(!maps->removeMap(1700000000));
        QCOMPARE(gone.count(), 2);
        QVERIFY(QSqlQuery(db).exec("DROP TRIGGER refuse"));
        QVERIFY(maps->removeMap(1700000000));
        QCOMPARE(gone.count(), 2);
    }

    void failingStatementKeepsThePreviousState()
    {
        QVERIFY(addRoom(1700000000, "A"));
        QVERIFY(place(1, 1700000000));
        QVERIFY(place(2, 1700000000));
        QVERIFY(QSqlQuery(db).exec("CREATE TRIGGER refuse BEFORE DELETE ON S_CORVANE_MAP_ICO"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // A refused room delete must leave both placements in place, so deleting the placements
        // and deleting the room succeed or fail together.
        QVERIFY(!maps->removeMap(1700000000));
        QCOMPARE(placements(), QStringList({"1@1700000000:100,100", "2@1700000000:100,100"}));

        // Sensor 3 lies on another room: its insertion fails after the removal of 2.
        QVERIFY(addRoom(1700000100, "B"));
        QVERIFY(place(3, 1700000100));
        // Saving {1, 3} for room A removes sensor 2 and then fails on sensor 3, which is already
        // on room B. The whole save is undone, so 2 is back and 3 stays on B.
        QVERIFY(!maps->saveSensByMap(1700000000, {1, 3}));
        QCOMPARE(placements(), QStringList({"1@1700000000:100,100", "2@1700000000:100,100", "3@1700000100:100,100"}));
    }

    // A room page opened before another window changed the room saves nothing onto another room.
    void staleRoomPageSavesNothingElsewhere()
    {
        QVERIFY(addRoom(1700000000, "A"));
        QVERIFY(addRoom(1700000100, "B"));
        QVERIFY(place(3, 1700000000));
        QVERIFY(place(4, 1700000000));
        // Sensor 3 went to room B meanwhile: a drag on A's page leaves it where B has it.
        QVERIFY(QSqlQuery(db).exec("UPDATE S_CORVANE_MAP_THB SET MAP_ID = 1700000100, COORD_X = 7 WHERE THB_ID = 3"));
        // With a room given, saveSensPlace moves a sensor only while it is still placed on that
        // room. Sensor 3, now on B, is refused for A; sensor 4 on A moves; and 3 moves from B's
        // own page.
        QVERIFY(!maps->saveSensPlace(1700000000, 3, 250, 40));
        QVERIFY(maps->saveSensPlace(1700000000, 4, 250, 40));
        QVERIFY(maps->saveSensPlace(1700000100, 3, 8, 9));
        QCOMPARE(placements(), QStringList({"3@1700000100:8,9", "4@1700000000:250,40"}));
        QVERIFY(!maps->saveSensPlace(1700000000, 99, 1, 1)); // placed nowhere

        // Room A deleted meanwhile: its page's sensor save stores nothing and says so.
        QVERIFY(maps->removeMap(1700000000));
        // Once the room is gone, a set saved for it stores no placements, so no row points at the
        // removed id.
        QVERIFY(!maps->saveSensByMap(1700000000, {4, 5}));
        QCOMPARE(placements(), QStringList({"3@1700000100:8,9"}));
        // So sensors 4 and 5 are still offered for room B.
        QSignalSpy offered(maps, &SysMaps::sensByMapComplete);
        QVERIFY(addSensor(db, 4, 2, "s4", {{"SENS_UID", "U4"}}));
        QVERIFY(addSensor(db, 5, 2, "s5", {{"SENS_UID", "U5"}}));
        // For room B the chooser offers sensor 3, placed there, plus the free sensors 4 and 5.
        // This shows the refused save left them unplaced.
        maps->sensByMap(1700000100, 0);
        QCOMPARE(offered.count(), 1);
        QCOMPARE(offered[0][0].value<QVector<int>>(), QVector<int>({3, 4, 5}));
    }

    void placementsSavedAndReadBack()
    {
        // The clock is pinned five minutes after Fridge's reading, within its period, while Shelf
        // has never reported.
        TimeUtil::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 10)).toSecsSinceEpoch(); });
        const QDateTime last(QDate(2026, 3, 1), QTime(10, 5));
        QVERIFY(addSensor(db, 3, 6, "Fridge", {{"SENS_UID", "0A1B2C3D"}, {"SENS_COND_TIME_LAST", last},
                                              {"SENS_TEMP_LAST", 21.5}, {"SENS_TEMP_LOW", 2}, {"SENS_TEMP_HIGH", 8},
                                              {"SENS_HUM_LAST", 45}, {"SENS_HUM_LOW", 30}, {"SENS_HUM_HIGH", 60},
                                              {"SENS_MEAS_INTERVAL", 1}, {"SENS_TX_INTERVAL", 10}}));
        QVERIFY(addSensor(db, 7, 12, "Shelf", {{"SENS_UID", "11111111"}}));
        QVERIFY(addRoom(1700000000, "A"));

        // The duplicate 3 is stored once. Sensor 42 has no sensor row but still gets a placement
        // at the default 100,100.
        QVERIFY(maps->saveSensByMap(1700000000, {3, 7, 3, 42}));
        QCOMPARE(placements(), QStringList({"3@1700000000:100,100", "7@1700000000:100,100", "42@1700000000:100,100"}));
        // With no room argument, this call moves sensor 3 wherever it is placed; negative
        // coordinates are stored as given.
        maps->saveSensPlace(3, 250, -4);

        QSignalSpy markers(maps, &SysMaps::getSensPlaceComplete);
        maps->getSensPlace(1700000000, 0);
        QCOMPARE(markers.count(), 1);
        // Marker arguments in order: ids, type numbers, UIDs, tooltips, states, x, y and count.
        // Only placed sensors that have a row in the sensor table become markers.
        const QVariantList m = markers[0];
        QCOMPARE(m[0].value<QVector<int>>(), QVector<int>({3, 7})); // 42 has no sensor row
        // Stored type codes 6 and 12 are reported as 1 and 2.
        QCOMPARE(m[1].value<QVector<int>>(), QVector<int>({1, 2}));
        QCOMPARE(m[2].value<QVector<QString>>(), QVector<QString>({"0A1B2C3D", "11111111"}));
        QCOMPARE(m[4].value<QVector<int>>(), QVector<int>({RoomMarker::OutOfLimits, RoomMarker::Stale}));
        QCOMPARE(m[5].value<QVector<int>>(), QVector<int>({250, 100}));
        QCOMPARE(m[6].value<QVector<int>>(), QVector<int>({-4, 100}));
        QCOMPARE(m[7].toInt(), 2);
        // Fridge's tooltip shows the reading time, the temperature with two decimals and its
        // limits with one, and a humidity line. Shelf has an empty time, zeros, and no humidity
        // line.
        QCOMPARE(m[3].value<QVector<QString>>()[0],
                 QString("Имя:Fridge\nUID: 0A1B2C3D\nВремя: 10:05:00  01.03.26\n"
                         "Tемпература: 21.50 °C (2.0...8.0)\nВлажность: 45.00 % (30.0...60.0)"));
        QCOMPARE(m[3].value<QVector<QString>>()[1], QString("Имя:Shelf\nUID: 11111111\nВремя: \n"
                                                           "Tемпература: 0.00 °C (0.0...0.0)"));

        // Saving the current set again changes nothing; an empty set removes every placement.
        QVERIFY(maps->saveSensByMap(1700000000, {42, 7, 3}));
        // {42, 7, 3} is the stored set in another order, so all three rows remain.
        QCOMPARE(placements().size(), 3);
        QVERIFY(maps->saveSensByMap(1700000000, {}));
        QCOMPARE(placements(), QStringList());
        markers.clear();
        maps->getSensPlace(1700000000, 0);
        // With no placements left, the marker count is 0.
        QCOMPARE(markers[0][7].toInt(), 0);
    }

    void filterAndChooser()
    {
        for (int id : {3, 7, 9, 11})
            QVERIFY(addSensor(db, id, 2, QString("s%1").arg(id), {{"SENS_UID", QString("U%1").arg(id)}}));
        // Filter 5 holds sensors 7 and 3. Sensors 3 and 9 sit on room 1700000000, and 11 sits on
        // another room.
        QVERIFY(addFilter(db, 5, 7));
        QVERIFY(addFilter(db, 5, 3));
        QVERIFY(place(3, 1700000000));
        QVERIFY(place(9, 1700000000));
        QVERIFY(place(11, 1700000100));

        QSignalSpy markers(maps, &SysMaps::getSensPlaceComplete);
        // With filter 5, markers show only sensors that are both placed on the room and in the
        // filter; 9 is placed but outside the filter.
        maps->getSensPlace(1700000000, 5);
        QCOMPARE(markers[0][0].value<QVector<int>>(), QVector<int>({3}));

        QSignalSpy offer(maps, &SysMaps::sensByMapComplete);
        // The chooser offers filter members plus sensors already on this room, minus those on
        // another room: 3, 7 and 9. Sensor 9, outside the filter, comes with an empty name, and
        // the state vector marks 3 and 9 as already placed.
        maps->sensByMap(1700000000, 5);
        QCOMPARE(offer[0][0].value<QVector<int>>(), QVector<int>({3, 7, 9}));
        QCOMPARE(offer[0][1].value<QVector<QString>>(), QVector<QString>({"s3", "s7", ""}));
        QCOMPARE(offer[0][3].value<QVector<bool>>(), QVector<bool>({true, false, true}));
        maps->sensByMap(1700000000, 0); // no filter: all but the sensor on another room
        QCOMPARE(offer[1][0].value<QVector<int>>(), QVector<int>({3, 7, 9}));
        // Without a filter, every offered sensor has its UID filled in.
        QCOMPARE(offer[1][2].value<QVector<QString>>(), QVector<QString>({"U3", "U7", "U9"}));
    }

    void reachableFromQml()
    {
        QVERIFY(addSensor(db, 3, 2, "Fridge", {{"SENS_UID", "0A1B2C3D"}}));
        QVERIFY(addSensor(db, 7, 12, "Shelf", {{"SENS_UID", "11111111"}}));
        QVERIFY(addRoom(1700000000, "Hall"));
        QVERIFY(place(3, 1700000000, 40, 50));
        // ListModel is also a singleton; it is filled from the same database before QML reads it.
        ListModel::instance()->updateModel(db, 0);

        QQmlEngine engine;
        // Both objects are exposed as context properties, so the QML code reaches their slots,
        // signals and properties by these names.
        engine.rootContext()->setContextProperty("sysMaps", maps);
        engine.rootContext()->setContextProperty("thbCardModel", ListModel::instance());
        QQmlComponent component(&engine);
        // setData supplies the source inline; the URL only gives the component a location.
        component.setData(R"(
            import QtQuick 2.15
            Item {
                property string rooms
                property string markers
                property string offer
                Connections {
                    target: sysMaps
                    function onGetMapListComplete(vId, vName) { rooms = vId.join(",") + "|" + vName.join(",") }
                    function onGetSensPlaceComplete(vsId, vsType, vsUid, vsTip, vsFlagStat, vsX, vsY, size) {
                        markers = vsId.join(",") + "|" + vsUid.join(",") + "|" + vsX[0] + "," + vsY[0] + "|" + size
                    }
                    function onSensByMapComplete(vId, vName, vUID, vState) {
                        offer = vId.join(",") + "|" + vName.join(",") + "|" + vState.join(",")
                    }
                }
                function run() {
                    sysMaps.update()
                    sysMaps.getSensPlace(1700000000, 0)
                    sysMaps.sensByMap(1700000000, 0)
                    return rooms + " " + markers + " " + offer
                }
                function list() {
                    thbCardModel.mapCheckedChange(7, false)
                    return thbCardModel.vSENS_NAME.join(",") + "|" + thbCardModel.vSENS_ID.join(",") + "|"
                        + thbCardModel.mapChecked["3"] + "," + thbCardModel.mapChecked["7"] + "|"
                        + thbCardModel.sensGetShowVector().join(",") + "|" + thbCardModel.getListName([7])
                }
            })", QUrl("qrc:/tst_sysmaps.qml"));
        QScopedPointer<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(root.data(), "run", Q_RETURN_ARG(QVariant, result)));
        // Each signal fires during its call, so run sees all three results: two rooms, one marker
        // at 40,50, and sensors 3 and 7 offered with only 3 already placed.
        QCOMPARE(result.toString(), QString("1700000000,0|Hall,Создать комнату 3|0A1B2C3D|40,50|1 3,7|Fridge,Shelf|true,false"));
        QVERIFY(QMetaObject::invokeMethod(root.data(), "list", Q_RETURN_ARG(QVariant, result)));
        // After sensor 7 is unchecked, only 3 is in the shown vector, and getListName builds
        // name(UID) for the given ids.
        QCOMPARE(result.toString(), QString("Fridge,Shelf|3,7|true,false|3|Shelf(11111111)"));
        // Writing the property from QML must not raise an error. The next update then lists only
        // sensor 3, dropping Shelf with type code 12.
        QQmlExpression write(engine.rootContext(), root.data(), "thbCardModel.zrx2Type = false");
        write.evaluate();
        QVERIFY(!write.hasError());
        ListModel::instance()->updateModel(db, 0);
        QCOMPARE(ListModel::instance()->vSensId(), QVector<int>({3}));
        // The singleton keeps this setting across tests, so it is set back here.
        ListModel::instance()->setZrx2Type(true);
    }

    void markerState_data()
    {
        // Rows give the model code, the age of the reading in seconds, the readings, and the
        // expected state. An age of -1 means never reported and -2 the wrap case. An expected 1
        // marks a late or missing reading and 2 a value outside its limits; the 8.0 row shows the
        // limits are inclusive.
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<double>("temp");
        QTest::addColumn<double>("hum");
        QTest::addColumn<double>("pres");
        QTest::addColumn<int>("state");
        // Period 5 minutes: due 330 s after the reading. Limits T 2..8, H 30..60, P 90..110.
        QTest::newRow("330 s old") << 2 << qint64(330) << 5.0 << 45.0 << 100.0 << 1;
        QTest::newRow("329 s old") << 2 << qint64(329) << 5.0 << 45.0 << 100.0 << 0;
        QTest::newRow("never reported") << 2 << qint64(-1) << 5.0 << 45.0 << 100.0 << 1;
        QTest::newRow("T at upper limit") << 2 << qint64(0) << 8.0 << 45.0 << 100.0 << 0;
        QTest::newRow("ZRX1 pressure low") << 2 << qint64(0) << 5.0 << 45.0 << 89.9 << 2;
        QTest::newRow("ZRX1C pressure ignored") << 6 << qint64(0) << 5.0 << 45.0 << 0.0 << 0;
        QTest::newRow("ZRX2 humidity high") << 8 << qint64(0) << 5.0 << 60.1 << 100.0 << 2;
        QTest::newRow("ZRX2B humidity ignored") << 12 << qint64(0) << 5.0 << 99.0 << 0.0 << 0;
        // A NaN temperature is not counted as outside the limits.
        QTest::newRow("NaN temperature") << 12 << qint64(0) << qQNaN() << 0.0 << 0.0 << 0;
        QTest::newRow("reading near the end of time") << 2 << qint64(-2) << 5.0 << 45.0 << 100.0 << 0;
    }
    void markerState()
    {
        QFETCH(int, type);
        QFETCH(qint64, age);
        // The MarkerSensor is filled by hand, so state is tested without a database.
        MarkerSensor s;
        s.type = type;
        QFETCH(double, temp);
        QFETCH(double, hum);
        QFETCH(double, pres);
        s.temp = temp, s.hum = hum, s.pres = pres;
        s.tempLow = 2, s.tempHigh = 8, s.humLow = 30, s.humHigh = 60, s.presLow = 90, s.presHigh = 110;
        // measInt 1 and txInt 5 give the five-minute period noted in the rows.
        s.measInt = 1, s.txInt = 5;
        const qint64 now = 1750000000;
        // -2: a reading just before the largest time, which wrapped into the past in 32 bits.
        s.lastTime = age == -1 ? TimeUtil::invalidTime : age == -2 ? 4294967290u : quint32(now - age);
        // For the -2 row, now is 4294967000, 290 s before the stored time, and that row expects
        // state 0.
        QTEST(RoomMarker::state(s, age == -2 ? qint64(4294967000) : now), "state");
    }
};

// QTEST_MAIN builds a GUI application, which the QImage and QML parts need.
QTEST_MAIN(TestSysMaps)
#include "tst_sysmaps.moc"
