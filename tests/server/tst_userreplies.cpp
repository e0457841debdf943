// Server users: log-in, the user list with its groups, one user.
#include "server/userreplies.h"
#include "tests/support/cannedreplies.h"

#include <QtTest>

namespace {

// Invalid text gives a null document, which the "not JSON" rows pass to the parsers.
QJsonDocument doc(const QByteArray &text)
{
    return QJsonDocument::fromJson(text);
}

// A user held before any reply: id 5, role 3, one group and an icon link. Each test can then see
// which fields a reply overwrites and which it leaves.
UserEntry someone()
{
    UserEntry u;
    u.id = 5;
    u.username = QStringLiteral("old");
    u.first_name = QStringLiteral("Old");
    u.role = 3;
    u.linkIco = QStringLiteral("ico");
    u.rsGroups = {UserGroupEntry{QStringLiteral("S9"), QStringLiteral("old sensor"), QStringLiteral("B9"),
                                 QStringLiteral("old station")}};
    return u;
}

// Flattens groups to sensor@station pairs in stored order, so order and dropped repeats show in
// one comparison.
QStringList macs(const QVector<UserGroupEntry> &groups)
{
    QStringList out;
    for (const UserGroupEntry &g : groups)
        out << g.sens_mac + QLatin1Char('@') + g.bs_mac;
    return out;
}

} // namespace

class TstUserReplies : public QObject
{
    Q_OBJECT

private slots:
    void logInFillsEveryField();
    void logInRoles_data();
    void logInRoles();
    void blockedFlag_data();
    void blockedFlag();
    void refusedLogInChangesNothing_data();
    void refusedLogInChangesNothing();
    void userListWithGroups();
    void userListRefreshesTheCurrentUser();
    void userListReplacedOnlyByAList_data();
    void userListReplacedOnlyByAList();
    void oneUser_data();
    void oneUser();
};

void TstUserReplies::logInFillsEveryField()
{
    UserEntry user = someone();
    // The canned log-in reply replaces every field listed below.
    QCOMPARE(parseIdentifyUser(doc(CannedReplies::identifiedUser()), user), ReplyStatus::Done);
    QCOMPARE(user.id, 12);
    QCOMPARE(user.username, QStringLiteral("ivan"));
    QCOMPARE(user.email, QStringLiteral("ivan@x.by"));
    QCOMPARE(user.password_hash, QStringLiteral("$2y$13$hash"));
    QCOMPARE(user.auth_key, QStringLiteral("key-12"));
    QCOMPARE(user.blocked_at, false);
    QCOMPARE(user.first_name, QStringLiteral("Ivan"));
    QCOMPARE(user.last_name, QStringLiteral("Petrov"));
    QCOMPARE(user.name_by_father, QStringLiteral("Ivanovich"));
    QCOMPARE(user.phone, QStringLiteral("+375 29 1"));
    QCOMPARE(user.role, 3);
    // A new identity: nothing of the user before stays.
    QVERIFY(user.rsGroups.isEmpty());
    QVERIFY(user.linkIco.isEmpty());
}

// Role level from the roles list: DeviceEditor gives 1, ClientEditor 2, both 3. Names must match
// in letter case, other names add nothing, and a roles value that is not an array gives 0.
void TstUserReplies::logInRoles_data()
{
    QTest::addColumn<QByteArray>("roles");
    QTest::addColumn<int>("level");
    QTest::newRow("both") << QByteArray(R"([{"item_name": "ClientEditor"}, {"item_name": "DeviceEditor"}])") << 3;
    QTest::newRow("device") << QByteArray(R"([{"item_name": "DeviceEditor"}])") << 1;
    QTest::newRow("client") << QByteArray(R"([{"item_name": "ClientEditor"}, {"item_name": "Viewer"}])") << 2;
    QTest::newRow("letter case differs") << QByteArray(R"([{"item_name": "deviceeditor"}])") << 0;
    QTest::newRow("empty") << QByteArray("[]") << 0;
    QTest::newRow("not a list") << QByteArray(R"({"item_name": "DeviceEditor"})") << 0;
}

void TstUserReplies::logInRoles()
{
    QFETCH(QByteArray, roles);
    QFETCH(int, level);
    UserEntry user = someone();
    // id 7 makes the log-in accepted, so only roles varies between rows.
    QCOMPARE(parseIdentifyUser(doc(R"({"id": 7, "roles": )" + roles + "}"), user), ReplyStatus::Done);
    QCOMPARE(user.role, level);
}

// blocked_at counts as set for a nonzero time or true, and as unset for 0 or null.
void TstUserReplies::blockedFlag_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("a time") << QByteArray("1700000000") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("true") << QByteArray("true") << true;
}

void TstUserReplies::blockedFlag()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, blocked);
    UserEntry user;
    QCOMPARE(parseIdentifyUser(doc(R"({"id": 7, "blocked_at": )" + value + "}"), user), ReplyStatus::Done);
    QCOMPARE(user.blocked_at, blocked);
    // A fresh entry, so the missing-key case cannot inherit the previous row's value; a missing
    // blocked_at reads as false.
    user = UserEntry();
    QCOMPARE(parseIdentifyUser(doc(R"({"id": 7})"), user), ReplyStatus::Done);
    QCOMPARE(user.blocked_at, false);
}

// Refused for a missing, zero or negative id and for an error object. Malformed for a body that is
// not JSON or is an array. In every row someone()'s fields must survive.
void TstUserReplies::refusedLogInChangesNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const int refused = int(ReplyStatus::Refused), bad = int(ReplyStatus::Malformed);
    QTest::newRow("no id") << QByteArray(R"({"username": "eve", "roles": [{"item_name": "DeviceEditor"}]})") << refused;
    QTest::newRow("id 0") << QByteArray(R"({"id": 0, "username": "eve"})") << refused;
    QTest::newRow("negative id") << QByteArray(R"({"id": -3, "username": "eve"})") << refused;
    QTest::newRow("error object") << QByteArray(R"({"error": "wrong password"})") << refused;
    QTest::newRow("not JSON") << QByteArray("<html>") << bad;
    QTest::newRow("array") << QByteArray(R"([{"id": 7}])") << bad;
}

void TstUserReplies::refusedLogInChangesNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    UserEntry user = someone();
    QCOMPARE(int(parseIdentifyUser(doc(body), user)), status);
    QCOMPARE(user.id, 5);
    QCOMPARE(user.username, QStringLiteral("old"));
    QCOMPARE(user.role, 3);
    QCOMPARE(user.rsGroups.size(), 1);
}

void TstUserReplies::userListWithGroups()
{
    // The list starts with three entries, so a size of 2 afterwards shows the parse replaced it
    // rather than appended.
    QVector<UserEntry> list(3);
    UserEntry nobody;
    QVERIFY(parseUsersArray(doc(CannedReplies::users()), list, nobody));
    QCOMPARE(list.size(), 2);
    const UserEntry &ivan = list.at(0);
    QCOMPARE(ivan.id, 12);
    QCOMPARE(ivan.username, QStringLiteral("ivan"));
    QCOMPARE(ivan.last_name, QStringLiteral("Petrov"));
    QCOMPARE(ivan.role, 1);
    QCOMPARE(ivan.blocked_at, false);
    // Groups in key order ("2" before "7"); S1 of the second group is dropped.
    QCOMPARE(macs(ivan.rsGroups), (QStringList{"S1@B1", "S2@B1", "S3@B2"}));
    QCOMPARE(ivan.rsGroups.at(0).sens_name, QStringLiteral("Box 1"));
    QCOMPARE(ivan.rsGroups.at(0).bs_name, QStringLiteral("North"));
    QCOMPARE(ivan.rsGroups.at(2).bs_name, QStringLiteral("South"));
    const UserEntry &olga = list.at(1);
    QCOMPARE(olga.id, 15);
    QCOMPARE(olga.role, 2);
    QCOMPARE(olga.blocked_at, true);
    QCOMPARE(olga.name_by_father, QStringLiteral("Petrovna"));
    QVERIFY(olga.rsGroups.isEmpty()); // an array, not an object of groups
    // No listed user has id 0, so the blank current user stays blank.
    QCOMPARE(nobody.id, 0);
    QVERIFY(nobody.username.isEmpty());

    // Keys compare as text: "10" comes before "9"; a station without sensors gives nothing.
    QVERIFY(parseUsersArray(doc(R"([{"id": 1, "rsGroups": {
        "9": {"bs": {"a": {"bs_mac": "B9", "sensors": [{"sens_mac": "S9"}]}}},
        "10": {"bs": {"b": {"bs_mac": "B10", "sensors": [{"sens_mac": "S10"}, {"sens_mac": "S9"}]},
                      "c": {"bs_mac": "B11"}}}}}])"),
                            list, nobody));
    // B11 has no sensors. Key "10" is read before "9", so S9 is first taken with B10, and its
    // later copy under "9" is dropped.
    QCOMPARE(macs(list.first().rsGroups), (QStringList{"S10@B10", "S9@B10"}));
}

// When the current user's id is listed, that entry replaces it whole: groups are rebuilt and the
// icon link cleared. With id 5, which is not listed, the current user is left as it was.
void TstUserReplies::userListRefreshesTheCurrentUser()
{
    QVector<UserEntry> list;
    UserEntry current = someone();
    current.id = 12;
    QVERIFY(parseUsersArray(doc(CannedReplies::users()), list, current));
    QCOMPARE(current.id, 12);
    QCOMPARE(current.username, QStringLiteral("ivan"));
    QCOMPARE(current.role, 1);
    QVERIFY(current.linkIco.isEmpty());
    QCOMPARE(macs(current.rsGroups), (QStringList{"S1@B1", "S2@B1", "S3@B2"}));

    UserEntry other = someone(); // id 5 is not listed
    QVERIFY(parseUsersArray(doc(CannedReplies::users()), list, other));
    QCOMPARE(other.username, QStringLiteral("old"));
    QCOMPARE(other.rsGroups.size(), 1);

    // Nobody identified: an entry without an id does not become the current user.
    UserEntry nobody;
    QVERIFY(parseUsersArray(doc(R"([{"username": "ghost"}])"), list, nobody));
    QVERIFY(nobody.username.isEmpty());
}

void TstUserReplies::userListReplacedOnlyByAList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size"); // -1: not usable, list kept
    QTest::newRow("empty list") << QByteArray("[]") << 0;
    QTest::newRow("not JSON") << QByteArray("x") << -1;
    QTest::newRow("object") << QByteArray(R"({"id": 12})") << -1;
}

// Rows with size -1 expect false and the three pre-filled entries kept. The current user keeps its
// username in every row, since no listed entry has id 5.
void TstUserReplies::userListReplacedOnlyByAList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QVector<UserEntry> list(3);
    UserEntry current = someone();
    QCOMPARE(parseUsersArray(doc(body), list, current), size >= 0);
    QCOMPARE(list.size(), size >= 0 ? size : 3);
    QCOMPARE(current.username, QStringLiteral("old"));
}

// parseUser takes the first array element. An empty array clears id and groups but leaves the
// username. A non-JSON body or an error object returns false and leaves the user whole.
void TstUserReplies::oneUser_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("first element") << CannedReplies::users() << true << 12 << "ivan"
                                   << QStringList{"S1@B1", "S2@B1", "S3@B2"};
    // Not found: nobody identified, no groups; the other fields stay.
    QTest::newRow("empty list") << QByteArray("[]") << true << 0 << "old" << QStringList{};
    QTest::newRow("not JSON") << QByteArray("x") << false << 5 << "old" << QStringList{"S9@B9"};
    QTest::newRow("error object") << QByteArray(R"({"error": "forbidden"})") << false << 5 << "old"
                                  << QStringList{"S9@B9"};
}

void TstUserReplies::oneUser()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, usable);
    QFETCH(int, id);
    QFETCH(QString, username);
    QFETCH(QStringList, groups);
    UserEntry user = someone();
    QCOMPARE(parseUser(doc(body), user), usable);
    QCOMPARE(user.id, id);
    QCOMPARE(user.username, username);
    QCOMPARE(macs(user.rsGroups), groups);
    // Unlike the list refresh, parseUser keeps the icon link in every row.
    QCOMPARE(user.linkIco, QStringLiteral("ico"));
}

QTEST_MAIN(TstUserReplies)
#include "tst_userreplies.moc"
