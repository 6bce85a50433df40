#include "common/window_memory.h"

#include <QDir>
#include <QFileInfo>

namespace velx {

namespace {

const QString kWindow = QStringLiteral("Window");
const QString kRecent = QStringLiteral("Recent files");

QString recentKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

// Two spellings of one file are one entry.
QString comparable(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

WindowMemory readWindowMemory(const IniFile& ini)
{
    WindowMemory memory;
    bool ok[4] = {};
    const int x = ini.value(kWindow, QStringLiteral("X")).toInt(&ok[0]);
    const int y = ini.value(kWindow, QStringLiteral("Y")).toInt(&ok[1]);
    const int width = ini.value(kWindow, QStringLiteral("Width")).toInt(&ok[2]);
    const int height = ini.value(kWindow, QStringLiteral("Height")).toInt(&ok[3]);
    if (ok[0] && ok[1] && ok[2] && ok[3] && width > 0 && height > 0)
        memory.geometry = QRect(x, y, width, height);
    memory.maximized = ini.value(kWindow, QStringLiteral("Maximized")) == QLatin1String("1");
    memory.folder = ini.value(kWindow, QStringLiteral("Folder"));
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = ini.value(kRecent, recentKey(i));
        if (!file.isEmpty())
            memory.recentFiles << file;
    }
    return memory;
}

void writeWindowMemory(IniFile& ini, const WindowMemory& memory)
{
    if (memory.geometry) {
        ini.setValue(kWindow, QStringLiteral("X"), QString::number(memory.geometry->x()));
        ini.setValue(kWindow, QStringLiteral("Y"), QString::number(memory.geometry->y()));
        ini.setValue(kWindow, QStringLiteral("Width"), QString::number(memory.geometry->width()));
        ini.setValue(kWindow, QStringLiteral("Height"), QString::number(memory.geometry->height()));
    }
    ini.setValue(kWindow, QStringLiteral("Maximized"), memory.maximized ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(kWindow, QStringLiteral("Folder"), memory.folder);
    for (int i = 0; i < kRecentFileCount; ++i)
        ini.setValue(kRecent, recentKey(i), memory.recentFiles.value(i));
}

WindowMemory loadWindowMemory(const QString& iniPath)
{
    return readWindowMemory(IniFile::load(iniPath));
}

Failure saveWindowMemory(const QString& iniPath, const WindowMemory& memory)
{
    IniFile ini = IniFile::load(iniPath);
    if (ini.failure())
        return ini.failure(); // an unreadable file is not written over
    writeWindowMemory(ini, memory);
    return ini.save();
}

QStringList withRecentFile(QStringList files, const QString& path)
{
    const QString key = comparable(path);
    files.removeIf([&key](const QString& file) { return comparable(file) == key; });
    files.prepend(path);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    return files;
}

} // namespace velx
