#pragma once
// The few INI keys the main window reads and writes ("velx.ini" next to the program).
// Kept behind these functions so the window does not care how the file is read.

#include <QString>

namespace velx {

// "velx.ini" in the folder that holds the running program.
QString programIniPath();

// Section "VELX", key "Jezyk": 0 when the file, the key or a whole number is missing, and
// for numbers outside 0..5.
int readLanguageSetting(const QString& iniPath);
void writeLanguageSetting(const QString& iniPath, int language);

// Section "VELX", key "InstallerField": the text the installer-password field starts with.
inline constexpr char kDefaultInstallerField[] = "94637310";
QString readInstallerFieldSetting(const QString& iniPath);

// Section "USB", key "Driver": the cable driver choice, empty when not set.
QString readDriverSetting(const QString& iniPath);

} // namespace velx
