#pragma once

#include <QString>

#include <sys/resource.h>

// Failing disks for tests, made without touching a real device.
namespace QuillaneTest {

// Makes every write past `bytes` into a file fail, as a full disk does: the
// process's own file-size limit turns such writes into EFBIG ("File too
// large"). The limit and the signal the kernel sends with it are put back
// when the object goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

// Makes a folder read-only while the object lives, so that nothing can be
// created, renamed or removed in it ("Permission denied"). A test run as
// root would write there anyway: the calling thread then also gives up the
// right to override file permissions until the object goes.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool isActive() const { return m_active; }

private:
    QString m_path;
    bool m_active = false;
    bool m_droppedOverride = false;
};

} // namespace QuillaneTest
