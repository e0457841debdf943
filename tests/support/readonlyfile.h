#pragma once

#include <QFileDevice>
#include <QString>

// Makes a file read-only for this process while it lives, even for root: the
// process gives up its right to override file permissions meanwhile. ok() is
// false when that cannot be done here (the test then says so with QSKIP).
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    bool ok() const { return m_ok; }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_droppedOverride = false;
    bool m_ok = false;
};
