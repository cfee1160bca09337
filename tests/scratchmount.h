#pragma once

// Test helper: a small file system of the test's own, so that a save can meet a disk that is
// really full or really read-only. While the object lives, a tmpfs of the given size is mounted
// on a fresh temporary folder; the destructor unmounts it whatever the test's outcome. Mounting
// needs root (CI runs the tests as root); elsewhere isMounted() is false and skipReason() says
// why, for QSKIP. The mount is made in a mount namespace private to the test process where the
// system allows it, so that not even a crashed test leaves it behind.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class ScratchMount
{
public:
    explicit ScratchMount(qint64 sizeBytes)
    {
        if (::geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        if (!m_dir.isValid()) {
            m_skipReason = QStringLiteral("no temporary folder for the mount point");
            return;
        }
        privateNamespace();
        const QByteArray options = "size=" + QByteArray::number(sizeBytes);
        if (::mount("tmpfs", mountPoint().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            != 0) {
            m_skipReason = QStringLiteral("could not mount a tmpfs: ") + reason();
            return;
        }
        m_mounted = true;
    }

    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(mountPoint().constData(), MNT_DETACH);
    }

    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // What an ordinary write may still use, in bytes.
    qint64 freeBytes() const
    {
        struct statvfs fs
        {
        };
        if (::statvfs(mountPoint().constData(), &fs) != 0)
            return -1;
        return qint64(fs.f_bavail) * qint64(fs.f_frsize);
    }

    qint64 blockSize() const
    {
        struct statvfs fs
        {
        };
        return ::statvfs(mountPoint().constData(), &fs) == 0 ? qint64(fs.f_frsize) : -1;
    }

    // Writes the file `name` so that exactly `leaveFree` bytes stay free (0: until the file
    // system refuses more). False when that much is not free to begin with.
    bool fill(const QString &name, qint64 leaveFree)
    {
        const qint64 toWrite = freeBytes() - leaveFree;
        if (toWrite < 0)
            return false;
        const int fd = ::open(QFile::encodeName(filePath(name)).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'f');
        qint64 left = toWrite;
        bool ok = true;
        while (left > 0) {
            const ssize_t n =
                ::write(fd, chunk.constData(), size_t(qMin<qint64>(left, chunk.size())));
            if (n <= 0) {
                ok = false;
                break;
            }
            left -= n;
        }
        ::close(fd);
        return ok && freeBytes() == leaveFree;
    }

    // Remounts the file system read-only: from then on nobody, root included, can write there.
    bool makeReadOnly()
    {
        return m_mounted
            && ::mount("tmpfs", mountPoint().constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
            == 0;
    }

private:
    QByteArray mountPoint() const { return QFile::encodeName(m_dir.path()); }
    static QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

    // Once per process: mounts made afterwards are seen by this process and its children only,
    // and go away with it.
    static void privateNamespace()
    {
        static const bool done = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        Q_UNUSED(done);
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_skipReason;
};
