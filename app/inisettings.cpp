#include "app/inisettings.h"

#include "platform/platform.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcSettings, "corvane.settings")

const char *const IniSettings::mainGroup = "Velmora Corvane Software";
const char *const IniSettings::networkGroup = "Local network group";

namespace {

const char *const defaultSmsPattern =
    "THB $sens\nT=$temp*C ($temp_low...$temp_high)\nH=$hum% ($hum_low...$hum_high)\n"
    "P=$preskPa ($pres_low...$pres_high)\nV bat=$vbatV";

struct SetKey {
    const char *name;
    const char *defaultValue;
};

// The thirteen machine-wide keys, in the order they are written and copied.
const SetKey machineSet[] = {
    {"Region", "BELARUS"},
    {"Frequency channel", "1"},
    {"Power", "med"},
    {"SSID (HEX)", "00000000"},
    {"SMS Pattern", defaultSmsPattern},
    {"SMS", "FALSE"},
    {"SMS TRY", "FALSE"},
    {"SMS TRY CNT", "10"},
    {"UdpPort", "12345"},
    {"DBAlias", "VelmoraDB"},
    {"Broadcast", "FALSE"},
    {"USSD_Bal", "*100#"},
    {"USSD_Num", "*147#"},
};

} // namespace

// Per-key rules: group, name, default, file read, file written, reconcile after write.
#define KEY(var, group, name, def, from, to, rec) \
    static const IniSettings::Key var{group, name, def, IniSettings::File::from, IniSettings::File::to, rec}

IniSettings::IniSettings(QObject *parent)
    : QObject(parent)
{
    preparePath();
}

QString IniSettings::path(File f) const
{
    return f == File::Public ? publicIniPath : userIniPath;
}

void IniSettings::preparePath()
{
    documentsPath = Platform::documentsDir();
    userIniPath = documentsPath + QStringLiteral("/Velmora/VelmoraCS.ini");
    publicIniPath = Platform::publicDocumentsDir() + QStringLiteral("/Velmora/VelmoraCS.ini");

    const bool userExists = QFileInfo::exists(userIniPath);
    const bool publicExists = QFileInfo::exists(publicIniPath);

    if (userExists && !publicExists) {
        copySettings(userIniPath, publicIniPath);
        return;
    }
    if (!userExists && !publicExists)
        writeDefaults(publicIniPath);
    copySettings(publicIniPath, userIniPath);
}

void IniSettings::writeDefaults(const QString &target)
{
    QSettings settings(target, QSettings::IniFormat);
    settings.beginGroup(mainGroup);
    for (const SetKey &key : machineSet)
        settings.setValue(key.name, QString::fromUtf8(key.defaultValue));
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcSettings) << "cannot write" << target;
}

void IniSettings::copySettings(const QString &source, const QString &target)
{
    QSettings from(source, QSettings::IniFormat);
    QSettings to(target, QSettings::IniFormat);
    from.beginGroup(mainGroup);
    to.beginGroup(mainGroup);
    for (const SetKey &key : machineSet) {
        const QString value = from.value(key.name, QString::fromUtf8(key.defaultValue)).toString();
        // A file that already agrees is not rewritten: a rewrite costs disk syncs at every start.
        if (!to.contains(key.name) || to.value(key.name).toString() != value)
            to.setValue(key.name, value);
    }
    from.endGroup();
    to.endGroup();
    from.sync();
    to.sync();
    if (to.status() != QSettings::NoError)
        qCWarning(lcSettings) << "cannot write" << target;
}

QString IniSettings::read(const Key &key) const
{
    QSettings settings(path(key.readFrom), QSettings::IniFormat);
    settings.beginGroup(key.group);
    const QString value = settings.value(key.name, QString::fromUtf8(key.defaultValue)).toString();
    settings.endGroup();
    return value;
}

bool IniSettings::write(const Key &key, const QString &value)
{
    bool ok;
    {
        QSettings settings(path(key.writeTo), QSettings::IniFormat);
        settings.beginGroup(key.group);
        settings.setValue(key.name, value);
        settings.endGroup();
        settings.sync();
        ok = settings.status() == QSettings::NoError;
    }
    if (!ok)
        qCWarning(lcSettings) << "cannot write" << key.name << "to" << path(key.writeTo);
    if (key.reconcile)
        preparePath();
    return ok;
}

KEY(kUdpPort, IniSettings::mainGroup, "UdpPort", "12345", Public, Public, true);
KEY(kAlias, IniSettings::mainGroup, "DBAlias", "VelmoraDB", Public, Public, true);
KEY(kBroadcast, IniSettings::mainGroup, "Broadcast", "FALSE", Public, Public, true);
KEY(kTheme, IniSettings::mainGroup, "Theme", "light", User, User, false);
KEY(kLanguage, IniSettings::mainGroup, "Language", "ru", User, User, false);
KEY(kBeep, IniSettings::mainGroup, "Beep", "FALSE", User, User, false);
KEY(kLogin, IniSettings::mainGroup, "Login", "", User, User, false);
KEY(kLoginFlag, IniSettings::mainGroup, "LoginFlag", "FALSE", User, User, false);
KEY(kLocalUpdate, IniSettings::networkGroup, "FlagLocalUpdate", "FALSE", Public, Public, true);
KEY(kRemoteUrl, IniSettings::networkGroup, "URL_SRV", "update.velmora.local", Public, Public, true);
KEY(kTransportUrl, IniSettings::networkGroup, "URL_TRANSPORT", "", Public, Public, true);
KEY(kLocalUrl, IniSettings::networkGroup, "URL", "", Public, Public, true);

QString IniSettings::getUdpPort() { return read(kUdpPort); }

void IniSettings::setUdpPort(QString port)
{
    // A port outside 0..65535 cannot be bound; refuse it instead of storing it.
    const int value = port.toInt(nullptr, 10);
    if (value > 65535 || value < 0) {
        emit signalERROR();
        return;
    }
    if (write(kUdpPort, QString::number(value)))
        emit setParamOk();
    else
        emit signalERROR();
}

QString IniSettings::getAliasStr() { return read(kAlias); }
void IniSettings::setAliasStr(QString str) { write(kAlias, str); }
bool IniSettings::getBroadcastFlag() { return notFalse(read(kBroadcast)); }
void IniSettings::setBroadcastFlag(bool flag) { write(kBroadcast, boolText(flag)); }
QString IniSettings::getTheme() { return read(kTheme); }
void IniSettings::setTheme(QString style) { write(kTheme, style); }
QString IniSettings::getLanguage() { return read(kLanguage); }
void IniSettings::setLanguage(QString lang) { write(kLanguage, lang); }
bool IniSettings::getBeep() { return notFalse(read(kBeep)); }
void IniSettings::setBeep(bool flag) { write(kBeep, boolText(flag)); }
QString IniSettings::getLastLogin() { return read(kLogin); }
void IniSettings::setLastLogin(QString login) { write(kLogin, login); }
bool IniSettings::getLastLoginFlag() { return notFalse(read(kLoginFlag)); }
void IniSettings::setLastLoginFlag(bool flag) { write(kLoginFlag, boolText(flag)); }
bool IniSettings::getFlagLocalUpdate() { return notFalse(read(kLocalUpdate)); }
void IniSettings::setFlagLocalUpdate(bool flag) { write(kLocalUpdate, boolText(flag)); }
QString IniSettings::getRemoteUrl() { return read(kRemoteUrl); }
void IniSettings::setRemoteUrl(QString url) { write(kRemoteUrl, url); }
QString IniSettings::getTransportUrl() { return read(kTransportUrl); }
void IniSettings::setTransportUrl(QString url) { write(kTransportUrl, url); }
QString IniSettings::getLocalUrl() { return read(kLocalUrl); }
void IniSettings::setLocalUrl(QString url) { write(kLocalUrl, url); }
