#include "transfer/settings_backup.h"

#include "common/central_versions.h"
#include "image/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace velx {

namespace {

const QString kBackupSuffix = QStringLiteral(".vel");
// The description a backup's settings file carries: file content, not a message. It is the
// same whatever the interface language, like the file name, so that a backup reads the same
// on every machine and to every program that shows a settings file's description; the date
// after it is written the same way everywhere too.
constexpr char kBackupDescriptionPrefix[] = "Backup ";

// The serial number as the unit holds it in its settings, for the versions that have one.
device::SerialNumber serialOf(std::span<const std::uint8_t, kTransferredBytes> unitSettings,
                              const device::VersionInfo& version)
{
    const CentralVersion* line = findCentralVersion(version.code);
    if (!line || !line->readsSerialNumber)
        return {};
    return device::serialNumberFrom(
        true, unitSettings.subspan(device::kSerialNumberBlock * device::kBlockSize, device::kBlockSize));
}

} // namespace

QString settingsBackupFolder(const ProgramSettings& settings)
{
    if (!settings.backupFolder.isEmpty())
        return settings.backupFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("velx/backups"));
}

QString settingsBackupFileName(const QDateTime& when, const device::SerialNumber& serial)
{
    const QString unit = serial.state == device::SerialNumber::State::Read ? QStringLiteral("Sn") + serial.digits
                                                                           : QStringLiteral("Sn-none");
    return when.toString(QStringLiteral("yyyy-MM-dd_HHmmss_")) + unit + kBackupSuffix;
}

BackupOutcome saveSettingsBackup(const QString& folder, std::span<const std::uint8_t, kTransferredBytes> unitSettings,
                                 const device::VersionInfo& version, const QDateTime& when)
{
    BackupOutcome outcome;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        outcome.failure = failureOf(FailureKind::FolderNotMade, folder);
        return outcome;
    }
    const QString path = freeBackupPath(folder, settingsBackupFileName(when, serialOf(unitSettings, version)), kBackupSuffix);

    std::array<std::uint8_t, kSettingsAreaBytes> area{};
    std::copy(unitSettings.begin(), unitSettings.end(), area.begin());
    const QByteArray description = QByteArray(kBackupDescriptionPrefix) + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    if ((outcome.failure = writeSettingsFile(path, version.code, description, area)))
        return outcome;
    // What is on the disk counts, not what was handed to it: the file is read back and must
    // hold the unit's settings and version exactly.
    const auto back = readSettingsFile(path, outcome.failure);
    if (!back)
        return outcome;
    if (back->centralVersion != version.code || back->settingsBytesPresent != kSettingsAreaBytes
        || !std::equal(unitSettings.begin(), unitSettings.end(), back->settings.begin())) {
        outcome.failure = failureOf(FailureKind::BackupDiffers, path);
        outcome.failure.first = 0;
        return outcome;
    }
    outcome.saved = true;
    outcome.path = path;
    return outcome;
}

BackupKeeper settingsBackupKeeper(const ProgramSettings& settings)
{
    if (!settings.backupBeforeWrite)
        return {};
    const QString folder = settingsBackupFolder(settings);
    return [folder](std::span<const std::uint8_t, kTransferredBytes> unitSettings, const device::VersionInfo& version) {
        return saveSettingsBackup(folder, unitSettings, version, QDateTime::currentDateTime());
    };
}

WriteSafety writeSafetyFor(const ProgramSettings& settings)
{
    WriteSafety safety;
    safety.keepBackup = settingsBackupKeeper(settings);
    safety.verify = settings.verifyAfterWrite;
    return safety;
}

SettingsBackupEntry describeSettingsBackup(const QString& path)
{
    static const QRegularExpression name(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d_\\d{6})_Sn([0-9]*|-none)(-\\d+)?\\.vel$"));
    SettingsBackupEntry entry;
    entry.path = path;
    if (const QRegularExpressionMatch m = name.match(QFileInfo(path).fileName()); m.hasMatch()) {
        entry.when = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd_HHmmss"));
        entry.serial = m.captured(2) == QLatin1String("-none") ? QString() : m.captured(2);
    }
    Failure unread; // a backup that cannot be read shows no version
    if (const auto content = readSettingsFile(path, unread))
        entry.centralVersion = content->centralVersion;
    return entry;
}

QStringList listSettingsBackups(const QString& folder)
{
    return listBackups(folder, kBackupSuffix);
}

QString freeBackupPath(const QString& folder, const QString& name, const QString& suffix)
{
    const QDir dir(folder);
    QString path = dir.filePath(name);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(name.chopped(suffix.size()) + QStringLiteral("-%1").arg(n) + suffix);
    return path;
}

QStringList listBackups(const QString& folder, const QString& suffix)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*)-(\\d+)$"));
    struct Entry {
        QString stem;
        int number;
        QString name;
    };
    std::vector<Entry> entries;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*") + suffix}, QDir::Files)) {
        const QString stem = name.chopped(suffix.size());
        const QRegularExpressionMatch m = numbered.match(stem);
        entries.push_back(m.hasMatch() ? Entry{m.captured(1), m.captured(2).toInt(), name} : Entry{stem, 1, name});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.stem != b.stem ? a.stem > b.stem : a.number > b.number;
    });
    QStringList paths;
    for (const Entry& entry : entries)
        paths << QDir(folder).filePath(entry.name);
    return paths;
}

} // namespace velx
