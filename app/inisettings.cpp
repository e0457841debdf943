/*
 * Reads and writes the program's INI settings, which live in two copies of one file: one under the
 * public documents folder and one under the user's documents. Construction runs preparePath. It
 * seeds the public file with defaults when neither copy exists, then copies the
 * IniKeys::machineSet keys between the two. Getters go through read, where each key's rules pick
 * the file and the default. Setters go through write, which syncs, checks that the file really
 * holds the values, undoes an unwritten change and records a message for getWriteError.
 */
#include "app/inisettings.h"

#include "app/inisettingskeys.h"

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryFile>
#include <QVector>

#include <algorithm>
#include <functional>

Q_LOGGING_CATEGORY(lcSettings, "corvane.settings")

namespace {

// Reads the file now, so that one that does not parse is told apart from a
// write that fails: QSettings keeps only the first error it meets.
bool parses(QSettings &settings, const QString &path)
{
    // QSettings parses the file, and sets FormatError, only on a full read like this one. The
    // returned key list itself is not needed.
    settings.allKeys();
    if (settings.status() != QSettings::FormatError)
        return true;
    qCWarning(lcSettings) << "cannot read" << path << "(not a settings file)";
    return false;
}

// Syncs what was written; a file that did not parse is read back instead.
bool syncWritten(QSettings &settings, bool parsed, const QString &path,
                 const std::function<bool(QSettings &stored)> &holds)
{
    settings.sync();
    bool ok = settings.status() == QSettings::NoError;
    // After a failed parse, status() still reports that first FormatError even when sync worked.
    // So success is judged by reading the file afresh and asking holds whether the written values
    // are there.
    if (!parsed) {
        QSettings stored(path, QSettings::IniFormat);
        ok = holds(stored);
    }
    if (!ok)
        qCWarning(lcSettings) << "cannot write" << path;
    return ok;
}

// The thirteen keys of the set as a file holds them, defaults for the missing.
QStringList machineValues(QSettings &settings)
{
    QStringList values;
    settings.beginGroup(IniSettings::mainGroup);
    // A key missing from the file yields its own default. The list therefore has one entry per
    // machineSet key, in machineSet order.
    for (const IniSettings::Key *key : IniKeys::machineSet)
        values << settings.value(key->name, QString::fromUtf8(key->defaultValue)).toString();
    settings.endGroup();
    return values;
}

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

    // Only the user copy exists, so it becomes the public one and the user file is left as it is.
    if (userExists && !publicExists) {
        copySettings(userIniPath, publicIniPath);
        return;
    }
    // If neither file exists, the public file is seeded with defaults. From there on a public file
    // exists, and its machineSet keys are copied over the user file.
    if (!userExists && !publicExists)
        writeDefaults(publicIniPath);
    copySettings(publicIniPath, userIniPath);
}

void IniSettings::writeDefaults(const QString &target)
{
    QSettings settings(target, QSettings::IniFormat);
    const bool parsed = parses(settings, target);
    QStringList values;
    settings.beginGroup(mainGroup);
    for (const Key *key : IniKeys::machineSet) {
        values << QString::fromUtf8(key->defaultValue);
        settings.setValue(key->name, values.last());
    }
    settings.endGroup();
    syncWritten(settings, parsed, target, [&](QSettings &stored) { return machineValues(stored) == values; });
}

void IniSettings::copySettings(const QString &source, const QString &target)
{
    QSettings from(source, QSettings::IniFormat);
    QSettings to(target, QSettings::IniFormat);
    parses(from, source);
    const bool parsed = parses(to, target);
    // Values are matched to names by position: machineSet[i] names values[i], and missing source
    // keys arrive as defaults.
    const QStringList values = machineValues(from);
    to.beginGroup(mainGroup);
    for (int i = 0; i < values.size(); ++i) {
        const QString name = IniKeys::machineSet[i]->name;
        // A file that already agrees is not rewritten: a rewrite costs disk syncs at every start.
        if (!to.contains(name) || to.value(name).toString() != values.at(i))
            to.setValue(name, values.at(i));
    }
    to.endGroup();
    from.sync();
    syncWritten(to, parsed, target, [&](QSettings &stored) { return machineValues(stored) == values; });
}

QString IniSettings::read(const Key &key) const
{
    const QString file = path(key.readFrom);
    QSettings settings(file, QSettings::IniFormat);
    parses(settings, file);
    settings.beginGroup(key.group);
    const QString value = settings.value(key.name, QString::fromUtf8(key.defaultValue)).toString();
    settings.endGroup();
    return value;
}

bool IniSettings::write(const Key &key, const QString &value)
{
    return write({{&key, value}});
}

bool IniSettings::write(std::initializer_list<std::pair<const Key *, QString>> values)
{
    // Precondition: values is not empty. The first pair's key alone decides the file and the
    // group, so all pairs passed together must share them.
    const Key &first = *values.begin()->first;
    const QString file = path(first.writeTo);
    bool ok;
    {
        QSettings settings(file, QSettings::IniFormat);
        const bool parsed = parses(settings, file);
        settings.beginGroup(first.group);
        QVector<QVariant> before;
        for (const auto &value : values) {
            // A key that was absent before is marked with an invalid QVariant. The rollback below
            // then removes it instead of writing an empty value back.
            before << (settings.contains(value.first->name) ? settings.value(value.first->name) : QVariant());
            settings.setValue(value.first->name, value.second);
        }
        settings.endGroup();
        // Success means every name is present with exactly the value given, compared as text.
        ok = syncWritten(settings, parsed, file, [&](QSettings &stored) {
            stored.beginGroup(first.group);
            return std::all_of(values.begin(), values.end(), [&](const std::pair<const Key *, QString> &v) {
                return stored.contains(v.first->name) && stored.value(v.first->name).toString() == v.second;
            });
        });
        if (!ok) {
            // QSettings keeps a change it could not write and hands it to every later
            // reader in this process (and writes it at exit): take it back, so that
            // what is read is what the file holds.
            settings.beginGroup(first.group);
            int i = 0;
            for (const auto &value : values) {
                if (before.at(i).isValid())
                    settings.setValue(value.first->name, before.at(i));
                else
                    settings.remove(value.first->name);
                ++i;
            }
            settings.endGroup();
            settings.sync();
        }
    }
    // The message is cleared on success, so getWriteError reports only the latest write.
    writeError = ok ? QString() : describeWriteFailure(file);
    // A key marked reconcile reruns preparePath after the write, which brings the machineSet keys
    // of both files back in line.
    if (first.reconcile)
        preparePath();
    return ok;
}

QString IniSettings::describeWriteFailure(const QString &file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    QString why;
    // Causes are tried in order: a folder that is missing, then an existing file that will not
    // open for read and write, then a folder where no new file can be made. If all of these pass,
    // the disk write itself is blamed.
    if (!QFileInfo(folder).isDir())
        why = tr("папку %1 нельзя создать").arg(QDir::toNativeSeparators(folder));
    else if (info.exists() && !QFile(file).open(QIODevice::ReadWrite))
        why = tr("нет прав на запись в файл");
    else if (!info.exists() && !QTemporaryFile(file).open())
        why = tr("нет прав на запись в папку %1").arg(QDir::toNativeSeparators(folder));
    else
        why = tr("ошибка записи на диск");
    return tr("Файл настроек %1 не записан: %2.").arg(QDir::toNativeSeparators(file), why);
}

// Turns a write's result into one of the two signals. setUdpPort reports through it, while the
// other setters here return the result.
void IniSettings::announceWrite(bool ok)
{
    // A write that did not reach the file is no success.
    if (ok)
        emit setParamOk();
    else
        emit signalERROR();
}

// The main-group keys below are read from and written to the user file with no reconcile. The
// network keys live in the public file and reconcile after each write.
KEY(kTheme, IniSettings::mainGroup, "Theme", "light", User, User, false);
KEY(kLanguage, IniSettings::mainGroup, "Language", "ru", User, User, false);
KEY(kBeep, IniSettings::mainGroup, "Beep", "FALSE", User, User, false);
KEY(kLogin, IniSettings::mainGroup, "Login", "", User, User, false);
KEY(kLoginFlag, IniSettings::mainGroup, "LoginFlag", "FALSE", User, User, false);
KEY(kLocalUpdate, IniSettings::networkGroup, "FlagLocalUpdate", "FALSE", Public, Public, true);
KEY(kRemoteUrl, IniSettings::networkGroup, "URL_SRV", "update.velmora.local", Public, Public, true);
KEY(kTransportUrl, IniSettings::networkGroup, "URL_TRANSPORT", "", Public, Public, true);
KEY(kLocalUrl, IniSettings::networkGroup, "URL", "", Public, Public, true);

QString IniSettings::getWriteError() { return writeError; }
QString IniSettings::getUdpPort() { return read(IniKeys::udpPort); }

void IniSettings::setUdpPort(QString port)
{
    // A port outside 0..65535 cannot be bound; refuse it instead of storing it.
    const int value = port.toInt(nullptr, 10);
    // toInt gives 0 for text that is not a number, so such text passes this check. "70000" is
    // refused, while "08080" is stored as "8080".
    if (value > 65535 || value < 0) {
        // With writeError cleared, a caller that answers signalERROR by calling getWriteError gets
        // an empty message for a port out of range.
        writeError.clear();
        emit signalERROR();
        return;
    }
    announceWrite(write(IniKeys::udpPort, QString::number(value)));
}

QString IniSettings::getAliasStr() { return read(IniKeys::alias); }
bool IniSettings::setAliasStr(QString str) { return write(IniKeys::alias, str); }
bool IniSettings::getBroadcastFlag() { return notFalse(read(IniKeys::broadcast)); }
bool IniSettings::setBroadcastFlag(bool flag) { return write(IniKeys::broadcast, boolText(flag)); }
QString IniSettings::getTheme() { return read(kTheme); }
bool IniSettings::setTheme(QString style) { return write(kTheme, style); }
QString IniSettings::getLanguage() { return read(kLanguage); }
bool IniSettings::setLanguage(QString lang) { return write(kLanguage, lang); }
bool IniSettings::getBeep() { return notFalse(read(kBeep)); }
bool IniSettings::setBeep(bool flag) { return write(kBeep, boolText(flag)); }
QString IniSettings::getLastLogin() { return read(kLogin); }
bool IniSettings::setLastLogin(QString login) { return write(kLogin, login); }
bool IniSettings::getLastLoginFlag() { return notFalse(read(kLoginFlag)); }
bool IniSettings::setLastLoginFlag(bool flag) { return write(kLoginFlag, boolText(flag)); }
bool IniSettings::getFlagLocalUpdate() { return notFalse(read(kLocalUpdate)); }
bool IniSettings::setFlagLocalUpdate(bool flag) { return write(kLocalUpdate, boolText(flag)); }
QString IniSettings::getRemoteUrl() { return read(kRemoteUrl); }
bool IniSettings::setRemoteUrl(QString url) { return write(kRemoteUrl, url); }
QString IniSettings::getTransportUrl() { return read(kTransportUrl); }
bool IniSettings::setTransportUrl(QString url) { return write(kTransportUrl, url); }
QString IniSettings::getLocalUrl() { return read(kLocalUrl); }
bool IniSettings::setLocalUrl(QString url) { return write(kLocalUrl, url); }

int IniSettings::getFirmwareCut(QString uid)
{
    QSettings settings(userIniPath, QSettings::IniFormat);
    settings.beginGroup(firmwareCutGroup);
    bool ok = false;
    // Entries are keyed by the upper-cased uid. A missing entry, or one that is not a number,
    // gives -1.
    const int percent = settings.value(uid.toUpper(), -1).toInt(&ok);
    return ok ? percent : -1;
}

void IniSettings::setFirmwareCut(QString uid, int percent)
{
    QSettings settings(userIniPath, QSettings::IniFormat);
    const bool parsed = parses(settings, userIniPath);
    settings.beginGroup(firmwareCutGroup);
    // A negative percent removes the entry. Anything above 100 is stored as 100, so 150 becomes
    // 100.
    if (percent < 0)
        settings.remove(uid.toUpper());
    else
        settings.setValue(uid.toUpper(), std::min(100, percent));
    settings.endGroup();
    // The result is only logged. After a failed parse, the reread checks just that the entry is
    // present or absent, not its value.
    syncWritten(settings, parsed, userIniPath, [&](QSettings &stored) {
        stored.beginGroup(firmwareCutGroup);
        return percent < 0 ? !stored.contains(uid.toUpper()) : stored.contains(uid.toUpper());
    });
}
