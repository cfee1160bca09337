#include "safewrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A fresh name in the target's folder. It starts with a dot so that file managers hide it while
// it exists. A long target name would make "<name>.XXXXXX" too long for the file system, which
// would refuse a name the user may rightly choose; then a short name stands in.
QByteArray temporaryName(const QByteArray &folder, const QByteArray &name)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(8, '\0');
    for (char &c : suffix)
        c = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];

    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = 255;
    QByteArray base = '.' + name + '.';
    if (base.size() + suffix.size() > nameMax)
        base = QByteArrayLiteral(".velvane-");
    return folder + '/' + base + suffix;
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closing can report a deferred write error (network file systems); it must be checked.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

int writeAll(int fd, const char *data, qint64 left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    return 0;
}

int writeAll(int fd, const QByteArray &bytes)
{
    return writeAll(fd, bytes.constData(), bytes.size());
}

// The rename is durable once the folder itself is flushed; a folder that cannot be opened or
// flushed does not undo a save that has already replaced the file.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QByteArray folderOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".")
        : slash == 0 ? QByteArrayLiteral("/")
                     : target.left(slash);
}

// The new file beside the target, open for writing, with the permissions of the file it will
// replace; its descriptor, or minus the reason.
int createTemporary(const QByteArray &target, const QByteArray &folder, QByteArray &temporary)
{
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    if (name.isEmpty())
        return -EISDIR;

    // A file that is replaced keeps its permissions; a new one gets the usual 0666 less umask.
    struct stat existing
    {
    };
    const bool replacing = ::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);

    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder, name);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return -errno;
    }
    if (fd < 0)
        return -EEXIST;
    // Only the read, write and execute bits carry over: a set-user-ID or set-group-ID bit on the
    // old file belonged to its owner and must not pass to a file that this process now owns.
    // File systems without Unix permissions refuse the change; the save does not depend on it.
    if (replacing)
        ::fchmod(fd, existing.st_mode & 0777);
    return fd;
}

int writeThroughTemporary(const QByteArray &target, const QByteArray &bytes)
{
    const QByteArray folder = folderOf(target);
    QByteArray temporary;
    const int fd = createTemporary(target, folder, temporary);
    if (fd < 0)
        return -fd;

    Descriptor file(fd);
    int error = writeAll(file.get(), bytes);
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    if (!error && file.close() != 0)
        error = errno;
    if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(folder);
    return 0;
}

} // namespace

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *errorText)
{
    if (path.isEmpty()) {
        if (errorText)
            *errorText = reason(ENOENT);
        return false;
    }
    const int error = writeThroughTemporary(QFile::encodeName(path), bytes);
    if (error == 0)
        return true;
    if (errorText)
        *errorText = reason(error);
    return false;
}

SafeFile::SafeFile(const QString &path)
    : m_target(QFile::encodeName(path))
    , m_folder(folderOf(m_target))
{
}

SafeFile::~SafeFile()
{
    discard();
}

bool SafeFile::open(OpenMode mode)
{
    if (isOpen() || mode != WriteOnly)
        return false;
    const int fd = m_target.isEmpty() ? -ENOENT : createTemporary(m_target, m_folder, m_temporary);
    if (fd < 0) {
        setErrorString(reason(-fd));
        return false;
    }
    m_fd = fd;
    m_error = 0;
    return QIODevice::open(mode);
}

void SafeFile::close()
{
    discard();
}

bool SafeFile::commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    int error = m_error;
    if (!error && ::fsync(m_fd) != 0)
        error = errno;
    if (::close(m_fd) != 0 && !error)
        error = errno;
    m_fd = -1;
    if (!error && ::rename(m_temporary.constData(), m_target.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(m_temporary.constData());
        QIODevice::close();
        return fail(error);
    }
    m_temporary.clear();
    QIODevice::close();
    syncFolder(m_folder);
    return true;
}

qint64 SafeFile::readData(char *, qint64)
{
    return -1;
}

qint64 SafeFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_error)
        return -1;
    if (const int error = writeAll(m_fd, data, size)) {
        m_error = error;
        setErrorString(reason(error));
        return -1;
    }
    return size;
}

void SafeFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

bool SafeFile::fail(int error)
{
    setErrorString(reason(error));
    return false;
}
