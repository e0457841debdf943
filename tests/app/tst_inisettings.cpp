#include "app/inisettings.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QStringList machineKeys = {"Region", "Frequency channel", "Power", "SSID (HEX)", "SMS Pattern",
                                 "SMS", "SMS TRY", "SMS TRY CNT", "UdpPort", "DBAlias",
                                 "Broadcast", "USSD_Bal", "USSD_Num"};

void writeIni(const QString &path, const QString &group, const QVariantMap &values)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s.setValue(it.key(), it.value());
    s.endGroup();
    s.sync();
}

QString readIni(const QString &path, const QString &group, const QString &key)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    return s.value(key, QStringLiteral("<missing>")).toString();
}

QStringList keysOf(const QString &path, const QString &group)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    QStringList keys = s.childKeys();
    keys.sort();
    return keys;
}

} // namespace

class TestIniSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(TestEnv::userIniPath());
        QFile::remove(TestEnv::publicIniPath());
    }

    void firstRunWritesDefaultsToBothFiles()
    {
        IniSettings settings;
        QStringList expected = machineKeys;
        expected.sort();
        QCOMPARE(keysOf(TestEnv::publicIniPath(), IniSettings::mainGroup), expected);
        QCOMPARE(keysOf(TestEnv::userIniPath(), IniSettings::mainGroup), expected);
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "SMS TRY CNT"), QString("10"));

        QCOMPARE(settings.getTheme(), QString("light"));
        QCOMPARE(settings.getLanguage(), QString("ru"));
        QCOMPARE(settings.getLastLogin(), QString());
        QCOMPARE(settings.getTransportUrl(), QString());
        QCOMPARE(settings.getLocalUrl(), QString());
        QVERIFY(!settings.getRemoteUrl().isEmpty());
        QCOMPARE(settings.getBeep(), false);
        QCOMPARE(settings.getLastLoginFlag(), false);
        QCOMPARE(settings.getFlagLocalUpdate(), false);
        QCOMPARE(settings.getBroadcastFlag(), false);
        QCOMPARE(settings.getUdpPort(), QString("12345"));
        QCOMPARE(settings.getAliasStr(), QString("VelmoraDB"));
        QCOMPARE(settings.pathCorvane(), TestEnv::documentsDir());
        QVERIFY(!settings.pathCorvane().endsWith('/'));
        QVERIFY(QFileInfo(TestEnv::velmoraDir()).isDir());
    }

    void agreeingUserCopyIsNotRewritten()
    {
        // A rewrite replaces the file (a new inode); a start that changes nothing must not.
        const auto inode = [] {
            struct stat st;
            return ::stat(QFile::encodeName(TestEnv::userIniPath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        { IniSettings first; }
        const ino_t before = inode();
        QVERIFY(before != 0);
        { IniSettings second; }
        QCOMPARE(inode(), before);

        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Region", "RUSSIA"}});
        { IniSettings third; }
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Region"), QString("RUSSIA"));
    }

    void onlyUserCopyFillsPublicFile()
    {
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup,
                 {{"Region", "RUSSIA"}, {"Theme", "dark"}, {"UdpPort", "4000"}});
        const QByteArray before = [] {
            QFile f(TestEnv::userIniPath());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        IniSettings settings;
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, "Region"), QString("RUSSIA"));
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, "UdpPort"), QString("4000"));
        // Keys the copy lacks arrive with their defaults; preferences stay private.
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, "Power"), QString("med"));
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, "Theme"), QString("<missing>"));
        QVERIFY(keysOf(TestEnv::publicIniPath(), IniSettings::networkGroup).isEmpty());
        QFile f(TestEnv::userIniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void publicFileWinsButPreferencesSurvive_data()
    {
        QTest::addColumn<bool>("userExists");
        QTest::newRow("both files") << true;
        QTest::newRow("only public") << false;
    }

    void publicFileWinsButPreferencesSurvive()
    {
        QFETCH(bool, userExists);
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Region", "RUSSIA"}, {"DBAlias", "Store"}});
        writeIni(TestEnv::publicIniPath(), IniSettings::networkGroup, {{"URL_TRANSPORT", "10.0.0.5:8080"}});
        if (userExists) {
            writeIni(TestEnv::userIniPath(), IniSettings::mainGroup,
                     {{"Region", "BELARUS"}, {"Theme", "dark"}, {"Language", "en"}, {"Beep", "TRUE"},
                      {"Login", "ANNA"}, {"LoginFlag", "TRUE"}, {"Radio", "TRUE"}});
        }
        IniSettings settings;
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Region"), QString("RUSSIA"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "DBAlias"), QString("Store"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "USSD_Num"), QString("*147#"));
        QVERIFY(keysOf(TestEnv::userIniPath(), IniSettings::networkGroup).isEmpty());
        QCOMPARE(settings.getTransportUrl(), QString("10.0.0.5:8080"));
        if (userExists) {
            QCOMPARE(settings.getTheme(), QString("dark"));
            QCOMPARE(settings.getLanguage(), QString("en"));
            QCOMPARE(settings.getBeep(), true);
            QCOMPARE(settings.getLastLogin(), QString("ANNA"));
            QCOMPARE(settings.getLastLoginFlag(), true);
            QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Radio"), QString("TRUE"));
        }
    }

    void booleanRules_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("notFalseRule");
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("lower false") << "false" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("lower true") << "true" << true;
    }

    void booleanRules()
    {
        QFETCH(QString, stored);
        QFETCH(bool, notFalseRule);
        IniSettings settings;
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup, {{"Beep", stored}, {"LoginFlag", stored}});
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Broadcast", stored}});
        writeIni(TestEnv::publicIniPath(), IniSettings::networkGroup, {{"FlagLocalUpdate", stored}});
        QCOMPARE(settings.getBeep(), notFalseRule);
        QCOMPARE(settings.getLastLoginFlag(), notFalseRule);
        QCOMPARE(settings.getBroadcastFlag(), notFalseRule);
        QCOMPARE(settings.getFlagLocalUpdate(), notFalseRule);
    }

    void missingBooleanReadsFalse()
    {
        IniSettings settings;
        QSettings s(TestEnv::publicIniPath(), QSettings::IniFormat);
        s.beginGroup(IniSettings::mainGroup);
        s.remove("Broadcast");
        s.endGroup();
        s.sync();
        QCOMPARE(settings.getBroadcastFlag(), false);
    }

    void udpPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("highest") << "65535" << true << "65535";
        QTest::newRow("too high") << "65536" << false << "12345";
        QTest::newRow("huge") << "9999999999" << true << "0"; // not a 32-bit number: 0
        QTest::newRow("negative") << "-1" << false << "12345";
        QTest::newRow("empty") << "" << true << "0";
        QTest::newRow("not a number") << "port" << true << "0";
        QTest::newRow("ordinary") << "4000" << true << "4000";
    }

    void udpPort()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        IniSettings settings;
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        settings.setUdpPort(text);
        QCOMPARE(ok.count(), accepted ? 1 : 0);
        QCOMPARE(error.count(), accepted ? 0 : 1);
        QCOMPARE(settings.getUdpPort(), stored);
        // The per-user copy follows the public file at once.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "UdpPort"), stored);
    }

    void failedWriteIsAnError()
    {
        IniSettings settings;
        // The public folder becomes a regular file: nothing can be written there.
        const QString folder = QFileInfo(TestEnv::publicIniPath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        settings.setUdpPort("4000");
        QCOMPARE(ok.count(), 0);
        QCOMPARE(error.count(), 1);
        QCOMPARE(settings.getUdpPort(), QString("12345"));
        QVERIFY(QFile::remove(folder));
    }

    void preferencesStayInUserCopy()
    {
        IniSettings settings;
        settings.setTheme("dark");
        settings.setLanguage("en");
        settings.setBeep(true);
        settings.setLastLogin("IVAN");
        settings.setLastLoginFlag(true);
        for (const char *key : {"Theme", "Language", "Beep", "Login", "LoginFlag"})
            QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, key), QString("<missing>"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Beep"), QString("TRUE"));
        QCOMPARE(settings.getLastLogin(), QString("IVAN"));
    }

    void publicSettersReconcileSilently()
    {
        IniSettings settings;
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        settings.setAliasStr("Other");
        settings.setBroadcastFlag(true);
        settings.setFlagLocalUpdate(true);
        settings.setRemoteUrl("ftp.example");
        settings.setTransportUrl("127.0.0.1:9000");
        settings.setLocalUrl("//share/updates");
        QCOMPARE(ok.count() + error.count(), 0);
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "DBAlias"), QString("Other"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Broadcast"), QString("TRUE"));
        QCOMPARE(settings.getFlagLocalUpdate(), true);
        QCOMPARE(settings.getRemoteUrl(), QString("ftp.example"));
        QCOMPARE(settings.getTransportUrl(), QString("127.0.0.1:9000"));
        QCOMPARE(settings.getLocalUrl(), QString("//share/updates"));
        // An empty text is stored and read back as it is, not as the default.
        settings.setAliasStr("");
        QCOMPARE(settings.getAliasStr(), QString());
    }
};

QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
