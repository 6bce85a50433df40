#pragma once
// The program's own settings in velx.ini besides the interface language:
//   [USB]   Driver=auto|d2xx|libftdi|simulator[=OPTIONS]
//   [VELX]  InstallerField=94637310   initial text of the installer-password field
//           AccessPrefix=9463         the first four characters every transfer needs
//   [Codes] SourceTable=PATH          a company's own code source table
//   [Update] Url=https://HOST          the server of the update-check page (update_check.h)

#include "common/ini_file.h"

#include <QString>

namespace velx {

struct ProgramSettings {
    QString driver;                                     // empty: not set
    QString installerField = QStringLiteral("94637310");
    QString accessPrefix = QStringLiteral("9463");
    QString codeSourceTablePath;                        // empty: the built-in table
    QString updateUrl;                                  // empty: the default host
};

ProgramSettings readProgramSettings(const IniFile& ini);

} // namespace velx
