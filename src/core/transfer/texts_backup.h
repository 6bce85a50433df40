#pragma once
// Backups of the unit's display texts, taken before every text write: texts files (all 168
// texts) in the folder of the settings backups, named by the date and the time, e.g.
// "2026-12-13_031502_texts.vej".

#include "common/program_settings.h"
#include "transfer/text_transfer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velx {

QString textsBackupFileName(const QDateTime& when);

// Writes the unit's texts as a texts file of the unit's version into `folder` (made when
// missing), then reads it back: saved only when the disk holds them exactly. A name already
// taken gets "-2", "-3", ...
TextsBackupOutcome saveTextsBackup(const QString& folder, std::span<const quint8, kTextAreaBytes> unitTexts,
                                   const device::VersionInfo& version, const QDateTime& when);

// The safeguards of a text write as the settings have them ([Transfer] BackupBeforeWrite,
// BackupFolder, VerifyAfterWrite, as for the settings).
TextWriteSafety textWriteSafetyFor(const ProgramSettings& settings);

// The text backups in `folder`, newest first.
QStringList listTextsBackups(const QString& folder);

} // namespace velx
