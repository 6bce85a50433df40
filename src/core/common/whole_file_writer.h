#pragma once
// The one way the program replaces a file: settings and texts files, listings, JSON, PDF,
// PNG, velx.ini, backups and the simulated unit's memory file all go through here.
//
// The bytes go to a new file beside the target, which is written to its end, synced to the
// disk and closed, each step checked (a full disk, a quota or an I/O error shows at any of
// them, not only at the first write); only then does it take the target's name. On any
// failure the temporary file is removed and the target stays exactly as it was.
//
// A target that exists and is not a regular file (a folder, a device, a FIFO, a socket) is
// refused and left alone; a symbolic link is followed, and the file it leads to is
// replaced. An existing file keeps its permissions.
//
// Usage:
//   if (const auto failure = writeWholeFile(path, bytes))
//       show(failure->path, failure->reason);

#include <QByteArray>
#include <QString>

#include <optional>

namespace velx {

struct WriteFailure {
    QString path;   // the file that was not written, as given
    QString reason; // why: the system's words, or what the target is
    // "path\nreason", the file's name made safe to show.
    QString text() const;
};

// Writes `data` as the whole new content of `path`; nothing when it is all on the disk.
std::optional<WriteFailure> writeWholeFile(const QString& path, const QByteArray& data);

// The same with the failure as text ("path\nreason"); false when it failed.
bool writeWholeFile(const QString& path, const QByteArray& data, QString* error);

} // namespace velx
