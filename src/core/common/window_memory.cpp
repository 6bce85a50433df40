/*
 * Maps WindowMemory to and from the [Window] and [Recent files] sections of velx.ini. The load and
 * save functions wrap the read and write functions around IniFile. Saving loads the file first, so
 * only these keys change and the file's other lines are written back. withRecentFile keeps the
 * newest-first list, treating two spellings of one path as a single entry.
 */
#include "common/window_memory.h"

#include <QDir>
#include <QFileInfo>

namespace velx {

namespace {

// Section names of velx.ini: part of the file's format, the same in every interface language
// (a language switch must find the same sections; velx.ini files already hold these).
const QString kWindowSection = QStringLiteral("Window");
const QString kRecentFilesSection = QStringLiteral("Recent files");

QString recentKey(int index)
{
    // Keys are counted from 1: index 0 gives "File1" and index 4 gives "File5".
    return QStringLiteral("File%1").arg(index + 1);
}

// Two spellings of one file are one entry.
QString comparable(const QString& path)
{
    // Resolved against the working folder and cleaned, so "./a/../b.vlx" and "b.vlx" compare
    // equal.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

WindowMemory readWindowMemory(const IniFile& ini)
{
    WindowMemory memory;
    bool ok[4] = {};
    const int x = ini.value(kWindowSection, QStringLiteral("X")).toInt(&ok[0]);
    const int y = ini.value(kWindowSection, QStringLiteral("Y")).toInt(&ok[1]);
    const int width = ini.value(kWindowSection, QStringLiteral("Width")).toInt(&ok[2]);
    const int height = ini.value(kWindowSection, QStringLiteral("Height")).toInt(&ok[3]);
    // The geometry is kept only when all four numbers parse and the size is positive; otherwise it
    // stays unset.
    if (ok[0] && ok[1] && ok[2] && ok[3] && width > 0 && height > 0)
        memory.geometry = QRect(x, y, width, height);
    // Only the exact text "1" counts as maximized; "true" gives false.
    memory.maximized = ini.value(kWindowSection, QStringLiteral("Maximized")) == QLatin1String("1");
    memory.folder = ini.value(kWindowSection, QStringLiteral("Folder"));
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = ini.value(kRecentFilesSection, recentKey(i));
        // Empty slots are skipped, so with File2 blank the entry in File3 becomes the second one
        // in the list.
        if (!file.isEmpty())
            memory.recentFiles << file;
    }
    return memory;
}

void writeWindowMemory(IniFile& ini, const WindowMemory& memory)
{
    // Without a geometry, the X..Height keys already in the file are left as they were.
    if (memory.geometry) {
        ini.setValue(kWindowSection, QStringLiteral("X"), QString::number(memory.geometry->x()));
        ini.setValue(kWindowSection, QStringLiteral("Y"), QString::number(memory.geometry->y()));
        ini.setValue(kWindowSection, QStringLiteral("Width"), QString::number(memory.geometry->width()));
        ini.setValue(kWindowSection, QStringLiteral("Height"), QString::number(memory.geometry->height()));
    }
    ini.setValue(kWindowSection, QStringLiteral("Maximized"), memory.maximized ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(kWindowSection, QStringLiteral("Folder"), memory.folder);
    // QStringList::value gives an empty string past the list's end, so slots beyond a shorter list
    // are written blank, and readWindowMemory skips them.
    for (int i = 0; i < kRecentFileCount; ++i)
        ini.setValue(kRecentFilesSection, recentKey(i), memory.recentFiles.value(i));
}

WindowMemory loadWindowMemory(const QString& iniPath)
{
    return readWindowMemory(IniFile::load(iniPath));
}

Failure saveWindowMemory(const QString& iniPath, const WindowMemory& memory)
{
    // The file is loaded first so that setValue changes only these keys.
    IniFile ini = IniFile::load(iniPath);
    if (ini.failure())
        return ini.failure(); // an unreadable file is not written over
    writeWindowMemory(ini, memory);
    return ini.save();
}

QStringList withRecentFile(QStringList files, const QString& path)
{
    const QString key = comparable(path);
    // Every earlier entry that matches after normalising is removed, and then the path goes in
    // front as given. Example: five entries plus a new path make six, and the oldest is dropped.
    files.removeIf([&key](const QString& file) { return comparable(file) == key; });
    files.prepend(path);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    return files;
}

} // namespace velx
