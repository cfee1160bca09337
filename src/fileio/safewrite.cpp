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

int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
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

int writeThroughTemporary(const QByteArray &target, const QByteArray &bytes)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArrayLiteral(".")
        : slash == 0                    ? QByteArrayLiteral("/")
                                        : target.left(slash);
    const QByteArray name = target.mid(slash + 1);
    if (name.isEmpty())
        return EISDIR;

    // A file that is replaced keeps its permissions; a new one gets the usual 0666 less umask.
    struct stat existing
    {
    };
    const bool replacing = ::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode);

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(folder, name);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;

    Descriptor file(fd);
    int error = 0;
    // Only the read, write and execute bits carry over: a set-user-ID or set-group-ID bit on the
    // old file belonged to its owner and must not pass to a file that this process now owns.
    // File systems without Unix permissions refuse the change; the save does not depend on it.
    if (replacing)
        ::fchmod(file.get(), existing.st_mode & 0777);
    error = writeAll(file.get(), bytes);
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
