// The server-user model: the user list, one user with their groups, and the
// identified user's getters.
#include "models/users.h"
#include "tests/support/spyargs.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

UserEntry user(int id, const char *first, const char *last, int role, QVector<UserGroupEntry> groups = {})
{
    UserEntry u;
    u.id = id;
    u.username = QStringLiteral("login%1").arg(id);
    u.email = QStringLiteral("u%1@x.by").arg(id);
    u.password_hash = QStringLiteral("hash%1").arg(id);
    u.auth_key = QStringLiteral("key%1").arg(id);
    u.first_name = QString::fromUtf8(first);
    u.last_name = QString::fromUtf8(last);
    u.name_by_father = QStringLiteral("father%1").arg(id);
    u.phone = QStringLiteral("+375 %1").arg(id);
    u.role = role;
    u.rsGroups = groups;
    return u;
}

} // namespace

// The model is a singleton shared by every test slot, so init rewrites its list and its identified
// user before each one.
class TstUsers : public QObject
{
    Q_OBJECT

    Users *model = Users::instance();

private slots:
    void initTestCase();
    void init();
    void nobodyLoggedIn();
    void userList();
    void userFromList();
    void identifiedUser();
};

void TstUsers::initTestCase()
{
    // QSignalSpy stores only arguments of registered types; without these the vector arguments
    // could not be read back.
    qRegisterMetaType<QVector<int>>();
    qRegisterMetaType<QVector<QString>>();
}

void TstUsers::init()
{
    // User 12 has two groups, the second with an empty name and code, and user 15 has none,
    // covering both group cases.
    model->vUsers = {user(12, "Ivan", "Petrov", 1,
                          {UserGroupEntry{"S1", "Box 1", "0A1B", "North"}, UserGroupEntry{"S2", "", "", "North"}}),
                     user(15, "Olga", "Sidorova", 3)};
    // A default entry stands for nobody identified.
    model->currentUser = UserEntry();
}

void TstUsers::nobodyLoggedIn()
{
    QCOMPARE(model->getUserId(), 0);
    QCOMPARE(model->getUserRole(), 0);
    // The full name joins first and last name with a space; both are empty here, so only the space
    // remains.
    QCOMPARE(model->getUserFio(), QStringLiteral(" "));
    QSignalSpy shown(model, &Users::showUserFromListComplete);
    model->showUserIdentify();
    QCOMPARE(shown.count(), 1);
    // Argument 6 is the role and 8 the group numbering: role 0 and no groups for an empty user.
    QCOMPARE(shown.first().at(6).toInt(), 0);
    QVERIFY(shown.first().at(8).value<QVector<int>>().isEmpty());
}

void TstUsers::userList()
{
    QSignalSpy list(model, &Users::showListComplete);
    model->showList();
    QCOMPARE(list.count(), 1);
    const QList<QVariant> a = list.first();
    // The arguments are parallel vectors in list order: ids, first names, last names, father
    // names, emails, phones, and a seventh column empty for both users.
    QCOMPARE(a.at(0).value<QVector<int>>(), (QVector<int>{12, 15}));
    QCOMPARE(a.at(1).value<QVector<QString>>(), texts({"Ivan", "Olga"}));
    QCOMPARE(a.at(2).value<QVector<QString>>(), texts({"Petrov", "Sidorova"}));
    QCOMPARE(a.at(3).value<QVector<QString>>(), texts({"father12", "father15"}));
    QCOMPARE(a.at(4).value<QVector<QString>>(), texts({"u12@x.by", "u15@x.by"}));
    QCOMPARE(a.at(5).value<QVector<QString>>(), texts({"+375 12", "+375 15"}));
    QCOMPARE(a.at(6).value<QVector<QString>>(), texts({"", ""}));

    // An empty list still emits once, with empty vectors.
    model->vUsers.clear();
    list.clear();
    model->showList();
    QCOMPARE(list.count(), 1);
    QVERIFY(list.first().at(0).value<QVector<int>>().isEmpty());
}

void TstUsers::userFromList()
{
    QSignalSpy shown(model, &Users::showUserFromListComplete);
    model->showUserFromList(12);
    QCOMPARE(shown.count(), 1);
    const QList<QVariant> a = shown.first();
    // Login, email, first name, last name, father name, phone, role and an eighth field that is
    // empty here; no id appears among them.
    QCOMPARE(a.mid(0, 8), (QList<QVariant>{"login12", "u12@x.by", "Ivan", "Petrov", "father12", "+375 12", 1, ""}));
    // Groups are numbered from 1; labels put region before the code and name before the group id
    // in brackets, and keep the brackets when a part is empty, as " (S2)" shows.
    QCOMPARE(a.at(8).value<QVector<int>>(), (QVector<int>{1, 2}));
    QCOMPARE(a.at(9).value<QVector<QString>>(), texts({"North (0A1B)", "North ()"}));
    QCOMPARE(a.at(10).value<QVector<QString>>(), texts({"Box 1 (S1)", " (S2)"}));
    // Nothing that carries the password hash or the key is passed on.
    for (const QVariant &v : a) {
        QVERIFY(!v.toString().contains(QLatin1String("hash")));
        QVERIFY(!v.toString().contains(QLatin1String("key")));
    }

    model->showUserFromList(15);
    QCOMPARE(shown.count(), 2);
    QVERIFY(shown.last().at(8).value<QVector<int>>().isEmpty());
    // An unknown id emits nothing at all.
    model->showUserFromList(99);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(model->getUserId(), 0); // the identified user is not changed
}

void TstUsers::identifiedUser()
{
    // Role and groups differ from list entry 15, so these checks show showUserIdentify reads
    // currentUser instead of looking the id up in the list.
    model->currentUser = user(15, "Olga", "Sidorova", 2, {UserGroupEntry{"S3", "Box 3", "B2", "South"}});
    QCOMPARE(model->getUserId(), 15);
    QCOMPARE(model->getUserRole(), 2);
    QCOMPARE(model->getUserFio(), QStringLiteral("Olga Sidorova"));
    QSignalSpy shown(model, &Users::showUserFromListComplete);
    model->showUserIdentify();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).toString(), QStringLiteral("login15"));
    QCOMPARE(shown.first().at(6).toInt(), 2); // its own role, not the listed entry's
    QCOMPARE(shown.first().at(9).value<QVector<QString>>(), texts({"South (B2)"}));
}

QTEST_MAIN(TstUsers)
#include "tst_users.moc"
