#pragma once

#include <QObject>
#include <QString>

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

    static const char *const mainGroup;
    static const char *const networkGroup;

public slots:
    QString getUdpPort();
    void setUdpPort(QString port);
    QString getAliasStr();
    void setAliasStr(QString str);
    bool getBroadcastFlag();
    void setBroadcastFlag(bool flag);
    QString getTheme();
    void setTheme(QString style);
    QString getLanguage();
    void setLanguage(QString lang);
    bool getBeep();
    void setBeep(bool flag);
    QString getLastLogin();
    void setLastLogin(QString login);
    bool getLastLoginFlag();
    void setLastLoginFlag(bool flag);
    bool getFlagLocalUpdate();
    void setFlagLocalUpdate(bool flag);
    QString getRemoteUrl();
    void setRemoteUrl(QString url);
    QString getTransportUrl();
    void setTransportUrl(QString url);
    QString getLocalUrl();
    void setLocalUrl(QString url);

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

    static bool notFalse(const QString &text) { return text != QLatin1String("FALSE"); }
    static bool trueOnly(const QString &text) { return text == QLatin1String("TRUE"); }
    static QString boolText(bool flag) { return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

    QString documentsPath;
    QString userIniPath;
    QString publicIniPath;
};
