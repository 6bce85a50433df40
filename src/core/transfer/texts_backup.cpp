/*
 * Saves the unit's text area as a texts file into the settings-backup folder, then reads the file
 * back and compares it with the bytes sent before it reports success. textWriteSafetyFor turns the
 * program settings into the safeguards of a text write, wrapping saveTextsBackup in a callback
 * when backups are on. The file-name suffix is shared by naming, free-path lookup and listing, so
 * all three must agree on it.
 */
#include "transfer/texts_backup.h"

#include "image/settings_file.h"
#include "texts/texts_file.h"
#include "transfer/settings_backup.h"

#include <QDir>

#include <algorithm>

namespace velx {

namespace {
const QString kTextsBackupSuffix = QStringLiteral("_texts.vej");
}

QString textsBackupFileName(const QDateTime& when)
{
    // The time has one-second precision, so two backups in the same second get the same base name
    // and depend on freeBackupPath to choose a free one.
    return when.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + kTextsBackupSuffix;
}

TextsBackupOutcome saveTextsBackup(const QString& folder, std::span<const quint8, kTextAreaBytes> unitTexts,
                                   const device::VersionInfo& version, const QDateTime& when)
{
    TextsBackupOutcome outcome;
    // An empty folder is refused before mkpath is tried, and mkpath also succeeds when the folder
    // already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        outcome.failure = failureOf(FailureKind::FolderNotMade, folder);
        return outcome;
    }
    const QString path = freeBackupPath(folder, textsBackupFileName(when), kTextsBackupSuffix);
    // The Failure tests true when set, so a failed write is returned unchanged with saved still
    // false.
    if ((outcome.failure = writeTextsFile(path, version.code, unitTexts)))
        return outcome;
    // An unreadable file leaves its reason in outcome.failure from readTextsFile.
    const auto back = readTextsFile(path, outcome.failure);
    if (!back)
        return outcome;
    // The copy on disk must load cleanly, hold every text, carry the same version code, and match
    // the sent bytes one by one; any mismatch reports the path as differing.
    if (checkTextsFile(*back) != TextsFileCheck::Load || !back->complete() || back->centralVersion != version.code
        || !std::equal(unitTexts.begin(), unitTexts.end(), reinterpret_cast<const quint8*>(back->textBytes.constData()))) {
        outcome.failure = failureOf(FailureKind::BackupDiffers, path);
        outcome.failure.first = 1;
        return outcome;
    }
    // Path and saved are set only here, so a failed outcome has an empty path.
    outcome.saved = true;
    outcome.path = path;
    return outcome;
}

TextWriteSafety textWriteSafetyFor(const ProgramSettings& settings)
{
    TextWriteSafety safety;
    safety.verify = settings.verifyAfterWrite;
    if (settings.backupBeforeWrite) {
        const QString folder = settingsBackupFolder(settings);
        // The folder is resolved once, when the safety is built, but the timestamp is taken at
        // each call; without backupBeforeWrite, keepBackup stays empty.
        safety.keepBackup = [folder](std::span<const quint8, kTextAreaBytes> texts, const device::VersionInfo& version) {
            return saveTextsBackup(folder, texts, version, QDateTime::currentDateTime());
        };
    }
    return safety;
}

QStringList listTextsBackups(const QString& folder)
{
    return listBackups(folder, kTextsBackupSuffix);
}

} // namespace velx
