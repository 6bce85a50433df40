#pragma once
// Backups of the unit's settings, taken before every write: settings files in the per-user
// data folder (~/.local/share/velx/backups unless velx.ini names another folder), named by
// the date, the time and the unit's serial number, e.g. "2026-12-13_031502_Sn12034507.vel".

#include "common/program_settings.h"
#include "transfer/image_transfer.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace velx {

// The folder the settings name, or the per-user data folder's "backups".
QString settingsBackupFolder(const ProgramSettings& settings);

// "2026-12-13_031502_Sn12034507.vel"; "..._Sn-none.vel" when the unit has no serial number
// the program can read.
QString settingsBackupFileName(const QDateTime& when, const device::SerialNumber& serial);

// Writes the unit's settings (blocks 0..127; blocks 128..255 zero) as a settings file of the
// unit's version into `folder`, made when missing. A name already taken gets "-2", "-3", ...
BackupOutcome saveSettingsBackup(const QString& folder, std::span<const std::uint8_t, kTransferredBytes> unitSettings,
                                 const device::VersionInfo& version, const QDateTime& when);

// The keeper a write uses under these settings: nothing when backups are turned off.
BackupKeeper settingsBackupKeeper(const ProgramSettings& settings);

// The write's safeguards as the settings have them.
WriteSafety writeSafetyFor(const ProgramSettings& settings);

// The backups in `folder`, newest first (by name, which begins with the date and time).
QStringList listSettingsBackups(const QString& folder);

// One backup as the Backups window lists it: when it was taken and of which unit (from its
// name), and the unit's version (from the file). A file that cannot be read keeps version 0.
struct SettingsBackupEntry {
    QString path;
    QDateTime when;  // invalid when the name does not say
    QString serial;  // the serial number's digits; empty when the unit had none readable
    int centralVersion = 0;
};
SettingsBackupEntry describeSettingsBackup(const QString& path);

// What settings and text backups share. A free path in `folder` for a backup named `name`
// (which ends in `suffix`): a name already taken gets "-2", "-3", ... before the suffix.
QString freeBackupPath(const QString& folder, const QString& name, const QString& suffix);
// The files in `folder` whose names end in `suffix`, newest first: name order is time order,
// except that "-2", "-3", ... mark later backups of the same second.
QStringList listBackups(const QString& folder, const QString& suffix);

} // namespace velx
