#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Keeps a second program off a database file while this one uses it: two
// programs on one file would each put back what the other saved. The lock
// lies beside the real file, so a file reached through a link is the same file.
class DbFileLock
{
public:
    DbFileLock();
    ~DbFileLock();
    DbFileLock(const DbFileLock &) = delete;
    DbFileLock &operator=(const DbFileLock &) = delete;

    // True when this process holds the lock of the file at databasePath (taken
    // now or before). Otherwise message() says what was found and how to go on.
    bool take(const QString &databasePath);
    void release();
    bool held() const;
    QString message() const { return why; }

    // Where the lock of databasePath lies: beside the file the path leads to.
    static QString lockPathFor(const QString &databasePath);

private:
    QString refusal(const QString &databasePath);

    std::unique_ptr<QLockFile> lock;
    QString path;
    QString why;
};
