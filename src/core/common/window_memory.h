#pragma once
// What the main window remembers between runs, in velx.ini:
//   [Window]        X, Y, Width, Height, Maximized=0|1, Folder=last folder of the file dialogs
//   [Recent files]  File1 .. File5, the newest first

#include "common/ini_file.h"

#include <QRect>
#include <QStringList>

#include <optional>

namespace velx {

inline constexpr int kRecentFileCount = 5;

struct WindowMemory {
    std::optional<QRect> geometry; // the normal (not maximized) frame, when one was kept
    bool maximized = false;
    QString folder;
    QStringList recentFiles;       // at most kRecentFileCount, newest first
};

WindowMemory readWindowMemory(const IniFile& ini);
void writeWindowMemory(IniFile& ini, const WindowMemory& memory);
// The same over the file at `iniPath`: its other lines stay as they are. The failure when the
// file could not be read or written (an unreadable file is not written over).
WindowMemory loadWindowMemory(const QString& iniPath);
Failure saveWindowMemory(const QString& iniPath, const WindowMemory& memory);

// `path` becomes the newest entry; an older entry of the same file goes, and the list keeps
// at most kRecentFileCount.
QStringList withRecentFile(QStringList files, const QString& path);

} // namespace velx
