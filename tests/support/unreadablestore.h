#pragma once

#include <QString>

#include <memory>

class ReadOnlyFile;

// While it lives, the database file cannot be read, as after a write that
// failed on a file that cannot be written: a journal is left beside it that
// SQLite must roll back first and cannot open for that. Every statement on
// the file fails ("unable to open database file") while connections stay
// open. ok() is false when this process cannot make the journal read-only
// for itself (the test then says so with QSKIP). Works for the thread that
// made it: root keeps its rights on the others.
class UnreadableStore
{
public:
    explicit UnreadableStore(const QString &databasePath);
    ~UnreadableStore();
    UnreadableStore(const UnreadableStore &) = delete;
    UnreadableStore &operator=(const UnreadableStore &) = delete;

    bool ok() const { return m_ok; }

private:
    QString m_journal;
    std::unique_ptr<ReadOnlyFile> m_readOnly;
    bool m_ok = false;
};
