#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <utility>

// The program's settings in two INI files: the machine-wide public file and
// the per-user copy under Documents, reconciled at start and after every
// write of the public file. No value is cached.
class IniSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString PATH_CORVANE READ pathCorvane CONSTANT)

public:
    explicit IniSettings(QObject *parent = nullptr);

    QString pathCorvane() const { return documentsPath; }
    QString userIniFile() const { return userIniPath; }
    QString publicIniFile() const { return publicIniPath; }

    static constexpr char mainGroup[] = "Velmora Corvane Software";
    static constexpr char networkGroup[] = "Local network group";
    static constexpr char firmwareCutGroup[] = "Firmware writes";
    static constexpr char defaultSmsPattern[] =
        "THB $sens\nT=$temp*C ($temp_low...$temp_high)\nH=$hum% ($hum_low...$hum_high)\n"
        "P=$preskPa ($pres_low...$pres_high)\nV bat=$vbatV";

public slots:
    // The plain setters answer whether the file took the value; when not,
    // getWriteError says which file could not be written and why.
    QString getWriteError();
    QString getUdpPort();
    void setUdpPort(QString port);
    QString getAliasStr();
    bool setAliasStr(QString str);
    bool getBroadcastFlag();
    bool setBroadcastFlag(bool flag);
    QString getTheme();
    bool setTheme(QString style);
    QString getLanguage();
    bool setLanguage(QString lang);
    bool getBeep();
    bool setBeep(bool flag);
    QString getLastLogin();
    bool setLastLogin(QString login);
    bool getLastLoginFlag();
    bool setLastLoginFlag(bool flag);
    bool getFlagLocalUpdate();
    bool setFlagLocalUpdate(bool flag);
    QString getRemoteUrl();
    bool setRemoteUrl(QString url);
    QString getTransportUrl();
    bool setTransportUrl(QString url);
    QString getLocalUrl();
    bool setLocalUrl(QString url);

    void getRadioSettings();
    void setRadioSettings(QString reg, QString chan, QString pwr, QString ssid);
    void getGSMSettings();
    void setGsmSettings(bool fSms, bool fTryRadio, int tryCnt, QString ussdNum, QString ussdBal);
    void setGsmMessage(QVector<bool> flag);
    void setUSSDs(QString bal, QString num);
    void setSmsTryFlag(bool flag);
    void setSmsTryCnt(QString cnt);

    // Firmware writes that stopped part way, by bridge UID, in the user's own
    // file: the bridge holds a cut image until a write completes. -1: none;
    // 100: written whole, but the bridge did not confirm its restart.
    int getFirmwareCut(QString uid);
    // A percent below 0 forgets the bridge's cut write.
    void setFirmwareCut(QString uid, int percent);

public:
    // The SMS template as five content flags: name, temperature, humidity, pressure, battery.
    static QVector<bool> smsFlagsFromPattern(const QString &pattern);
    static QString smsPatternFromFlags(const QVector<bool> &flags);

signals:
    void sendRadioSettings(QString reg, QString chan, QString pwr, QString ssid, bool flag);
    void sendGsmParam(bool fSms, bool fRadioTry, int radioTry, QString ussdNum, QString ussdBal,
                      QVector<bool> vFlag, bool fGsmConnect);
    void setParamOk();
    void signalERROR();

public:
    enum class File { Public, User };
    struct Key {
        const char *group;
        const char *name;
        const char *defaultValue;
        File readFrom;
        File writeTo;
        bool reconcile;
    };

private:

    void preparePath();
    void writeDefaults(const QString &target);
    void copySettings(const QString &source, const QString &target);

    QString path(File f) const;
    QString read(const Key &key) const;
    bool write(const Key &key, const QString &value);
    // Writes several keys of one file and group in one sync, then reconciles as the first key says.
    bool write(std::initializer_list<std::pair<const Key *, QString>> values);
    void announceWrite(bool ok);
    // Which file could not be written and why, in words for the user.
    static QString describeWriteFailure(const QString &file);

    static bool notFalse(const QString &text) { return text != QLatin1String("FALSE"); }
    static bool trueOnly(const QString &text) { return text == QLatin1String("TRUE"); }
    static QString boolText(bool flag) { return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

    QString documentsPath;
    QString writeError;
    QString userIniPath;
    QString publicIniPath;
};
