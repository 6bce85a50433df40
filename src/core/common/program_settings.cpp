/*
 * Turns a parsed velx.ini into a ProgramSettings value. readProgramSettings starts from the
 * struct's built-in defaults, copies the text keys across and passes the four Transfer switches
 * through switchValue. switchValue keeps a switch's default when its value is empty.
 */
#include "common/program_settings.h"

namespace velx {

namespace {

// "0", "no", "false", "off" turn a switch off; anything else leaves it as it was.
bool switchValue(const IniFile& ini, const QString& section, const QString& key, bool fallback)
{
    // Trimmed and lower-cased, so " OFF " and "Off" both count as off.
    const QString value = ini.value(section, key).trimmed().toLower();
    // A blank value keeps the fallback, so an empty key is not read as a switch turned on.
    if (value.isEmpty())
        return fallback;
    if (value == QLatin1String("0") || value == QLatin1String("no") || value == QLatin1String("false")
        || value == QLatin1String("off"))
        return false;
    // Any other non-empty text, such as "2" or "yes", turns the switch on.
    return true;
}

} // namespace

ProgramSettings readProgramSettings(const IniFile& ini)
{
    ProgramSettings settings;
    settings.driver = ini.value(QStringLiteral("USB"), QStringLiteral("Driver"));
    // The struct's current value goes in as the fallback, so these two fields start from their
    // built-in texts and the setting can replace them.
    settings.installerField = ini.value(QStringLiteral("VELX"), QStringLiteral("InstallerField"), settings.installerField);
    settings.accessPrefix = ini.value(QStringLiteral("VELX"), QStringLiteral("AccessPrefix"), settings.accessPrefix);
    settings.codeSourceTablePath = ini.value(QStringLiteral("Codes"), QStringLiteral("SourceTable"));
    settings.updateUrl = ini.value(QStringLiteral("Update"), QStringLiteral("Url"));
    const QString transfer = QStringLiteral("Transfer");
    settings.backupBeforeWrite = switchValue(ini, transfer, QStringLiteral("BackupBeforeWrite"), settings.backupBeforeWrite);
    settings.verifyAfterWrite = switchValue(ini, transfer, QStringLiteral("VerifyAfterWrite"), settings.verifyAfterWrite);
    settings.backupFolder = ini.value(transfer, QStringLiteral("BackupFolder"));
    settings.confirmReads = switchValue(ini, transfer, QStringLiteral("ConfirmReads"), settings.confirmReads);
    return settings;
}

} // namespace velx
