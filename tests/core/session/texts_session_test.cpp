/*
 * Tests the texts session, which loads, edits, saves and exports a table of display texts in two
 * languages. A whole or short texts file loads into the table. A file of another device, a
 * settings file, a file with a line break under LineBreaks::Refuse, or a missing file leaves the
 * session as it was. Edits mark the session unsaved; save, takeWritten and takeRead clear the
 * mark, and takeImported sets it. save and exportListing return true when they fail, so success is
 * asserted with ASSERT_FALSE.
 */
#include "session/texts_session.h"

#include "editor/settings_document.h"
#include "texts/texts_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velx;

namespace {

// ASSERT_TRUE in this void helper returns only from the helper; the failure is still recorded
// against the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A whole texts file of version 60 with "A0".."A83" in the basic language and "B0".. in the
// additional one.
QByteArray textsFile()
{
    // Each language holds kTextsPerLanguage texts, each in a 7-byte slot starting at
    // textSlotOf(language, number) * 7. Labels such as "A5" or "B83" let a case tell which slot a
    // loaded text came from.
    std::array<quint8, kTextAreaBytes> table{};
    for (int language = 0; language < kTextLanguages; ++language)
        for (int number = 0; number < kTextsPerLanguage; ++number)
            storeText(std::span(table).subspan(static_cast<std::size_t>(textSlotOf(language, number)) * 7, 7),
                      QStringLiteral("%1%2").arg(language == 0 ? 'A' : 'B').arg(number));
    // textsFileBytes puts a header for version 60 before the table, so every file built from it
    // opens with centralVersion 60.
    return textsFileBytes(60, table);
}

} // namespace

TEST(TextsSession, OpenTakesTextsFilesAndRefusesTheRest)
{
    QTemporaryDir dir;
    const QByteArray whole = textsFile();
    const QString good = dir.filePath("good.vej");
    writeBytes(good, whole);
    const QString shortFile = dir.filePath("short.vej");
    // The header plus 70 bytes is ten 7-byte slots, so textBytesHeld is 70 and textSlotOf(0, 9),
    // holding "A9", is still covered.
    writeBytes(shortFile, whole.left(kTextsFileHeaderBytes + 10 * 7)); // texts 0..9 of the basic language
    QByteArray otherDeviceBytes = whole;
    // Byte 4 of the header set to 2 makes the open refuse with kOtherDeviceTextsRow.
    otherDeviceBytes[4] = 2;
    const QString otherDevice = dir.filePath("other.vej");
    writeBytes(otherDevice, otherDeviceBytes);
    const QString settings = dir.filePath("settings.vel");
    // A file of 2111 zero bytes is taken for a settings file and refused with
    // kSettingsFileNotTextsRow.
    writeBytes(settings, QByteArray(2111, '\0'));
    QByteArray brokenBytes = whole;
    // The offset header + 3 * 7 + 2 lies inside slot 3, which is what lineBreakSlot names at the
    // end of the test.
    brokenBytes[kTextsFileHeaderBytes + 3 * 7 + 2] = '\n'; // in text 3 of the basic language
    const QString broken = dir.filePath("broken.vej");
    writeBytes(broken, brokenBytes);

    struct Case {
        QString path;
        LineBreaks lineBreaks;
        TextsOpenOutcome::Status status;
        int row;
        int held;
    };
    // held is checked only for loaded cases; refused and failed cases go through the
    // nothing-changed branch instead.
    const Case cases[] = {
        {good, LineBreaks::Refuse, TextsOpenOutcome::Status::Loaded, 0, kTextAreaBytes},
        {shortFile, LineBreaks::Refuse, TextsOpenOutcome::Status::Loaded, 0, 70},
        {broken, LineBreaks::Take, TextsOpenOutcome::Status::Loaded, 0, kTextAreaBytes},
        {broken, LineBreaks::Refuse, TextsOpenOutcome::Status::Refused, kLineBreakInTextsFileRow, 0},
        {otherDevice, LineBreaks::Refuse, TextsOpenOutcome::Status::Refused, kOtherDeviceTextsRow, 0},
        {settings, LineBreaks::Take, TextsOpenOutcome::Status::Refused, kSettingsFileNotTextsRow, 0},
        {dir.filePath("missing.vej"), LineBreaks::Take, TextsOpenOutcome::Status::Failed, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case gets a fresh session with one edit in the last slot of the additional
        // language. The edit makes it unsaved and lies beyond what the short file covers.
        TextsSession texts;
        texts.setText(textSlotOf(1, 83), u"MINE");
        // A copy of the table before the open, to compare against on refusal.
        const std::array<quint8, kTextAreaBytes> before = [&] {
            std::array<quint8, kTextAreaBytes> copy{};
            std::ranges::copy(texts.textArea(), copy.begin());
            return copy;
        }();
        const TextsOpenOutcome outcome = texts.open(c.path, c.lineBreaks);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.messageRow, c.row);
        // Refused and failed opens keep the table, the unsaved mark, the empty file name and a
        // clear short-file flag.
        if (!outcome.loaded()) {
            EXPECT_TRUE(std::ranges::equal(texts.textArea(), before)) << "nothing changes";
            EXPECT_TRUE(texts.fileName().isEmpty());
            EXPECT_TRUE(texts.hasUnsavedChanges());
            EXPECT_FALSE(texts.fromShortFile());
            continue;
        }
        EXPECT_EQ(outcome.textBytesHeld, c.held);
        EXPECT_EQ(outcome.centralVersion, 60);
        EXPECT_EQ(texts.textBytesHeld(), c.held);
        // The short-file flag follows how much was held: for the short file, 70 < kTextAreaBytes.
        EXPECT_EQ(texts.fromShortFile(), c.held < kTextAreaBytes);
        EXPECT_EQ(texts.fileName(), c.path);
        EXPECT_FALSE(texts.hasUnsavedChanges());
        EXPECT_EQ(texts.text(textSlotOf(0, 9)), "A9");
        // Texts a short file does not hold stay as they were.
        EXPECT_EQ(texts.text(textSlotOf(1, 83)), c.held < kTextAreaBytes ? "MINE" : "B83");
    }
    TextsSession texts;
    // lineBreakSlot names the text holding the line break, and a missing file's failure carries
    // its path.
    EXPECT_EQ(texts.open(broken, LineBreaks::Refuse).lineBreakSlot, std::optional<int>(textSlotOf(0, 3)));
    EXPECT_TRUE(texts.open(dir.filePath("missing.vej"), LineBreaks::Take).failure.file.contains("missing.vej"));
}

TEST(TextsSession, EditsAreUnsavedUntilSavedReadOrWritten)
{
    QTemporaryDir dir;
    TextsSession texts;
    EXPECT_FALSE(texts.hasUnsavedChanges());
    // Unicode letters are kept, while the next text is cut to six characters.
    texts.setText(textSlotOf(0, 1), u"ŁÓDŹ");
    texts.setText(textSlotOf(1, 2), u"ZU LANG");
    EXPECT_EQ(texts.text(textSlotOf(1, 2)), "ZU LAN") << "six characters";
    EXPECT_TRUE(texts.hasUnsavedChanges());

    // A folder that does not exist makes save fail (true). The file name stays empty and the edits
    // stay unsaved.
    EXPECT_TRUE(texts.save(dir.filePath("no/folder/a.vej"), 161));
    EXPECT_TRUE(texts.fileName().isEmpty());
    EXPECT_TRUE(texts.hasUnsavedChanges());
    const QString path = dir.filePath("a.vej");
    // The second argument is the central version written into the file; the reopen below reads 161
    // back.
    ASSERT_FALSE(texts.save(path, 161));
    EXPECT_EQ(texts.fileName(), path);
    EXPECT_FALSE(texts.hasUnsavedChanges());

    TextsSession reopened;
    const TextsOpenOutcome outcome = reopened.open(path, LineBreaks::Refuse);
    ASSERT_TRUE(outcome.loaded());
    EXPECT_EQ(outcome.centralVersion, 161);
    EXPECT_TRUE(std::ranges::equal(reopened.textArea(), texts.textArea()));

    // Clearing one language leaves the other; a write makes the table the unit's.
    texts.clearLanguage(0);
    EXPECT_EQ(texts.text(textSlotOf(0, 1)), "");
    EXPECT_EQ(texts.text(textSlotOf(1, 2)), "ZU LAN");
    EXPECT_TRUE(texts.hasUnsavedChanges());
    // takeWritten marks the table as the one the unit now holds, which clears the unsaved mark
    // without any file.
    texts.takeWritten();
    EXPECT_FALSE(texts.hasUnsavedChanges());

    const QString listing = dir.filePath("a.txt");
    // exportListing also returns true on failure, and exportFileName changes only after a
    // successful export.
    ASSERT_FALSE(texts.exportListing(listing, 1));
    EXPECT_EQ(texts.exportFileName(), listing);
    EXPECT_TRUE(texts.exportListing(dir.filePath("no/folder/a.txt"), 1));
    EXPECT_EQ(texts.exportFileName(), listing);
}

TEST(TextsSession, AReadFromTheUnitIsTheTableAsSaved)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.vej");
    // Only the header and one slot, so the open marks the session as loaded from a short file.
    writeBytes(shortFile, textsFile().left(kTextsFileHeaderBytes + 7));
    TextsSession texts;
    ASSERT_TRUE(texts.open(shortFile, LineBreaks::Refuse).shortFile());
    EXPECT_TRUE(texts.fromShortFile());

    std::array<quint8, kTextAreaBytes> unit{};
    storeText(std::span(unit).first(7), u"UNIT");
    texts.setText(textSlotOf(0, 5), u"EDIT");
    // takeRead replaces the whole table. Text 0 becomes "UNIT", and the edit in slot (0, 5)
    // becomes empty because the read table is zero there.
    texts.takeRead(unit);
    EXPECT_TRUE(texts.fromShortFile()) << "a read may have taken only some texts";
    EXPECT_FALSE(texts.hasUnsavedChanges());
    EXPECT_EQ(texts.text(0), "UNIT");
    EXPECT_EQ(texts.text(textSlotOf(0, 5)), "");
    EXPECT_EQ(texts.fileName(), shortFile) << "the file stays current";
}

TEST(TextsSession, AnImportedTableIsUnsavedUntilSavedWhole)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("short.vej");
    writeBytes(shortFile, textsFile().left(kTextsFileHeaderBytes + 7));
    TextsSession texts;
    ASSERT_TRUE(texts.open(shortFile, LineBreaks::Refuse).shortFile());
    texts.setText(textSlotOf(1, 3), u"OLD");

    std::array<quint8, kTextAreaBytes> imported{};
    storeText(std::span(imported).first(7), u"JSON");
    // takeImported also replaces the whole table but, unlike a read, marks it unsaved and clears
    // the short-file flag.
    texts.takeImported(imported);
    EXPECT_EQ(texts.text(0), "JSON");
    EXPECT_EQ(texts.text(textSlotOf(1, 3)), "") << "nothing of the table before stays";
    EXPECT_FALSE(texts.fromShortFile()) << "an imported table is whole";
    EXPECT_TRUE(texts.hasUnsavedChanges());

    const QString saved = dir.filePath("imported.vej");
    // Saving writes the imported table whole, so reopening it is not a short file.
    ASSERT_FALSE(texts.save(saved, 60));
    EXPECT_FALSE(texts.hasUnsavedChanges());
    TextsSession back;
    ASSERT_TRUE(back.open(saved, LineBreaks::Refuse).loaded());
    EXPECT_EQ(back.text(0), "JSON");
    EXPECT_FALSE(back.fromShortFile());
}
