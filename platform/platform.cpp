/*
 * Carries out the operating-system actions: folder lookup, file-name checks, closing deleted
 * files, starting programs, opening files and the on-line check. Starting, opening and the on-line
 * check each go first through a replaceable function held in a function-local static. When that
 * function is empty, the real Qt call runs. A test installs a function with the set functions and
 * restores the real action by passing an empty one.
 */
#include "platform/platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Built on first use and empty until a setter fills it; an empty std::function tests false.
Platform::ProgramStarter &starter()
{
    static Platform::ProgramStarter s;
    return s;
}

Platform::FileOpener &opener()
{
    static Platform::FileOpener o;
    return o;
}

Platform::OnlineCheck &onlineCheck()
{
    static Platform::OnlineCheck c;
    return c;
}

Platform::InterfaceReader &interfaceReader()
{
    static Platform::InterfaceReader r;
    return r;
}

// Collects only each interface's flags, the part that isOnlineWith judges.
QList<QNetworkInterface::InterfaceFlags> machineInterfaces()
{
    QList<QNetworkInterface::InterfaceFlags> flags;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces)
        flags.append(iface.flags());
    return flags;
}

} // namespace

namespace Platform {

QString publicDocumentsDir()
{
    // A set, non-empty variable wins over the built-in folder; cleanPath drops doubled and
    // trailing separators.
    const QString fromEnv = qEnvironmentVariable(publicDocumentsEnv);
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Users/Public/Documents");
#else
    return QStringLiteral("/var/lib/corvane/Public/Documents");
#endif
}

QString documentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString downloadDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

bool isBareFileName(const QString &name)
{
    bool onlyDots = true;
    for (const QChar c : name) {
        // Control characters, DEL, separators, the drive colon and the characters that Windows
        // refuses each make the name unusable.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:<>\"|?*").contains(c))
            return false;
        // Windows drops trailing dots and blanks: ". ." would name the folder itself.
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            onlyDots = false;
    }
    // An empty name, and names made only of dots and blanks such as "." or "..", give false.
    return !onlyDots;
}

int maxFileNameBytes(const QString &folder)
{
#ifdef Q_OS_UNIX
    // Asks the file system that holds folder; a result that is not positive falls back to 255, and
    // the cap is 4096.
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (max > 0)
        return int(qMin(max, 4096L));
#else
    Q_UNUSED(folder)
#endif
    // NTFS and the common file systems: 255 (UTF-16 units there, never fewer than UTF-8 bytes).
    return 255;
}

int closeDeletedFilesBelow(const QString &folder)
{
    int closed = 0;
#ifdef Q_OS_LINUX
    const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
    // canonicalPath is empty for a missing folder, which would leave just "/" and match every
    // deleted file.
    if (prefix.size() < 2)
        return 0;
    // /proc/self/fd names each open descriptor; a deleted file's link ends in " (deleted)".
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files);
    for (const QString &name : fds) {
        bool number = false;
        const int fd = name.toInt(&number);
        // Non-numeric entries and descriptors 0 to 2 (standard input, output and error) are
        // skipped.
        if (!number || fd <= 2)
            continue;
        const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + name);
        // Only closes that succeed are counted.
        if (target.startsWith(prefix) && target.endsWith(QLatin1String(" (deleted)")) && ::close(fd) == 0)
            ++closed;
    }
#else
    Q_UNUSED(folder)
#endif
    return closed;
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    // An installed replacement fully takes over, and its result is returned as it is.
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

bool openFile(const QString &localPath)
{
    if (opener())
        return opener()(localPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
}

bool isOnline()
{
    if (onlineCheck())
        return onlineCheck()();
    // Without a replaced check, the flags come from the replacement reader or the machine, so the
    // same rule runs either way.
    return isOnlineWith(interfaceReader() ? interfaceReader()() : machineInterfaces());
}

bool isOnlineWith(const QList<QNetworkInterface::InterfaceFlags> &interfaces)
{
    // Loopback is up on every machine, network or not.
    for (const QNetworkInterface::InterfaceFlags flags : interfaces) {
        // Example: Up and Running on a network card gives true; Up, Running and LoopBack alone
        // gives false, as does Up without Running.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

// Moving in an empty function restores the real action.
void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }
void setFileOpener(FileOpener o) { opener() = std::move(o); }
void setOnlineCheck(OnlineCheck c) { onlineCheck() = std::move(c); }
void setInterfaceReader(InterfaceReader r) { interfaceReader() = std::move(r); }

} // namespace Platform
