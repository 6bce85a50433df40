#pragma once
// Reading the display texts of one language from the unit and writing them back, one text per
// exchange (0x57 reads a text: 6 device codes and 0xFD; 0x58 announces a text, the unit
// acknowledges, takes 6 device codes and acknowledges them). A transfer runs to completion
// synchronously and returns what happened as data: the window and velx-cli choose the
// message. Progress runs over the 84 text numbers, skipped ones included.
//
// Usage:
//   TextTransferRequest request{.language = 1, .from = 5, .to = 5};
//   TextReadResult read = D1_VELX_Odczytaj_teksty(cable, image.textArea(), request, events);
//   if (read.result == TextTransferResult::Done) copy read.textArea into the table.

#include "common/failure.h"
#include "link/cable.h"
#include "protocol/protocol.h"
#include "texts/text_table.h"
#include "texts/texts_changes.h"
#include "transfer/job_progress.h"

#include <QList>

#include <array>
#include <functional>
#include <span>

namespace velx {

struct TextTransferRequest {
    bool cablePresent = true; // from the presence poll
    int language = 0;         // 0 basic, 1 additional
    bool selectedOnly = false; // the ticked texts instead of the range
    int from = 0;             // range of text numbers, both included
    int to = kTextsPerLanguage - 1;
    std::array<bool, kTextsPerLanguage> selected{}; // the ticks of the language's group
    // A reply carries no check sum: read every text until two replies agree (velx.ini
    // [Transfer] ConfirmReads, as for the settings).
    bool confirmReads = false;
    // No record of the RTS line (velx-cli): the unit is looked for with RTS raised, then
    // lowered, as the version probe does.
    bool rtsUnknown = false;
    bool takesPart(int number) const;
};

// Called on the thread the transfer runs on.
struct TextTransferEvents {
    std::function<void(int position)> progress;   // 0..84
    // A pass over the 84 text numbers of one language begins (see textReadPasses / textWritePasses).
    std::function<void(TransferStep step)> stepBegins;
    // The unit answered a supported version; the cable is open.
    std::function<void(device::Cable& cable, const device::VersionInfo& version)> identified;
};

enum class TextTransferResult {
    Done,
    NoCable,     // string 710
    OpenFailed,  // string 709
    Unsupported, // string 708
    TextFailed,  // a text failed all its attempts: 705 + 711 (read), 705 + 706 + 707 (write)
};

struct TextReadResult {
    TextTransferResult result = TextTransferResult::Done;
    device::VersionInfo version; // reply 0 when no unit was identified
    int failedText = -1;         // the text number that failed
    // The table with the texts read; to be taken only when result is Done.
    std::array<quint8, kTextAreaBytes> textArea{};
};

struct TextWriteResult {
    TextTransferResult result = TextTransferResult::Done;
    device::VersionInfo version;
    int failedText = -1;
    int textsWritten = 0; // texts the unit acknowledged (they stay on the unit after a failure)
};

// One text: its slot `slot` (0..167) to or from the unit, with their tries. The cable is open.
// A read stores the 6 characters, leading spaces included, with length 6.
// With `confirm`, a text is taken only when two good replies in a row agree.
bool D1_Odczytaj_Tekst(device::Cable& cable, int slot, std::span<quint8> slotBytes, bool confirm = false);
bool D1_Zapisz_Tekst(device::Cable& cable, int slot, std::span<const quint8> slotBytes);
// The 6 device codes a slot goes to the unit as: PolToChar, padded on the left with spaces.
QByteArray textToDevice(std::span<const quint8> slotBytes);

// Whole transfers of the request's language. The table passed in is not changed.
TextReadResult D1_VELX_Odczytaj_teksty(device::Cable& cable, std::span<const quint8> textArea,
                                       const TextTransferRequest& request, const TextTransferEvents& events);
TextWriteResult D1_VELX_Zapisz_teksty(device::Cable& cable, std::span<const quint8> textArea,
                                      const TextTransferRequest& request, const TextTransferEvents& events);

// ---- A write with the safeguards of a settings write ----
// Before the first text is sent, all 168 texts of the unit are read and kept (nothing is
// written when either fails); after the last one, the texts written are read back and
// compared with what was sent.
struct TextsBackupOutcome {
    bool saved = false;
    QString path;
    Failure failure;
};
using TextsBackupKeeper =
    std::function<TextsBackupOutcome(std::span<const quint8, kTextAreaBytes> unitTexts, const device::VersionInfo& version)>;

struct TextWriteSafety {
    TextsBackupKeeper keepBackup; // empty: no backup
    bool verify = false;
    // Told as soon as the backup is kept, before the first text is sent.
    std::function<void(const QString& path)> backupKept;
    // Set: the unit's texts are read before the write (also without a backup), and the texts
    // the write would change are shown here, on the transfer's thread, before the first text
    // is sent; true to write. Nothing is sent when no text would change.
    std::function<bool(const QList<TextChange>& changes)> confirmChanges;
};

enum class TextWriteProblem {
    None,
    BackupReadFailed,  // a text of the unit could not be read for the backup (failedText, failedLanguage)
    BackupNotSaved,    // the backup could not be written (backupFailure): nothing was written
    VerifyReadFailed,  // a text could not be read back after the write
    VerifyMismatch,    // texts read back differ from those sent (mismatched)
};

struct SafeTextWriteResult {
    TextTransferResult result = TextTransferResult::Done; // TextFailed also for the problems above
    TextWriteProblem problem = TextWriteProblem::None;
    device::VersionInfo version;
    int failedLanguage = -1;
    int failedText = -1;
    int textsWritten = 0;
    QString backupPath;
    Failure backupFailure;
    bool verified = false;
    QList<int> mismatched; // slots 0..167 that the unit does not hold as sent
    bool unchanged = false; // the unit already held every text to be written: nothing was sent
    bool declined = false;  // the changes were shown and not confirmed: nothing was sent
};

// Writes the request's texts of each of `languages` in one opening of the cable.
SafeTextWriteResult writeTextsSafely(device::Cable& cable, std::span<const quint8> textArea,
                                     const TextTransferRequest& request, const QList<int>& languages,
                                     const TextTransferEvents& events, const TextWriteSafety& safety);

// The passes of a read, and of writeTextsSafely over `languages` languages: the backup of
// both languages, then each language written, then each one checked.
QList<TransferPass> textReadPasses();
QList<TransferPass> textWritePasses(int languages, const TextWriteSafety& safety);

// The interface strings of the message that ends a transfer with `result` (empty for Done),
// joined by CR LF when shown: a failed text reads 705 + 711, writes 705 + 706 + 707.
QList<int> textTransferMessageRows(TextTransferResult result, bool writing);

// Calls of one text before the transfer gives up (each makes its own tries).
inline constexpr int kTextCalls = 4;

} // namespace velx
