/*
 * Offers installers of versions other than the running one and starts the chosen one. A version
 * list comes from a downloaded buffer or from a text file on a network share and is kept in
 * versions. getVersionList then offers each entry that neither names the running version nor holds
 * a path. setVersion records the choice; createFile saves the downloaded bytes into the update
 * folder under that name. stratUpdate or stratLocalUpdate then runs it with /SILENT and ends the
 * program.
 */
#include "app/sysupdate.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcUpdate, "corvane.update")

namespace {

const QString silentArgument = QStringLiteral("/SILENT");
const QString versionFile = QStringLiteral("version_viewer.txt");

// A function-local static, so an action set once holds for the rest of the program; while empty,
// startInstaller falls back to QCoreApplication::quit.
SysUpdate::QuitAction &quitAction()
{
    static SysUpdate::QuitAction action;
    return action;
}

bool isDigitAt(const QString &text, int i)
{
    return i >= 0 && i < text.size() && text.at(i).isDigit();
}

} // namespace

SysUpdate *SysUpdate::instance()
{
    static SysUpdate object;
    return &object;
}

SysUpdate::SysUpdate(QObject *parent)
    : QObject(parent)
{
}

void SysUpdate::setQuitAction(QuitAction action)
{
    quitAction() = std::move(action);
}

bool SysUpdate::namesVersion(const QString &entry, const QString &realVersion)
{
    if (realVersion.isEmpty())
        return true;
    const bool digitFirst = realVersion.front().isDigit();
    const bool digitLast = realVersion.back().isDigit();
    for (int at = entry.indexOf(realVersion); at >= 0; at = entry.indexOf(realVersion, at + 1)) {
        const int before = at - 1;
        const int after = at + realVersion.size();
        // "1.1.1.1" inside "1.1.1.10" or "21.1.1.1" is another version.
        const bool longerBefore = digitFirst
            && (isDigitAt(entry, before) || (entry.mid(before, 1) == QLatin1String(".") && isDigitAt(entry, before - 1)));
        const bool longerAfter = digitLast
            && (isDigitAt(entry, after) || (entry.mid(after, 1) == QLatin1String(".") && isDigitAt(entry, after + 1)));
        if (!longerBefore && !longerAfter)
            return true;
    }
    return false;
}

QString SysUpdate::updateDir() const
{
    return Platform::documentsDir() + QStringLiteral("/Velmora/Update");
}

// Empty when the folder could neither be made nor found.
QString SysUpdate::createDirUpdate()
{
    const QString dir = updateDir();
    QDir().mkpath(dir);
    return QFileInfo(dir).isDir() ? dir : QString();
}

void SysUpdate::updateVersionList(QByteArray ba)
{
    // The text stops at the first NUL byte, and runs of whitespace become single spaces before the
    // split.
    const int zero = ba.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? ba : ba.left(zero)).simplified();
    versions = text.split(QLatin1Char(' '));
}

void SysUpdate::getVersionList(QString realVersion)
{
    QVector<int> ids;
    QVector<QString> names;
    for (int i = 0; i < versions.size(); ++i) {
        const QString &entry = versions.at(i);
        // An entry that is no plain file name could only be fetched or saved outside its folder.
        if (namesVersion(entry, realVersion) || !Platform::isBareFileName(entry))
            continue;
        // Ids are 1-based positions in the whole list, so hidden entries leave gaps: with [a,
        // running, b] the ids are 1 and 3.
        ids << i + 1;
        names << entry;
    }
    emit getVersionListComplete(ids, names);
}

void SysUpdate::setVersion(QString ver)
{
    // A refused name is cleared, so createFile and stratUpdate then fail as if nothing had been
    // chosen.
    if (!ver.isEmpty() && !Platform::isBareFileName(ver)) {
        qCDebug(lcUpdate) << "installer name refused:" << ver;
        ver.clear();
    }
    installer = ver;
}

std::unique_ptr<QSaveFile> SysUpdate::openInstallerFile() const
{
    if (installer.isEmpty())
        return nullptr;
    // QSaveFile writes to a temporary file; the installer's name appears only on commit.
    auto file = std::make_unique<QSaveFile>(updateDir() + QLatin1Char('/') + installer);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return file;
}

bool SysUpdate::finishInstallerFile(QSaveFile &file)
{
    // An empty download is no installer.
    if (file.pos() == 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SysUpdate::createFile(QByteArray ba)
{
    const std::unique_ptr<QSaveFile> file = openInstallerFile();
    // On a short write the uncommitted file is discarded when the pointer is destroyed.
    if (!file || file->write(ba) != ba.size())
        return false;
    return finishInstallerFile(*file);
}

void SysUpdate::stratUpdate()
{
    if (installer.isEmpty()) {
        // An empty name tells the page that no installer was chosen.
        emit updateStartFailed(QString());
        return;
    }
    startInstaller(updateDir() + QLatin1Char('/') + installer);
}

void SysUpdate::getLocalVersionList(QString path, QString realVersion)
{
    // A list file that does not open leaves the previous list in place.
    QFile file(QStringLiteral("//") + path + QLatin1Char('/') + versionFile);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        versions.clear();
        QTextStream in(&file);
        while (!in.atEnd())
            versions << in.readLine();
    }
    getVersionList(realVersion);
}

void SysUpdate::stratLocalUpdate(QString path, QString ver)
{
    if (!Platform::isBareFileName(ver)) {
        emit updateStartFailed(ver);
        return;
    }
    startInstaller(QStringLiteral("//") + path + QLatin1Char('/') + ver);
}

void SysUpdate::startInstaller(const QString &program)
{
    // Only a started installer ends the program, through the set action or QCoreApplication::quit.
    if (!Platform::startDetached(program, {silentArgument})) {
        qCDebug(lcUpdate) << "installer not started:" << program;
        emit updateStartFailed(program);
        return;
    }
    if (quitAction())
        quitAction()();
    else
        QCoreApplication::quit();
}
