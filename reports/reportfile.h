#pragma once

#include <QString>

// Where a report goes, and how it gets there whole.
namespace ReportFile {

// The file the user chose in the save dialog ("file:" URL or plain path) with
// the report's extension (".pdf", ".xlsx") added unless it already ends so.
// Empty when the text names no file.
QString targetPath(const QString &url, const QString &extension);

// The file a save to path writes: a symbolic link is followed to the file it
// names, as QSaveFile does, so that the link stays and its file is renewed.
QString writtenPath(const QString &path);

// A fresh name beside path for the file while it is being written: "." and the
// file's name (shortened, its extension kept, where the folder's longest name
// would be passed), a random number and ".part".
QString partialPath(const QString &path);

// Moves a completely written file onto the target, replacing an older one.
bool replace(const QString &from, const QString &to, QString *error = nullptr);

// A file or folder a save is working in, locked while this lives. A program
// ended in the middle of a save leaves its lock behind with the file: the
// next save finds it unlocked and clears it away (clearLeftovers).
class WorkLock
{
public:
    // create: makes the file, which must not be there yet.
    explicit WorkLock(const QString &path, bool create = false);
    ~WorkLock();
    WorkLock(const WorkLock &) = delete;
    WorkLock &operator=(const WorkLock &) = delete;

    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

// The working folders of workbooks are made in the system's temporary folder
// under this name and six more characters.
extern const char workFolderPrefix[];

// Removes what saves ended in the middle left: partial workbooks in folder,
// and working folders in the system's temporary folder, that no save holds
// and that were last changed a minute ago or longer.
void clearLeftovers(const QString &folder);

} // namespace ReportFile
