/*
 * Provokes write errors with objects that set up the fault when constructed and undo it when
 * destroyed. The size limit holds for the whole process, while the dropped capabilities concern
 * only the calling thread. isActive tells whether the fault took hold.
 */
#include "support/writefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <csignal>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace QuillaneTest {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead. It
    // must be ignored before the limit drops.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limited = m_old;
    // Only the soft limit changes, since an unprivileged process could not raise a lowered hard
    // limit again.
    limited.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

namespace {

constexpr quint32 kOverrideCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Adds or removes the permission-override capabilities of the calling
// thread's effective set (they stay permitted, so they can come back).
bool setPermissionOverride(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Both capabilities have numbers below 32, so they sit in the first of the two data words.
    // capget filled in the rest, which goes back unchanged.
    if (on)
        data[0].effective |= data[0].permitted & kOverrideCapabilities;
    else
        data[0].effective &= ~kOverrideCapabilities;
    return syscall(SYS_capset, &header, data) == 0;
}

bool canCreateFileIn(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/probe-XXXXXX"));
    return probe.open();
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : m_path(path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    if (geteuid() == 0)
        m_droppedOverride = setPermissionOverride(false);
    // Tried out with a real file, because the mode bits alone do not prove that writing fails.
    m_active = !canCreateFileIn(path);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_droppedOverride)
        setPermissionOverride(true);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                      | QFileDevice::ExeGroup);
}

} // namespace QuillaneTest
