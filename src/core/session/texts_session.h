#pragma once
// The open display texts: the one owner of the text table (168 counted texts in two
// languages), the current texts file, the listing last exported, how many bytes of texts
// the last file opened held, and the table as it was last read, written, opened or saved
// (the unsaved-texts mark). The window's texts commands and velx-cli's texts commands both
// work through it.
//
// Outcomes are data (what happened, which interface-string row belongs to it); choosing and
// showing the words is the caller's part. A refused or failed open changes nothing.
//
// Usage:
//   TextsSession texts;
//   const TextsOpenOutcome opened = texts.open(path, LineBreaks::Refuse);
//   texts.setText(textSlotOf(0, 5), u"OPEN");
//   if (texts.hasUnsavedChanges()) failed = texts.save(path, centralVersion);

#include "common/failure.h"
#include "texts/text_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace velx {

// The refusal of a texts file of another device or an unknown version.
inline constexpr int kOtherDeviceTextsRow = 700;

// What an open does with a file whose texts hold a line break (which the unit's display
// cannot show): refuse it where the texts are to be edited or written, or take it as it is.
enum class LineBreaks { Refuse, Take };

struct TextsOpenOutcome {
    enum class Status { Loaded, Refused, Failed };
    Status status = Status::Failed;
    int messageRow = 0;             // 913 (not texts), 700 (another device), 1030 (a line break)
    std::optional<int> lineBreakSlot; // the slot with a line break, when refused for it
    Failure failure;                // the file and the system's reason when it could not be read
    int centralVersion = 0;         // what the file's header says
    int textBytesHeld = 0;          // of the 1176 bytes of texts, how many the file held
    bool loaded() const { return status == Status::Loaded; }
    bool shortFile() const { return loaded() && textBytesHeld < kTextAreaBytes; }
};

// Everything of the open texts that an edit, a read or an open can change (the undo history's
// state of the texts); what was last saved is not part of it.
struct TextsState {
    std::array<quint8, kTextAreaBytes> table{};
    QString fileName;
    int textBytesHeld = kTextAreaBytes;

    friend bool operator==(const TextsState&, const TextsState&) = default;
};

class TextsSession {
public:
    TextsSession();

    std::span<const quint8> textArea() const { return table_; }
    QString text(int slot) const;
    // Stores a text as a text field holds it (Windows-1250, at most 6 characters).
    void setText(int slot, QStringView text);
    // Empties the 84 texts of one language (0 basic, 1 additional).
    void clearLanguage(int language);

    // The current texts file (opened or saved last) and the listing exported last.
    const QString& fileName() const { return fileName_; }
    const QString& exportFileName() const { return exportFileName_; }
    // How many bytes of texts the table took from the texts file last opened: fewer than a
    // whole table means a short file (the other texts stayed as they were), and a write of
    // it asks first. A read from the unit (of some texts of one language) does not change it.
    int textBytesHeld() const { return textBytesHeld_; }
    bool fromShortFile() const { return textBytesHeld_ < kTextAreaBytes; }

    TextsOpenOutcome open(const QString& path, LineBreaks lineBreaks);
    // Writes a texts file for `centralVersion`; the file becomes current when it was written.
    // The failure, naming the file and the reason, when it was not written.
    Failure save(const QString& path, int centralVersion);
    // Writes the listing with the headings in interface `language`.
    Failure exportListing(const QString& path, int language);
    // After a complete read from the unit: the table it gave (the texts read, the others as
    // they were).
    void takeRead(std::span<const quint8> textArea);
    // A whole table taken in from elsewhere (a JSON document): it becomes the open texts, not
    // yet saved anywhere.
    void takeImported(std::span<const quint8> textArea);
    // After a complete write: the unit holds the table as it stands.
    void takeWritten() { takeAsSaved(); }

    // The table differs from what was last read, written, opened or saved.
    bool hasUnsavedChanges() const;

    // The texts as they stand, and such a state put back (the saved table stays).
    TextsState state() const { return {table_, fileName_, textBytesHeld_}; }
    void restore(const TextsState& state);

private:
    std::span<quint8> slot(int slot);
    void takeAsSaved();

    std::array<quint8, kTextAreaBytes> table_{};
    std::array<quint8, kTextAreaBytes> saved_{};
    QString fileName_;
    QString exportFileName_;
    int textBytesHeld_ = kTextAreaBytes;
};

} // namespace velx
