#pragma once
// The program's own settings in velx.ini besides the interface language:
//   [USB]   Driver=auto|d2xx|libftdi|simulator[=OPTIONS]
//   [VELX]  InstallerField=94637310   initial text of the installer-password field
//           AccessPrefix=9463         the first four characters every transfer needs
//   [Codes] SourceTable=PATH          a company's own code source table
//   [Update] Url=https://HOST          the server of the update-check page (update_check.h)
//   [Transfer] BackupBeforeWrite=1    keep the unit's settings before every write (0: off)
//              VerifyAfterWrite=1     read the blocks back after every write (0: off)
//              BackupFolder=PATH      where the backups go (default: the per-user data folder)
//              ConfirmReads=1         read every block twice and take it when both agree (0: off)

#include "common/ini_file.h"

#include <QString>

namespace velx {

struct ProgramSettings {
    QString driver;                                     // empty: not set
    QString installerField = QStringLiteral("94637310");
    QString accessPrefix = QStringLiteral("9463");
    QString codeSourceTablePath;                        // empty: the built-in table
    QString updateUrl;                                  // empty: the default host
    bool backupBeforeWrite = true;
    bool verifyAfterWrite = true;
    bool confirmReads = true;
    QString backupFolder;                               // empty: the per-user data folder
};

ProgramSettings readProgramSettings(const IniFile& ini);

} // namespace velx
