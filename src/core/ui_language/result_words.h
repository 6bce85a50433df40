#pragma once
// The words for what the device layer and the transfers report, shared by the window and
// velx-cli so that both say the same. The device and transfer code only report what
// happened (enums and numbers); the choice of words is made here.

#include "common/failure.h"
#include "common/file_access.h"
#include "editor/settings_json.h"
#include "protocol/unit_status.h"
#include "transfer/image_transfer.h"
#include "transfer/text_transfer.h"
#include "ui_language/interface_strings.h"

#include <QList>
#include <QString>

namespace velx {

// ---- The unit, as the status line and `velx-cli info` show it ----
QString roleWords(device::UnitRole role);                 // "Master, ", "Slave, ", "Custom, " or ""
QString kNumberWords(int kNumber);                        // "K-01", "K-12"
QString serialWords(const device::SerialNumber& serial);  // "Sn:12034507", "Sn: ????", "Sn: Brak", "Sn:"
// What follows "Connected VELX central version ": " 610, Slave, K-01".
QString unitStatusWords(const device::UnitStatus& unit);

// ---- Transfer messages ----
enum class MessageKind { Notice, Warning, Error };
struct MessageRows {
    MessageKind kind;
    QList<int> rows;      // interface-string rows, one line each ...
    bool blankLineBetween = false; // ... or with an empty line between them
    bool appendBlock = false;      // the block number follows the last row
};
MessageRows transferMessageRows(TransferNotice notice);
// The whole message in `language`.
QString transferMessageText(int language, const TransferMessage& message);

// "Not compared, as the central unit keeps them itself: serial number (bytes 985..988)".
QString unitKeptBytesText(int language);
// "Backup of the unit's settings: PATH".
QString backupKeptText(int language, const QString& path);

// ---- Text writes with their safeguards ----
// "Backup of the unit's texts: PATH".
QString textsBackupKeptText(int language, const QString& path);
// What stopped a safe text write or found it wrong (the backup, the check after writing);
// empty when none of these happened.
QString safeTextWriteProblemText(int language, const SafeTextWriteResult& result);
// A write refused or asked about because its texts file is short (string 908).
QString shortTextsFileText(int language, const QString& fileName, int held);
// A file that could not be written: the first line, then the failure.
QString fileNotWrittenText(int language, const Failure& failure);

// The overwrite question asked before a write.
inline constexpr int kOverwriteQuestionRows[] = {725, 726};
QString overwriteQuestionText(int language);

// ---- A cable that is there but would not open ----
inline constexpr int kCableRefusedRow = 933;      // "The VEL-USB cable is plugged in, but it cannot be opened."
inline constexpr int kCableRefusedStatusRow = 932; // the status line's words for it
// The row that says why and what to do: no permission, busy, or both remedies.
int cableRefusalRow(device::OpenRefusal refusal);
// Both lines: that the cable would not open, and why.
QString cableRefusedText(int language, device::OpenRefusal refusal);

// ---- Settings from a short file ----
// After opening a file that held only `held` of the 2048 settings bytes.
QString shortSettingsFileText(int language, const QString& fileName, int held);
// Before writing such settings to the unit (a Yes/No question).
QString shortSettingsWriteQuestion(int language, int held);

// ---- Failures ----
// Any failure of the core in `language`, its file named as the user gave it ("-": standard
// input) and shown safely, with the system's reason where there is one:
// "a.vel: cannot be opened: No such file or directory". Empty for no failure.
QString failureText(int language, const Failure& failure);
// The row of a failed driver call's words for its status ("%1 - Invalid Handle...").
int driverStatusRow(qint64 status);
// A replacement code source table that could not be used: the failure, and that the
// built-in table is used instead.
QString codeTableRefusedText(int language, const Failure& failure);
// The interface language that could not be kept in velx.ini.
QString languageNotKeptText(int language, const Failure& failure);
// velx.ini's [USB] Driver value names no driver.
QString unknownDriverSettingText(int language, const QString& iniPath, const QString& value);

// ---- Files read and documents taken in ----
// A JSON text that is no object: the parser's reason and where it stopped.
QString notASettingsDocumentText(int language, const QString& path, const QString& parserReason, int offset);
// A value of a settings document that is refused: "ringing[3].tone must lie between 0 and 7".
QString jsonImportErrorText(int language, const JsonImportError& error);
// A settings file that holds only `held` of the settings bytes, read with the rest as zero.
QString shortSettingsFileReadText(int language, const QString& path, int held);

} // namespace velx
