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
//   if (const Failure failed = writeWholeFile(path, bytes))
//       show(failureText(language, failed));

#include "common/failure.h"

#include <QByteArray>
#include <QString>

namespace velx {

// Writes `data` as the whole new content of `path`. None when it is all on the disk;
// otherwise NoFileName, FolderNotReplaced, SpecialNotReplaced or WriteFailed (with the
// system's reason), naming `path` as given.
Failure writeWholeFile(const QString& path, const QByteArray& data);

} // namespace velx
