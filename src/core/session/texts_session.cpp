/*
 * Keeps the text table, a copy of it as last saved, and the current file for the texts commands.
 * An open checks the file first and returns a refusal for a wrong kind, another device or (under
 * LineBreaks::Refuse) a line break; only a load that passes overwrites the table, file name and
 * held bytes. A save, a read from the unit and a write copy the table into saved_, which
 * hasUnsavedChanges compares with. Restore and takeImported leave saved_ alone, so an undo past a
 * save, or an import, counts as unsaved.
 */
#include "session/texts_session.h"

#include "editor/settings_document.h"
#include "texts/texts_file.h"

#include <algorithm>

namespace velx {

TextsSession::TextsSession() = default;

std::span<quint8> TextsSession::slot(int slot)
{
    Q_ASSERT(slot >= 0 && slot < kTextSlots);
    // Slot N covers the kTextSlotSize bytes starting at N * kTextSlotSize, so slot 2 starts at 2 *
    // kTextSlotSize.
    return std::span<quint8>(table_).subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize,
                                              layout::kTextSlotSize);
}

QString TextsSession::text(int slot) const
{
    Q_ASSERT(slot >= 0 && slot < kTextSlots);
    return slotText(textArea().subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize, layout::kTextSlotSize));
}

void TextsSession::setText(int slotNumber, QStringView text)
{
    storeText(slot(slotNumber), text);
}

void TextsSession::clearLanguage(int language)
{
    for (int number = 0; number < kTextsPerLanguage; ++number)
        storeText(slot(textSlotOf(language, number)), u"");
}

TextsOpenOutcome TextsSession::open(const QString& path, LineBreaks lineBreaks)
{
    TextsOpenOutcome outcome;
    const auto content = readTextsFile(path, outcome.failure);
    if (!content)
        return outcome;
    // Sets the status and message row and hands back a copy of the outcome; returning through it
    // leaves table_, fileName_ and textBytesHeld_ untouched.
    const auto refuse = [&outcome](int row) {
        outcome.status = TextsOpenOutcome::Status::Refused;
        outcome.messageRow = row;
        return outcome;
    };
    switch (checkTextsFile(*content)) {
    case TextsFileCheck::NotTexts:
        return refuse(kSettingsFileNotTextsRow);
    case TextsFileCheck::OtherDevice:
        return refuse(kOtherDeviceTextsRow);
    case TextsFileCheck::Load:
        break;
    }
    // Under LineBreaks::Take a file with a line break loads anyway, and lineBreakSlot stays empty.
    if (const auto withLineBreak = slotWithLineBreak(*content); withLineBreak && lineBreaks == LineBreaks::Refuse) {
        outcome.lineBreakSlot = withLineBreak;
        return refuse(kLineBreakInTextsFileRow);
    }
    applyTextsFile(*content, table_);
    fileName_ = path;
    textBytesHeld_ = static_cast<int>(content->textBytes.size());
    takeAsSaved();
    outcome.status = TextsOpenOutcome::Status::Loaded;
    outcome.centralVersion = content->centralVersion;
    outcome.textBytesHeld = textBytesHeld_;
    return outcome;
}

Failure TextsSession::save(const QString& path, int centralVersion)
{
    if (Failure failed = writeTextsFile(path, centralVersion, table_))
        return failed;
    fileName_ = path;
    takeAsSaved();
    return {};
}

Failure TextsSession::exportListing(const QString& path, int language)
{
    if (Failure failed = writeTextsListing(path, language, table_))
        return failed;
    exportFileName_ = path;
    return {};
}

void TextsSession::takeRead(std::span<const quint8> textArea)
{
    // A shorter area overwrites only the leading bytes and a longer one is cut to the table's
    // size; textBytesHeld_ is left as it was.
    std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), table_.size()), table_.begin());
    takeAsSaved();
}

void TextsSession::restore(const TextsState& state)
{
    table_ = state.table;
    fileName_ = state.fileName;
    textBytesHeld_ = state.textBytesHeld;
}

void TextsSession::takeImported(std::span<const quint8> textArea)
{
    // The table is zeroed first, so bytes past a short area end up zero instead of keeping the old
    // texts.
    table_.fill(0);
    std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), table_.size()), table_.begin());
    textBytesHeld_ = kTextAreaBytes;
}

bool TextsSession::hasUnsavedChanges() const
{
    return table_ != saved_;
}

void TextsSession::takeAsSaved()
{
    saved_ = table_;
}

} // namespace velx
