#pragma once
// A real, small file system that the test fills to the last byte: a tmpfs mounted on a
// temporary folder (this needs root, or the right to mount). Without it `mounted()` is false
// and `why()` says why, for the test to print when it skips.
//
// Usage:
//   FullFileSystem disk;
//   if (!disk.mounted()) GTEST_SKIP() << disk.why();
//   write the files that must survive into disk.path(...), then disk.fill();

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace velx::testing {

class FullFileSystem {
public:
    explicit FullFileSystem(int kilobytes = 256)
    {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            why_ = QStringLiteral("a tmpfs cannot be mounted here (%1); the full-disk test needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path(const QString& name = {}) const { return name.isEmpty() ? folder_.path() : folder_.filePath(name); }

    // Takes every free byte: a file grows until the system says the disk is full. True when
    // it did say so.
    bool fill()
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'f');
        bool full = false;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.constData(), static_cast<size_t>(chunk.size()));
            if (n < 0) {
                full = errno == ENOSPC;
                break;
            }
            if (n < chunk.size()) { // the last bytes that fitted: one byte at a time
                for (;;) {
                    if (::write(fd, "f", 1) != 1) {
                        full = errno == ENOSPC;
                        break;
                    }
                }
                break;
            }
        }
        ::close(fd);
        return full;
    }
    // Gives the space back.
    void empty() { QFile::remove(path(QStringLiteral(".filler"))); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace velx::testing
