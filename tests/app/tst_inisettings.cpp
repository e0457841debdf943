/*
 * Exercises IniSettings against two INI files, a public one and a per-user copy, whose paths come
 * from TestEnv. Both files are deleted before every test, so each constructor sees a first run
 * unless the test writes files beforehand. The helpers open a fresh QSettings for every read and
 * write, so assertions see what is on disk, not what IniSettings holds. The tests cover how
 * construction reconciles the two files, the two boolean parsing rules, and input validation. They
 * also check failure reporting through setParamOk, signalERROR, getWriteError and warnings, and
 * the radio and GSM parameter signals with their SMS template flags.
 */
#include "app/inisettings.h"
#include "tests/support/readonlyfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The thirteen machine keys of the main group that a first run writes into both files. Preferences
// such as Theme or Beep are not among them.
const QStringList machineKeys = {"Region", "Frequency channel", "Power", "SSID (HEX)", "SMS Pattern",
                                 "SMS", "SMS TRY", "SMS TRY CNT", "UdpPort", "DBAlias",
                                 "Broadcast", "USSD_Bal", "USSD_Num"};

void writeIni(const QString &path, const QString &group, const QVariantMap &values)
{
    // Each call opens its own QSettings, so it never shares a cache with the IniSettings under
    // test.
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s.setValue(it.key(), it.value());
    s.endGroup();
    // Flushing before the QSettings goes out of scope lets IniSettings see the new values at once.
    s.sync();
}

QString readIni(const QString &path, const QString &group, const QString &key)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    // The "<missing>" default lets a comparison tell an absent key from one stored as an empty
    // string.
    return s.value(key, QStringLiteral("<missing>")).toString();
}

QStringList keysOf(const QString &path, const QString &group)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(group);
    QStringList keys = s.childKeys();
    // Sorted so the list can be compared with a sorted machineKeys whatever order the file uses.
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
        // Removing both files before every test makes each constructor take the first-run path
        // unless the test wrote files first.
        QFile::remove(TestEnv::userIniPath());
        QFile::remove(TestEnv::publicIniPath());
    }

    void firstRunWritesDefaultsToBothFiles()
    {
        IniSettings settings;
        // Both files must hold exactly the machine keys in the main group, with no preference keys
        // mixed in.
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
        // The documents folder comes back without a trailing slash, and the constructor must also
        // create the data folder TestEnv reports.
        QCOMPARE(settings.pathCorvane(), TestEnv::documentsDir());
        QVERIFY(!settings.pathCorvane().endsWith('/'));
        QVERIFY(QFileInfo(TestEnv::velmoraDir()).isDir());
    }

    void agreeingUserCopyIsNotRewritten()
    {
        // A rewrite replaces the file (a new inode); a start that changes nothing must not.
        const auto inode = [] {
            struct stat st;
            // A failed stat yields inode 0, which the check below rejects. Comparing inode numbers
            // catches a replace-by-rename even when the content is byte-for-byte the same.
            return ::stat(QFile::encodeName(TestEnv::userIniPath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        { IniSettings first; }
        const ino_t before = inode();
        QVERIFY(before != 0);
        { IniSettings second; }
        QCOMPARE(inode(), before);

        // A public value that differs from the user copy must reach the copy on the next start.
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Region", "RUSSIA"}});
        { IniSettings third; }
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Region"), QString("RUSSIA"));
    }

    void onlyUserCopyFillsPublicFile()
    {
        // Only the per-user copy exists, holding a machine key, a preference and a port.
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup,
                 {{"Region", "RUSSIA"}, {"Theme", "dark"}, {"UdpPort", "4000"}});
        // These are raw bytes, not parsed values, so any reformatting of the user copy would fail
        // the final comparison.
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
        // Nothing from the network group is carried into the public file.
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
        // The public file has values in the main and network groups. The user copy is either
        // absent or holds a conflicting Region plus preferences.
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Region", "RUSSIA"}, {"DBAlias", "Store"}});
        writeIni(TestEnv::publicIniPath(), IniSettings::networkGroup, {{"URL_TRANSPORT", "10.0.0.5:8080"}});
        if (userExists) {
            writeIni(TestEnv::userIniPath(), IniSettings::mainGroup,
                     {{"Region", "BELARUS"}, {"Theme", "dark"}, {"Language", "en"}, {"Beep", "TRUE"},
                      {"Login", "ANNA"}, {"LoginFlag", "TRUE"}, {"Radio", "TRUE"}});
        }
        IniSettings settings;
        // Public machine values override the user's Region, and machine keys absent from both
        // files receive defaults such as USSD_Num.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Region"), QString("RUSSIA"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "DBAlias"), QString("Store"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "USSD_Num"), QString("*147#"));
        // Network values are never copied into the user copy, yet getTransportUrl still returns
        // the public value.
        QVERIFY(keysOf(TestEnv::userIniPath(), IniSettings::networkGroup).isEmpty());
        QCOMPARE(settings.getTransportUrl(), QString("10.0.0.5:8080"));
        if (userExists) {
            QCOMPARE(settings.getTheme(), QString("dark"));
            QCOMPARE(settings.getLanguage(), QString("en"));
            QCOMPARE(settings.getBeep(), true);
            QCOMPARE(settings.getLastLogin(), QString("ANNA"));
            QCOMPARE(settings.getLastLoginFlag(), true);
            // Radio is outside machineKeys and survives the reconciliation untouched.
            QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Radio"), QString("TRUE"));
        }
    }

    // Two parsing rules are tested. The getters read true for any text except exactly FALSE. The
    // flags sent by getRadioSettings and getGSMSettings read true only for exactly TRUE. For
    // example, "false" reads true under the first rule and false under the second.
    void booleanRules_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("notFalseRule");
        QTest::addColumn<bool>("trueOnlyRule");
        QTest::newRow("FALSE") << "FALSE" << false << false;
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("lower false") << "false" << true << false;
        QTest::newRow("zero") << "0" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("lower true") << "true" << true << false;
    }

    void booleanRules()
    {
        QFETCH(QString, stored);
        QFETCH(bool, notFalseRule);
        // The files are written after construction, so the getters must read from disk on every
        // call rather than use values cached at startup.
        IniSettings settings;
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup, {{"Beep", stored}, {"LoginFlag", stored}});
        // Broadcast comes from the public main group and FlagLocalUpdate from the public network
        // group, while Beep and LoginFlag come from the user copy.
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Broadcast", stored}});
        writeIni(TestEnv::publicIniPath(), IniSettings::networkGroup, {{"FlagLocalUpdate", stored}});
        QCOMPARE(settings.getBeep(), notFalseRule);
        QCOMPARE(settings.getLastLoginFlag(), notFalseRule);
        QCOMPARE(settings.getBroadcastFlag(), notFalseRule);
        QCOMPARE(settings.getFlagLocalUpdate(), notFalseRule);

        QFETCH(bool, trueOnlyRule);
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup,
                 {{"Radio", stored}, {"GSM", stored}, {"SMS", stored}, {"SMS TRY", stored}});
        QSignalSpy radio(&settings, &IniSettings::sendRadioSettings);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.getRadioSettings();
        settings.getGSMSettings();
        QCOMPARE(radio.count(), 1);
        QCOMPARE(gsm.count(), 1);
        // Following the parameter order the QML handler below names, argument 4 of
        // sendRadioSettings and arguments 0, 1 and 6 of sendGsmParam are the flags written just
        // above.
        QCOMPARE(radio.at(0).at(4).toBool(), trueOnlyRule);
        QCOMPARE(gsm.at(0).at(0).toBool(), trueOnlyRule);
        QCOMPARE(gsm.at(0).at(1).toBool(), trueOnlyRule);
        QCOMPARE(gsm.at(0).at(6).toBool(), trueOnlyRule);
    }

    void missingBooleanReadsFalse()
    {
        IniSettings settings;
        QSettings s(TestEnv::publicIniPath(), QSettings::IniFormat);
        s.beginGroup(IniSettings::mainGroup);
        // The key is removed after construction, and an absent key reads false even though the
        // not-FALSE rule turns an empty value true.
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
        // Only a converted number is range-checked. Values above 65535 and negative values are
        // refused with signalERROR, and the port stays at the default 12345. Text that does not
        // convert, including the empty string, is accepted and stored as 0.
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
        // The per-user copy must hold the same value, or the same unchanged default when the value
        // was refused.
        QCOMPARE(settings.getUdpPort(), stored);
        // The per-user copy follows the public file at once.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "UdpPort"), stored);
    }

    void failedWriteIsAnError_data()
    {
        QTest::addColumn<int>("setter");
        QTest::newRow("udp port") << 0;
        QTest::newRow("radio") << 1;
        QTest::newRow("gsm") << 2;
        QTest::newRow("template") << 3;
        QTest::newRow("ussd") << 4;
    }

    void failedWriteIsAnError()
    {
        QFETCH(int, setter);
        IniSettings settings;
        // The public folder becomes a regular file: nothing can be written there.
        const QString folder = QFileInfo(TestEnv::publicIniPath()).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        // Each case is one setter that writes the public file. The values passed would be valid if
        // the folder were writable.
        switch (setter) {
        case 0: settings.setUdpPort("4000"); break;
        case 1: settings.setRadioSettings("РФ", "2", "max", "ABCD"); break;
        case 2: settings.setGsmSettings(true, true, 3, "*111#", "*222#"); break;
        case 3: settings.setGsmMessage({true, false, false, false, false}); break;
        case 4: settings.setUSSDs("*222#", "*111#"); break;
        }
        QCOMPARE(ok.count(), 0);
        QCOMPARE(error.count(), 1);
        // No setter may change what is read back, so the port stays at its first-run default.
        QCOMPARE(settings.getUdpPort(), QString("12345"));
        // The per-user copy keeps what it had.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Region"), QString("BELARUS"));
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "USSD_Num"), QString("*147#"));
        // Removing the blocking file lets the next test's init find a usable public folder path.
        QVERIFY(QFile::remove(folder));
    }

    // A settings file that exists but cannot be written: nothing reads the
    // refused value afterwards, in this process or from the file.
    void readOnlyFileKeepsItsValues_data()
    {
        // Four of the setters write the public file, and setBeep writes the user copy.
        QTest::addColumn<bool>("publicFile");
        QTest::addColumn<QString>("operation");
        QTest::newRow("alias") << true << "setAliasStr";
        QTest::newRow("update server") << true << "setRemoteUrl";
        QTest::newRow("udp port") << true << "setUdpPort";
        QTest::newRow("broadcast") << true << "setBroadcastFlag";
        QTest::newRow("beep") << false << "setBeep";
    }

    void readOnlyFileKeepsItsValues()
    {
        QFETCH(bool, publicFile);
        QFETCH(QString, operation);
        const QString file = publicFile ? TestEnv::publicIniPath() : TestEnv::userIniPath();
        // A snapshot of five values read back through the getters, with the booleans rendered as
        // "0" or "1".
        auto storedNow = [&](IniSettings &s) {
            return QStringList{s.getAliasStr(), s.getRemoteUrl(), s.getUdpPort(),
                               QString::number(s.getBroadcastFlag()), QString::number(s.getBeep())};
        };
        IniSettings settings;
        const QStringList before = storedNow(settings);
        QFile raw(TestEnv::userIniPath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray userCopy = raw.readAll();
        raw.close();
        {
            ReadOnlyFile readOnly(file);
            // Every check that needs the file refused stays inside this scope.
            if (!readOnly.ok())
                QSKIP("this process cannot make a file read-only for itself");
            QSignalSpy ok(&settings, &IniSettings::setParamOk);
            QSignalSpy error(&settings, &IniSettings::signalERROR);
            bool result = true;
            // setUdpPort returns nothing, so its failure is seen through the signals, while the
            // other setters must return false.
            if (operation == "setAliasStr")
                result = settings.setAliasStr("Склад");
            else if (operation == "setRemoteUrl")
                result = settings.setRemoteUrl("ftp://10.0.0.5/upd");
            else if (operation == "setUdpPort")
                settings.setUdpPort("23456");
            else if (operation == "setBroadcastFlag")
                result = settings.setBroadcastFlag(true);
            else
                result = settings.setBeep(true);
            if (operation == "setUdpPort") {
                QCOMPARE(ok.count(), 0);
                QCOMPARE(error.count(), 1);
            } else {
                QVERIFY(!result);
            }
            // The message must name the file with native separators and include the Russian text
            // stating there is no write permission for it.
            const QString why = settings.getWriteError();
            QVERIFY2(why.contains(QDir::toNativeSeparators(file)) && why.contains("нет прав на запись в файл"),
                     qPrintable(why));
            QCOMPARE(storedNow(settings), before);
            // A new instance reads from disk, so it also proves the refused value never reached
            // the file.
            IniSettings later;
            QCOMPARE(storedNow(later), before);
        }
        // Neither the per-user copy nor, once writable again, the file itself takes the refused value.
        {
            IniSettings again;
            QCOMPARE(storedNow(again), before);
        }
        // The user copy's bytes must match the capture taken before the refused write.
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(), userCopy);
        // A successful write after the scope must clear the earlier error text from getWriteError.
        QVERIFY(settings.setAliasStr("VelmoraDB"));
        QVERIFY(settings.getWriteError().isEmpty());
    }

    void warningsSayWhatFailed_data()
    {
        QTest::addColumn<bool>("publicFile");
        QTest::addColumn<QByteArray>("content"); // empty: the file's folder cannot be written
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("stored");
        // The group header has no closing bracket, so the file does not parse. Each row pairs one
        // failure with the single warning text expected.
        const QByteArray unparsable("[Velmora Corvane Software\nUdpPort=1\n");
        QTest::newRow("public file does not parse, port saved")
            << true << unparsable << "setUdpPort" << "cannot read" << "4000";
        QTest::newRow("per-user copy does not parse, theme read")
            << false << unparsable << "getTheme" << "cannot read" << "light";
        QTest::newRow("per-user copy does not parse, theme saved")
            << false << unparsable << "setTheme" << "cannot read" << "dark";
        QTest::newRow("public folder cannot be written")
            << true << QByteArray() << "setUdpPort" << "cannot write" << "12345";
        QTest::newRow("per-user folder cannot be written")
            << false << QByteArray() << "setTheme" << "cannot write" << "light";
    }

    void warningsSayWhatFailed()
    {
        QFETCH(bool, publicFile);
        QFETCH(QByteArray, content);
        QFETCH(QString, operation);
        QFETCH(QString, warning);
        QFETCH(QString, stored);
        IniSettings settings;
        const QString file = publicFile ? TestEnv::publicIniPath() : TestEnv::userIniPath();
        const QString folder = QFileInfo(file).absolutePath();
        // Empty content selects the case where the folder is blocked. Otherwise the file is
        // overwritten with the text that does not parse.
        if (content.isEmpty()) {
            // The folder becomes a regular file: nothing can be written there.
            QVERIFY(QDir(folder).removeRecursively());
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QFile ini(file);
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(content);
        }

        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        QStringList warnings;
        {
            // The catcher only collects warnings raised during the one operation below.
            TestEnv::WarningCatcher catcher;
            if (operation == "setUdpPort")
                settings.setUdpPort("4000");
            else if (operation == "setTheme")
                settings.setTheme("dark");
            else
                settings.getTheme();
            warnings = catcher.warnings();
        }
        // The opposite warning must not appear, so a read failure is never reported as a write
        // failure or the reverse.
        const QString other = warning == "cannot read" ? "cannot write" : "cannot read";
        QVERIFY2(warnings.filter(warning).size() >= 1, qPrintable(warnings.join('\n')));
        QVERIFY2(warnings.filter(file).size() >= 1, qPrintable(warnings.join('\n')));
        QVERIFY2(warnings.filter(other).isEmpty(), qPrintable(warnings.join('\n')));
        if (operation == "setUdpPort") {
            // Only a failed write is an error for the caller.
            QCOMPARE(ok.count(), warning == "cannot read" ? 1 : 0);
            QCOMPARE(error.count(), warning == "cannot write" ? 1 : 0);
            QCOMPARE(settings.getUdpPort(), stored);
        } else {
            // An unparsable user copy reads as the default light, yet setTheme still stores dark;
            // a blocked folder leaves light.
            QCOMPARE(settings.getTheme(), stored);
        }
        // Only the blocking file created for the folder case needs removing.
        if (content.isEmpty())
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
        // None of the preference setters may write into the public file.
        for (const char *key : {"Theme", "Language", "Beep", "Login", "LoginFlag"})
            QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, key), QString("<missing>"));
        // Booleans are stored as the text TRUE.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "Beep"), QString("TRUE"));
        QCOMPARE(settings.getLastLogin(), QString("IVAN"));
    }

    // A cut firmware write outlives the program, per bridge, in the user's own copy,
    // and a reconciliation with the public file keeps it.
    void firmwareCutOutlivesTheProgram()
    {
        {
            IniSettings settings;
            // The bridge ids differ in letter case from the upper-case ids read later, so the case
            // of a bridge id must not matter.
            settings.setFirmwareCut("0bd20001", 30);
            settings.setFirmwareCut("0BD20002", 150);
            // setRemoteUrl reconciles both files here, and the cut values must survive that step.
            settings.setRemoteUrl("ftp.example"); // reconciles both files
        }
        IniSettings restarted;
        QCOMPARE(restarted.getFirmwareCut("0BD20001"), 30);
        // 150 reads back as 100, so a stored cut is capped at 100. A bridge never set reads -1.
        QCOMPARE(restarted.getFirmwareCut("0BD20002"), 100);
        QCOMPARE(restarted.getFirmwareCut("0BD20003"), -1);
        // Cut values live only in the user copy, never in the public file.
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::firmwareCutGroup, "0BD20001"), QString("<missing>"));
        // Setting -1 clears the entry for that bridge only; the other bridge keeps its capped
        // value.
        restarted.setFirmwareCut("0BD20001", -1);
        QCOMPARE(IniSettings().getFirmwareCut("0BD20001"), -1);
        QCOMPARE(IniSettings().getFirmwareCut("0BD20002"), 100);
    }

    void publicSettersReconcileSilently()
    {
        IniSettings settings;
        // Setters for public values emit neither signal, whether they succeed or fail.
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy error(&settings, &IniSettings::signalERROR);
        settings.setAliasStr("Other");
        settings.setBroadcastFlag(true);
        settings.setFlagLocalUpdate(true);
        settings.setRemoteUrl("ftp.example");
        settings.setTransportUrl("127.0.0.1:9000");
        settings.setLocalUrl("//share/updates");
        QCOMPARE(ok.count() + error.count(), 0);
        // Each public write is mirrored into the user copy, with booleans stored as TRUE.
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

    void radioAndGsmDefaultsOnFirstRun()
    {
        IniSettings settings;
        QSignalSpy radio(&settings, &IniSettings::sendRadioSettings);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.getRadioSettings();
        settings.getGSMSettings();
        QCOMPARE(radio.count(), 1);
        // The order is region, channel, power, SSID and then the Radio status flag, which is false
        // when absent.
        QCOMPARE(radio.at(0), QVariantList({"BELARUS", "1", "med", "00000000", false}));
        QCOMPARE(gsm.count(), 1);
        const QList<QVariant> &g = gsm.at(0);
        QCOMPARE(g.at(0).toBool(), false);
        QCOMPARE(g.at(1).toBool(), false);
        QCOMPARE(g.at(2).toInt(), 10);
        QCOMPARE(g.at(3).toString(), QString("*147#"));
        QCOMPARE(g.at(4).toString(), QString("*100#"));
        // All five template flags start true, matching the default SMS pattern written into the
        // user copy below.
        QCOMPARE(g.at(5).value<QVector<bool>>(), QVector<bool>(5, true));
        QCOMPARE(g.at(6).toBool(), false);
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "SMS Pattern"),
                 QString::fromUtf8(IniSettings::defaultSmsPattern));
    }

    void radioSettingsRoundTrip_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("storedRegion");
        QTest::addColumn<QString>("storedPower");
        // Shown Russian region and power names are converted to stored codes, as row one stores
        // RUSSIA and max. Only the exact lower-case spelling is converted. Text in another case,
        // existing codes and empty strings are stored as given.
        QTest::newRow("shown RF, high") << "РФ" << "3" << "высокая" << "RUSSIA" << "max";
        QTest::newRow("shown RB, low") << "РБ" << "1" << "низкая" << "BELARUS" << "min";
        QTest::newRow("medium") << "РБ" << "4" << "средняя" << "BELARUS" << "med";
        QTest::newRow("codes kept") << "BELARUS" << "2" << "med" << "BELARUS" << "med";
        QTest::newRow("other case kept") << "рб" << "2" << "Высокая" << "рб" << "Высокая";
        QTest::newRow("empty kept") << "" << "" << "" << "" << "";
    }

    void radioSettingsRoundTrip()
    {
        QFETCH(QString, region);
        QFETCH(QString, channel);
        QFETCH(QString, power);
        QFETCH(QString, storedRegion);
        QFETCH(QString, storedPower);
        IniSettings settings;
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy radio(&settings, &IniSettings::sendRadioSettings);
        // One call stores the four radio values in both files and is announced once through
        // setParamOk.
        settings.setRadioSettings(region, channel, power, "1A2B3C4D");
        QCOMPARE(ok.count(), 1);
        for (const QString &file : {TestEnv::publicIniPath(), TestEnv::userIniPath()}) {
            QCOMPARE(readIni(file, IniSettings::mainGroup, "Region"), storedRegion);
            QCOMPARE(readIni(file, IniSettings::mainGroup, "Frequency channel"), channel);
            QCOMPARE(readIni(file, IniSettings::mainGroup, "Power"), storedPower);
            QCOMPARE(readIni(file, IniSettings::mainGroup, "SSID (HEX)"), QString("1A2B3C4D"));
        }
        settings.getRadioSettings();
        QCOMPARE(radio.count(), 1);
        QCOMPARE(radio.at(0), QVariantList({storedRegion, channel, storedPower, "1A2B3C4D", false}));
    }

    void gsmSettingsRoundTrip()
    {
        IniSettings settings;
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.setGsmSettings(true, false, 7, "*111#", "*222#");
        QCOMPARE(ok.count(), 1);
        for (const QString &file : {TestEnv::publicIniPath(), TestEnv::userIniPath()}) {
            QCOMPARE(readIni(file, IniSettings::mainGroup, "SMS"), QString("TRUE"));
            QCOMPARE(readIni(file, IniSettings::mainGroup, "SMS TRY"), QString("FALSE"));
            QCOMPARE(readIni(file, IniSettings::mainGroup, "SMS TRY CNT"), QString("7"));
            QCOMPARE(readIni(file, IniSettings::mainGroup, "USSD_Num"), QString("*111#"));
            QCOMPARE(readIni(file, IniSettings::mainGroup, "USSD_Bal"), QString("*222#"));
        }
        settings.getGSMSettings();
        QCOMPARE(gsm.count(), 1);
        // The slice skips the template flags and the GSM status flag.
        QCOMPARE(gsm.at(0).mid(0, 5), QVariantList({true, false, 7, "*111#", "*222#"}));

        // The single setters: only the USSD pair is announced.
        settings.setUSSDs("*333#", "*444#");
        settings.setSmsTryFlag(true);
        // A count that is not a number is stored verbatim but reaches the signal as 0. Only
        // setUSSDs of these three setters emits setParamOk.
        settings.setSmsTryCnt("many");
        QCOMPARE(ok.count(), 2);
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "SMS TRY CNT"), QString("many"));
        settings.getGSMSettings();
        QCOMPARE(gsm.at(1).mid(0, 5), QVariantList({true, true, 0, "*444#", "*333#"}));
        // The status flags are never written.
        for (const char *key : {"Radio", "GSM"})
            QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, key), QString("<missing>"));
    }

    void statusFlagsStayOutOfReconciliation()
    {
        // Status flags put into the public file are not copied into the user copy, so both signals
        // still report false.
        writeIni(TestEnv::publicIniPath(), IniSettings::mainGroup, {{"Radio", "TRUE"}, {"GSM", "TRUE"}});
        IniSettings settings;
        QSignalSpy radio(&settings, &IniSettings::sendRadioSettings);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.getRadioSettings();
        settings.getGSMSettings();
        QCOMPARE(radio.at(0).at(4).toBool(), false);
        QCOMPARE(gsm.at(0).at(6).toBool(), false);
    }

    void ussdAnswers_data()
    {
        QTest::addColumn<QString>("storedNum");
        QTest::addColumn<QString>("storedBal");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("bal");
        // Stored codes shorter than four characters, the empty string included, are answered with
        // the defaults. Four characters or more pass through unchanged.
        QTest::newRow("three characters") << "*14" << "*10" << "*147#" << "*100#";
        QTest::newRow("four characters") << "*14#" << "*10#" << "*14#" << "*10#";
        QTest::newRow("empty") << "" << "" << "*147#" << "*100#";
    }

    void ussdAnswers()
    {
        QFETCH(QString, storedNum);
        QFETCH(QString, storedBal);
        QFETCH(QString, num);
        QFETCH(QString, bal);
        IniSettings settings;
        settings.setUSSDs(storedBal, storedNum);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.getGSMSettings();
        QCOMPARE(gsm.at(0).at(3).toString(), num);
        QCOMPARE(gsm.at(0).at(4).toString(), bal);
        // Only the answer is replaced, not the file.
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "USSD_Num"), storedNum);
    }

    void smsTemplate_data()
    {
        QTest::addColumn<QVector<bool>>("flags");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVector<bool>>("answered");
        // Each of the five flags adds one line to the pattern, and the lines are joined with
        // newlines. A shorter vector is padded with false, and a longer one is cut to five.
        const QVector<bool> none(5, false);
        QTest::newRow("no flag") << none << "" << none;
        QTest::newRow("temperature and battery")
            << QVector<bool>{false, true, false, false, true} << "T=$temp*C ($temp_low...$temp_high)\nbat=$vbatV"
            << QVector<bool>{false, true, false, false, true};
        QTest::newRow("all")
            << QVector<bool>(5, true)
            << "THB $sens\nT=$temp*C ($temp_low...$temp_high)\nH=$hum% ($hum_low...$hum_high)\n"
               "P=$preskPa ($pres_low...$pres_high)\nbat=$vbatV"
            << QVector<bool>(5, true);
        QTest::newRow("short vector") << QVector<bool>{true} << "THB $sens" << QVector<bool>{true, false, false, false, false};
        QTest::newRow("empty vector") << QVector<bool>() << "" << none;
        QTest::newRow("long vector") << QVector<bool>{false, false, true, false, false, true, true}
                                     << "H=$hum% ($hum_low...$hum_high)" << QVector<bool>{false, false, true, false, false};
    }

    void smsTemplate()
    {
        QFETCH(QVector<bool>, flags);
        QFETCH(QString, pattern);
        QFETCH(QVector<bool>, answered);
        IniSettings settings;
        QSignalSpy ok(&settings, &IniSettings::setParamOk);
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.setGsmMessage(flags);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(readIni(TestEnv::publicIniPath(), IniSettings::mainGroup, "SMS Pattern"), pattern);
        QCOMPARE(readIni(TestEnv::userIniPath(), IniSettings::mainGroup, "SMS Pattern"), pattern);
        settings.getGSMSettings();
        QCOMPARE(gsm.at(0).at(5).value<QVector<bool>>(), answered);
    }

    void handWrittenTemplate_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVector<bool>>("flags");
        // Reading back looks for the placeholders in a hand-written pattern. $temp_high alone sets
        // the temperature flag, and matching is case-sensitive, so "$SENS $Vbat" sets none. Text
        // without any token sets none either.
        QTest::newRow("longer placeholder") << "Alarm $temp_high" << QVector<bool>{false, true, false, false, false};
        QTest::newRow("default") << QString::fromUtf8(IniSettings::defaultSmsPattern) << QVector<bool>(5, true);
        QTest::newRow("other case") << "$SENS $Vbat" << QVector<bool>(5, false);
        QTest::newRow("no token") << "text" << QVector<bool>(5, false);
    }

    void handWrittenTemplate()
    {
        QFETCH(QString, pattern);
        QFETCH(QVector<bool>, flags);
        IniSettings settings;
        writeIni(TestEnv::userIniPath(), IniSettings::mainGroup, {{"SMS Pattern", pattern}});
        QSignalSpy gsm(&settings, &IniSettings::sendGsmParam);
        settings.getGSMSettings();
        QCOMPARE(gsm.at(0).at(5).value<QVector<bool>>(), flags);
    }

    // QML passes a JavaScript array for the QVector<bool> parameter and receives vFlag as a
    // sequence it can index. Count 4 shows that setGsmSettings stored its value before
    // getGSMSettings emitted the signal.
    void gsmSlotsFromQml()
    {
        IniSettings settings;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("settings", &settings);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\n"
                          "QtObject {\n"
                          "  property var flags: []\n"
                          "  property int count: 0\n"
                          "  property Connections c: Connections {\n"
                          "    target: settings\n"
                          "    function onSendGsmParam(fSms, fTry, n, num, bal, vFlag, fGsm) {\n"
                          "      var a = []\n"
                          "      for (var i = 0; i < vFlag.length; ++i) a.push(vFlag[i])\n"
                          "      flags = a; count = n\n"
                          "    }\n"
                          "  }\n"
                          "  function save() {\n"
                          "    settings.setGsmMessage([false, true, false, false, true])\n"
                          "    settings.setGsmSettings(true, true, 4, '*111#', '*222#')\n"
                          "    settings.getGSMSettings()\n"
                          "  }\n"
                          "}\n",
                          QUrl());
        QScopedPointer<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(QMetaObject::invokeMethod(page.data(), "save"));
        QCOMPARE(page->property("count").toInt(), 4);
        QCOMPARE(page->property("flags").toList(), QVariantList({false, true, false, false, true}));
    }
};

// A GUI-less main is enough here, since the only QML used is a bare QQmlEngine with QtQml objects.
QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
