#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QStringList>
#include <functional>

// The one place that knows the operating system: folders, starting programs,
// opening finished files and the on-line check. Tests replace the actions.
namespace Platform {

// Environment variable that moves the machine-wide public documents folder.
inline constexpr const char *publicDocumentsEnv = "CORVANE_PUBLIC_DOCUMENTS";

// Machine-wide folder shared by every user (Windows: C:/Users/Public/Documents).
QString publicDocumentsDir();
// The user's Documents and Download locations.
QString documentsDir();
QString downloadDir();

// Longest file name, in bytes of UTF-8, that the file system of folder takes.
int maxFileNameBytes(const QString &folder);

// Closes the files this process holds open below folder although they were
// deleted (a library that drops them on a failure path keeps their space
// taken until the program ends). Returns how many were closed.
int closeDeletedFilesBelow(const QString &folder);

using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
using FileOpener = std::function<bool(const QString &localPath)>;
using OnlineCheck = std::function<bool()>;
using InterfaceReader = std::function<QList<QNetworkInterface::InterfaceFlags>()>;

// Whether name can only mean a file directly inside the folder it is joined
// to: no folder parts, no drive, no "." or "..", nothing a file system
// refuses (names that arrive from the network are held to this).
bool isBareFileName(const QString &name);

// Starts a program detached (a downloaded installer with its argument).
bool startDetached(const QString &program, const QStringList &arguments);
// Opens a finished file with the desktop's default handler.
bool openFile(const QString &localPath);
// Whether the machine may reach the network.
bool isOnline();
// The rule isOnline applies to the flags of the machine's interfaces: some
// interface other than loopback is up and running.
bool isOnlineWith(const QList<QNetworkInterface::InterfaceFlags> &interfaces);

// Replacements for tests; an empty function restores the real action.
void setProgramStarter(ProgramStarter starter);
void setFileOpener(FileOpener opener);
void setOnlineCheck(OnlineCheck check);
// Stands in for the machine's interfaces that isOnline reads, so that its own
// path runs in tests whatever network the test machine has.
void setInterfaceReader(InterfaceReader reader);

} // namespace Platform
