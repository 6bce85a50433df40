/*
 * Runs text transfers over the cable and reports their results as data. openAndIdentify opens the
 * cable and checks the version. runTexts walks the 84 text numbers of one language and calls a
 * per-text exchange, which makes its own bounded tries. The whole-transfer functions close the
 * cable afterwards. writeTextsSafely does all of the following in one opening of the cable: a
 * backup read of every language, an optional confirmation, the backup keeper, the writes per
 * language and an optional read-back comparison; each of its failure paths closes the cable before
 * returning.
 */
#include "transfer/text_transfer.h"

#include "common/windows1250.h"
#include "protocol/pacing.h"
#include "texts/char_conversion.h"

#include <algorithm>

namespace velx {

namespace {

using device::Cable;
using device::kAck;
using device::Protocol;

// Frames one text exchange may send; a confirming read gets twice as many.
constexpr int kTextTries = Protocol::kAttempts;

// The slot's bytes in the table; slot 3 begins at 3 * kTextSlotSize.
std::span<quint8> slotIn(std::span<quint8> area, int slot)
{
    return area.subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize, layout::kTextSlotSize);
}

std::span<const quint8> slotIn(std::span<const quint8> area, int slot)
{
    return area.subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize, layout::kTextSlotSize);
}

bool sendFrame(Cable& cable, std::uint8_t command, int address)
{
    // Stale bytes from an earlier exchange are dropped so that the reply read next belongs to this
    // frame.
    cable.discardInput();
    return cable.write(Protocol::frame(command, static_cast<std::uint8_t>(address)));
}

bool readAck(Cable& cable)
{
    // Only a single byte equal to kAck counts as acceptance; a timeout or any other byte counts as
    // a refusal.
    const QByteArray reply = cable.read(1);
    return reply.size() == 1 && static_cast<std::uint8_t>(reply[0]) == kAck;
}

// Open, version query. Done with the cable open, or the failure with the cable closed.
TextTransferResult openAndIdentify(Cable& cable, const TextTransferRequest& request,
                                   const TextTransferEvents& events, device::VersionInfo* version)
{
    if (!request.cablePresent)
        return TextTransferResult::NoCable;
    if (!cable.openAndConfigure())
        return TextTransferResult::OpenFailed;
    // RTS is tried high, then low; the first supported answer stops the loop with RTS left at that
    // level, and when neither answers, version holds the low-RTS reply.
    if (request.rtsUnknown) {
        for (const bool high : {true, false}) {
            cable.driveRts(high);
            *version = Protocol(cable).D1_Odczytaj_Numer_wersji();
            if (version->supported)
                break;
        }
    } else {
        *version = Protocol(cable).D1_Odczytaj_Numer_wersji();
    }
    // An unsupported unit leaves the cable closed, so callers close it themselves only after Done.
    if (!version->supported) {
        cable.close();
        return TextTransferResult::Unsupported;
    }
    if (events.identified)
        events.identified(cable, *version);
    return TextTransferResult::Done;
}

void progress(const TextTransferEvents& events, int position)
{
    if (events.progress)
        events.progress(position);
}

// The loop over the 84 text numbers, a pass of `step`; `one` transfers one text. The failed
// number, or -1.
template <typename OneText>
int runTexts(TransferStep step, const TextTransferRequest& request, const TextTransferEvents& events, int* passed,
             OneText one)
{
    // The step is announced before the first text, so JobProgress moves to the next planned pass
    // of that step.
    if (events.stepBegins)
        events.stepBegins(step);
    int failed = -1;
    // Every number moves the progress, skipped ones too; a failure breaks out before its own
    // position is reported.
    for (int number = 0; number < kTextsPerLanguage; ++number) {
        if (request.takesPart(number)) {
            bool ok = false;
            // Up to kTextCalls calls, each with its own tries: with 4 calls, a read that does not
            // confirm can send 4 * kTextTries frames.
            for (int call = 0; call < kTextCalls && !ok; ++call)
                ok = one(textSlotOf(request.language, number));
            if (!ok) {
                failed = number;
                break;
            }
            // The caller's counter is shared, so it accumulates across passes.
            ++*passed;
        }
        progress(events, number + 1);
    }
    // Position 0 ends every pass; JobProgress keeps its value, as advance never lowers it.
    progress(events, 0);
    return failed;
}

} // namespace

bool TextTransferRequest::takesPart(int number) const
{
    // Numbers outside 0..83 never take part, whatever the range or the ticks say.
    if (number < 0 || number >= kTextsPerLanguage)
        return false;
    if (selectedOnly)
        return selected[static_cast<std::size_t>(number)];
    // Both ends are included; from greater than to selects nothing.
    return from <= number && number <= to;
}

QList<int> textTransferMessageRows(TextTransferResult result, bool writing)
{
    switch (result) {
    case TextTransferResult::Done: return {};
    case TextTransferResult::NoCable: return {710};
    case TextTransferResult::OpenFailed: return {709};
    case TextTransferResult::Unsupported: return {708};
    case TextTransferResult::TextFailed: return writing ? QList<int>{705, 706, 707} : QList<int>{705, 711};
    }
    return {};
}

QList<TransferPass> textReadPasses()
{
    return {{TransferStep::Reading, kTextsPerLanguage}};
}

QList<TransferPass> textWritePasses(int languages, const TextWriteSafety& safety)
{
    QList<TransferPass> passes;
    // With a keeper, verify and languages = 1, the plan has one Backup pass per language of the
    // unit, then one Writing and one Checking pass, each kTextsPerLanguage long.
    if (safety.keepBackup)
        for (int language = 0; language < kTextLanguages; ++language)
            passes.append({TransferStep::Backup, kTextsPerLanguage});
    for (int language = 0; language < languages; ++language)
        passes.append({TransferStep::Writing, kTextsPerLanguage});
    if (safety.verify)
        for (int language = 0; language < languages; ++language)
            passes.append({TransferStep::Checking, kTextsPerLanguage});
    return passes;
}

QByteArray textToDevice(std::span<const quint8> slotBytes)
{
    // Shorter results are padded on the left: with kTextLength 6, two codes go out as four spaces
    // followed by the two codes.
    const QByteArray codes = PolToChar(slotText(slotBytes));
    return QByteArray(kTextLength - codes.size(), ' ') + codes;
}

bool D1_Odczytaj_Tekst(Cable& cable, int slot, std::span<quint8> slotBytes, bool confirm)
{
    const int address = textAddressOf(slot);
    QByteArray previous; // the last good reply not yet confirmed
    // A confirming read needs two agreeing replies, so it gets twice the exchanges.
    const int exchanges = confirm ? 2 * kTextTries : kTextTries;
    for (int attempt = 0; attempt < exchanges; ++attempt) {
        if (!sendFrame(cable, device::CmdReadText, address))
            continue;
        cable.clock().sleepMs(device::pacing::kAfterTextReadFrameMs);
        // A good reply is the codes followed by an acknowledgement byte; a short reply or a wrong
        // last byte is dropped, and the exchange is tried again.
        const QByteArray reply = cable.read(kTextLength + 1);
        if (reply.size() == kTextLength + 1 && static_cast<std::uint8_t>(reply[kTextLength]) == kAck) {
            const QByteArray codes = reply.first(kTextLength);
            // previous starts empty and codes always hold kTextLength bytes, so the first good
            // reply is only remembered; replies A, B, B take the third, while A, B, C never agree.
            if (confirm && codes != previous) {
                previous = codes;
                continue;
            }
            // Device codes are turned back into text and stored in the slot as Windows-1250.
            const QString text = CharToPol(codes);
            storeTextBytes(slotBytes, encodeWindows1250(text));
            return true;
        }
    }
    return false;
}

bool D1_Zapisz_Tekst(Cable& cable, int slot, std::span<const quint8> slotBytes)
{
    const int address = textAddressOf(slot);
    bool accepted = false;
    // The frame is resent until the unit acknowledges it or the tries run out; the codes are sent
    // only after an acknowledgement.
    for (int attempt = 0; attempt < kTextTries && !accepted; ++attempt) {
        if (!sendFrame(cable, device::CmdWriteText, address))
            continue;
        cable.clock().sleepMs(device::pacing::kAfterFrameMs);
        accepted = readAck(cable);
    }
    if (!accepted)
        return false;
    // The codes are written once; a failed write is retried only by runTexts calling again.
    if (!cable.write(textToDevice(slotBytes)))
        return false;
    if (readAck(cable))
        return true;
    // Otherwise up to kCheckedAckReads more reads follow, each with a pause after it, including
    // the read that succeeds.
    for (int check = 0; check < Protocol::kCheckedAckReads; ++check) {
        const bool ack = readAck(cable);
        cable.clock().sleepMs(device::pacing::kBetweenAckChecksMs);
        if (ack)
            return true;
    }
    // One more byte is read and ignored, as the unit may still be finishing its answer.
    cable.read(1);
    cable.clock().sleepMs(device::pacing::kBetweenAckChecksMs);
    return false;
}

TextReadResult D1_VELX_Odczytaj_teksty(Cable& cable, std::span<const quint8> textArea,
                                       const TextTransferRequest& request, const TextTransferEvents& events)
{
    TextReadResult read;
    // The result starts as a copy of at most kTextAreaBytes of the caller's table, so texts not
    // read keep their values.
    std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), kTextAreaBytes), read.textArea.begin());
    read.result = openAndIdentify(cable, request, events, &read.version);
    if (read.result != TextTransferResult::Done)
        return read;
    int passed = 0;
    read.failedText = runTexts(TransferStep::Reading, request, events, &passed,
                               [&](int slot) { return D1_Odczytaj_Tekst(cable, slot, slotIn(std::span<quint8>(read.textArea), slot),
                                                                    request.confirmReads); });
    // The cable is closed on success and failure alike.
    cable.close();
    if (read.failedText >= 0) {
        // Nothing of a failed read is kept.
        std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), kTextAreaBytes), read.textArea.begin());
        read.result = TextTransferResult::TextFailed;
    }
    return read;
}

TextWriteResult D1_VELX_Zapisz_teksty(Cable& cable, std::span<const quint8> textArea,
                                      const TextTransferRequest& request, const TextTransferEvents& events)
{
    TextWriteResult written;
    written.result = openAndIdentify(cable, request, events, &written.version);
    if (written.result != TextTransferResult::Done)
        return written;
    written.failedText = runTexts(TransferStep::Writing, request, events, &written.textsWritten,
                                  [&](int slot) { return D1_Zapisz_Tekst(cable, slot, slotIn(textArea, slot)); });
    cable.close();
    if (written.failedText >= 0)
        written.result = TextTransferResult::TextFailed;
    return written;
}

SafeTextWriteResult writeTextsSafely(Cable& cable, std::span<const quint8> textArea, const TextTransferRequest& request,
                                     const QList<int>& languages, const TextTransferEvents& events,
                                     const TextWriteSafety& safety)
{
    SafeTextWriteResult written;
    written.result = openAndIdentify(cable, request, events, &written.version);
    if (written.result != TextTransferResult::Done)
        return written;
    // A safeguard failure closes the cable and records where it stopped; language and number are
    // -1 when no single text is to blame.
    const auto fail = [&](TextWriteProblem problem, int language, int number) {
        cable.close();
        written.result = TextTransferResult::TextFailed;
        written.problem = problem;
        written.failedLanguage = language;
        written.failedText = number;
        return written;
    };
    // Reads the texts `request` selects in `language` into `area`; the failed number, or -1.
    const auto readTexts = [&](TransferStep step, const TextTransferRequest& which, std::span<quint8> area) {
        int passed = 0;
        return runTexts(step, which, events, &passed, [&](int slot) {
            return D1_Odczytaj_Tekst(cable, slot, slotIn(area, slot), request.confirmReads);
        });
    };

    // Nothing to write, nothing to keep.
    bool anyText = false;
    // anyText stays false when nothing is selected, e.g. from 10 to 5, or selectedOnly with no
    // ticks.
    for (int number = 0; number < kTextsPerLanguage; ++number)
        anyText = anyText || request.takesPart(number);
    std::array<quint8, kTextAreaBytes> before{};
    // The unit is read only when a backup or a confirmation needs it and there is something to
    // write; otherwise before stays zeroed.
    if ((safety.keepBackup || safety.confirmChanges) && anyText && !languages.isEmpty()) {
        for (int language = 0; language < kTextLanguages; ++language) {
            // A default request covers every number, so each language is read whole, whatever the
            // user selected.
            TextTransferRequest all;
            all.language = language;
            if (const int failed = readTexts(TransferStep::Backup, all, before); failed >= 0)
                return fail(TextWriteProblem::BackupReadFailed, language, failed);
        }
        if (safety.confirmChanges) {
            // Differences are computed over `languages`, then narrowed to the numbers the request
            // writes.
            QList<TextChange> changes = textChanges(before, textArea, languages);
            changes.removeIf([&](const TextChange& change) { return !request.takesPart(change.number); });
            written.unchanged = changes.isEmpty();
            // The callback is asked only when something would change; unchanged and declined both
            // return Done with the cable closed.
            written.declined = !written.unchanged && !safety.confirmChanges(changes);
            if (written.unchanged || written.declined) {
                cable.close();
                return written;
            }
        }
    }
    // The keeper is given the image read above; a failed save stops the job before any text is
    // sent.
    if (safety.keepBackup && anyText && !languages.isEmpty()) {
        const TextsBackupOutcome backup = safety.keepBackup(before, written.version);
        if (!backup.saved) {
            written.backupFailure = backup.failure;
            return fail(TextWriteProblem::BackupNotSaved, -1, -1);
        }
        written.backupPath = backup.path;
        // Told before the first write, so the path is known even if a write then fails.
        if (safety.backupKept)
            safety.backupKept(backup.path);
    }

    // Each language is a separate pass of the same request; the first failure skips the remaining
    // languages.
    for (int language : languages) {
        TextTransferRequest one = request;
        one.language = language;
        const int failed = runTexts(TransferStep::Writing, one, events, &written.textsWritten,
                                    [&](int slot) { return D1_Zapisz_Tekst(cable, slot, slotIn(textArea, slot)); });
        if (failed >= 0) {
            // problem stays None here, which tells a plain write failure apart from the safeguard
            // problems.
            cable.close();
            written.result = TextTransferResult::TextFailed;
            written.failedLanguage = language;
            written.failedText = failed;
            return written;
        }
    }

    if (safety.verify) {
        // after starts as a copy of what was sent, so slots that are not read back compare equal.
        std::array<quint8, kTextAreaBytes> after{};
        std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), kTextAreaBytes), after.begin());
        for (int language : languages) {
            TextTransferRequest one = request;
            one.language = language;
            if (const int failed = readTexts(TransferStep::Checking, one, after); failed >= 0)
                return fail(TextWriteProblem::VerifyReadFailed, language, failed);
            for (int number = 0; number < kTextsPerLanguage; ++number) {
                const int slot = textSlotOf(language, number);
                // The comparison is made on device codes, so two slots that go to the unit as the
                // same codes count as equal.
                if (one.takesPart(number)
                    && textToDevice(slotIn(textArea, slot)) != textToDevice(slotIn(std::span<const quint8>(after), slot)))
                    written.mismatched.append(slot);
            }
        }
        // Every language is checked before failing, so mismatched lists all differing slots.
        if (!written.mismatched.isEmpty())
            return fail(TextWriteProblem::VerifyMismatch, -1, -1);
        written.verified = true;
    }
    cable.close();
    return written;
}

} // namespace velx
