/*
 * Saves the file's permissions and sets them to read-only for all. When running as root, it also
 * drops CAP_DAC_OVERRIDE so the bits bind. ok() holds only if a read-write open then fails. The
 * destructor restores the capability, if it was dropped, and then the saved permissions.
 */
#include "tests/support/readonlyfile.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// CAP_DAC_OVERRIDE in the effective set of this thread's process.
bool setDacOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 uses two 32-bit words per set; CAP_DAC_OVERRIDE is below 32, so it lives in
    // data[0].
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    if (on)
        data[0].effective |= 1u << CAP_DAC_OVERRIDE;
    else
        data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString &path)
    : m_path(path), m_permissions(QFile::permissions(path))
{
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return;
    if (geteuid() == 0) {
        if (!setDacOverride(false))
            return;
        m_droppedOverride = true;
    }
    QFile probe(path);
    // The outcome is tested directly: a read-write open that still succeeds means the file is not
    // read-only for this process.
    m_ok = !probe.open(QIODevice::ReadWrite);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_droppedOverride)
        setDacOverride(true);
    QFile::setPermissions(m_path, m_permissions);
}
