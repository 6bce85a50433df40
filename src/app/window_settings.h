#pragma once
// The few INI keys the main window reads and writes itself (velx.ini, see ini_file.h).

#include <QString>

namespace velx {

// Start-up: section "VELX", key "Jezyk" read (0 when missing, not a number or outside 0..5)
// and written back at once, so that the file always holds the key.
int startUpLanguageSetting(const QString& iniPath);
// After a switch of the interface language.
void writeLanguageSetting(const QString& iniPath, int language);

// Section "VELX", key "InstallerField": the text the installer-password field starts with.
inline constexpr char kDefaultInstallerField[] = "94637310";
QString readInstallerFieldSetting(const QString& iniPath);

// Section "USB", key "Driver": the cable driver choice, empty when not set.
QString readDriverSetting(const QString& iniPath);

} // namespace velx
