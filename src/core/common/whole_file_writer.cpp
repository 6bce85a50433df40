#include "common/whole_file_writer.h"

#include "common/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace velx {

namespace {

Failure failure(const QString& path, const QString& reason)
{
    return failureOf(FailureKind::WriteFailed, path, reason);
}

// An existing target that is no regular file, reported under the name it was given as.
Failure refusedAs(const QString& path, const QString& target)
{
    Failure refused = outputRefusal(target);
    refused.file = path;
    return refused;
}

// The file a name leads to: a symbolic link is followed to the end, also when that end does
// not exist yet (the link's target is then created).
QString finalTarget(const QString& path)
{
    QString target = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return target;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            return target;
        target = next;
    }
    return target;
}

#if defined(Q_OS_UNIX)

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A new file beside `target` that no one else has: ".NAME.XXXXXX.part".
int createTemporary(const QString& target, mode_t mode, QByteArray* name)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.%2.part").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                     QLatin1Char('0')));
        *name = QFile::encodeName(candidate);
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

#endif

} // namespace

Failure writeWholeFile(const QString& path, const QByteArray& data)
{
    if (Failure refused = outputRefusal(path))
        return refused;
    const QString target = finalTarget(path);
#if defined(Q_OS_UNIX)
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return refusedAs(path, target);
    // A new file gets what the user's umask allows; a replaced one keeps its permissions.
    QByteArray temporary;
    const int fd = createTemporary(target, exists ? (existing.st_mode & 07777) : 0666, &temporary);
    if (fd < 0)
        return failure(path, systemReason(errno));
    const auto abandon = [&](int error) {
        ::unlink(temporary.constData());
        return failure(path, systemReason(error));
    };
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        // Not ours to change (another owner's file in our folder): the new file keeps the
        // mode it was created with.
    }
    if (!writeAll(fd, data.constData(), data.size()) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(error);
    }
    if (::close(fd) != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return abandon(errno);
    // The new name itself is made to last; a folder that cannot be synced is no failure.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
#else
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(data) != data.size()
        || !file.flush() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failure(path, why);
    }
    return {};
#endif
}

} // namespace velx
