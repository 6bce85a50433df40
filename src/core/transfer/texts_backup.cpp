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
    return when.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + kTextsBackupSuffix;
}

TextsBackupOutcome saveTextsBackup(const QString& folder, std::span<const quint8, kTextAreaBytes> unitTexts,
                                   const device::VersionInfo& version, const QDateTime& when)
{
    TextsBackupOutcome outcome;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        outcome.error = fileErrorText(folder, QStringLiteral("The folder for backups can not be made."));
        return outcome;
    }
    const QString path = freeBackupPath(folder, textsBackupFileName(when), kTextsBackupSuffix);
    if (!writeTextsFile(path, version.code, unitTexts, &outcome.error))
        return outcome;
    QString readError;
    const auto back = readTextsFile(path, &readError);
    if (!back) {
        outcome.error = readError;
        return outcome;
    }
    if (checkTextsFile(*back) != TextsFileCheck::Load || !back->complete() || back->centralVersion != version.code
        || !std::equal(unitTexts.begin(), unitTexts.end(), reinterpret_cast<const quint8*>(back->textBytes.constData()))) {
        outcome.error = fileErrorText(path, QStringLiteral("read back, the backup does not hold the unit's texts"));
        return outcome;
    }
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
