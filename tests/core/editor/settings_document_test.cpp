/*
 * Exercises saving, opening and starting over a settings file on disk, and what each does to
 * AppState and the SettingsModel. Saving records the file's path and puts its name in the window
 * caption; opening reads the model back, while a refused or failed open leaves the name, the model
 * and the held image as they were. Byte 8 of the file selects the layout the open reads with,
 * without changing the program's version. An intro slot after the settings is taken only when
 * complete, and a cut file reports how many settings bytes it held; patchFile builds the altered
 * files by rewriting one byte of a saved one.
 */
#include "editor/settings_document.h"
#include "ui_language/result_words.h"
#include "image/settings_file.h"
#include "ui_language/interface_strings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velx;

namespace {

// Reads the whole file, replaces one byte and writes it all back from the start, so the file keeps
// its length; the offset must lie inside the file. A failed open ends only this helper, and the
// calling test goes on.
void patchFile(const QString& path, int offset, char value)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray data = f.readAll();
    data[offset] = value;
    // readAll leaves the position at the end; without the seek the write would append a second
    // copy instead of overwriting.
    f.seek(0);
    f.write(data);
}

} // namespace

TEST(SettingsDocument, SaveAndOpenKeepTheSettingsAndSetTheCaption)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Klatka A.vel");
    AppState state;
    SettingsModel model(kEnglish);
    // Before any save the state has no file name, so the caption carries none.
    EXPECT_EQ(windowCaption(state), "VELX v3.12");

    // Polish letters check that the whole description comes back after the save and the open.
    model.setDescription(QString::fromUtf8("Łódź, ul. Żeromskiego 5"));
    model.setCode(17, "4321");
    model.setParameter(ParameterRow::LockTime, "7");
    Failure error;
    // A Failure is false when empty, so the assignment inside ASSERT_FALSE passes on success and
    // keeps the failure for the message.
    ASSERT_FALSE(error = saveSettings(path, state, model)) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(state.settingsFileName, path);
    // The caption adds "  ::  " and the file's name without its folder.
    EXPECT_EQ(windowCaption(state), "VELX v3.12  ::  Klatka A.vel");

    AppState opened;
    SettingsModel reread(kEnglish);
    const OpenOutcome outcome = openSettings(path, opened, reread);
    ASSERT_TRUE(outcome.loaded());
    // A file just saved is not read with the old layout.
    EXPECT_FALSE(outcome.oldLayout);
    EXPECT_EQ(reread.description(), QString::fromUtf8("Łódź, ul. Żeromskiego 5"));
    EXPECT_EQ(reread.code(17), "4321");
    EXPECT_EQ(reread.parameter(ParameterRow::LockTime), "7");
    EXPECT_EQ(opened.settingsFileName, path);
}

TEST(SettingsDocument, RefusedAndFailedOpensChangeNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vel");
    AppState state;
    SettingsModel model(kEnglish);
    Failure error;
    ASSERT_FALSE(error = saveSettings(good, state, model));

    const QString other = dir.filePath("other.vel");
    QFile::copy(good, other);
    patchFile(other, 4, 2); // device 2
    const QString unsupported = dir.filePath("old.vel");
    QFile::copy(good, unsupported);
    // Byte 8 is the file's version, as the later tests use it; this value makes the open refuse
    // the file.
    patchFile(unsupported, 8, 39);

    // The model changes after the save, so an open that touched the model would show in code 1.
    model.setCode(1, "9999");
    const ConfigImage imageBefore = state.image;
    // row is the expected messageRow, the interface-string row of the message for a refused open;
    // a failed open gives 0.
    struct Case { QString path; OpenOutcome::Status status; int row; };
    const Case cases[] = {
        {other, OpenOutcome::Status::Refused, 721},
        {unsupported, OpenOutcome::Status::Refused, 774},
        {dir.filePath("missing.vel"), OpenOutcome::Status::Failed, 0},
    };
    // Each case, refused or failed, must keep the saved file's name, the model's edit and the held
    // image.
    for (const auto& c : cases) {
        const OpenOutcome outcome = openSettings(c.path, state, model);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.messageRow, c.row);
        EXPECT_EQ(state.settingsFileName, good);
        EXPECT_EQ(model.code(1), "9999");
        EXPECT_TRUE(state.image == imageBefore);
    }
    // The failure text of a file that does not exist names that file.
    EXPECT_TRUE(failureText(kEnglish, openSettings(dir.filePath("missing.vel"), state, model).failure).contains("missing.vel"));

    // A save that fails leaves the current name, so a later Save goes to the old file.
    EXPECT_TRUE(error = saveSettings(dir.filePath("no/folder/x.vel"), state, model));
    EXPECT_EQ(state.settingsFileName, good);
}

TEST(SettingsDocument, FileVersionSelectsTheLayoutOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("v52.vel");
    AppState state;
    SettingsModel model(kEnglish);
    Failure error;
    // Saved with version code 60; the patch then gives the file version 52.
    state.centralVersionCode = 60;
    ASSERT_FALSE(error = saveSettings(path, state, model));
    patchFile(path, 8, 52);

    AppState opened; // the program shows 161
    SettingsModel reread(kEnglish);
    const OpenOutcome outcome = openSettings(path, opened, reread);
    EXPECT_TRUE(outcome.loaded());
    // The patched version only selects the old layout for reading: the program's version stays at
    // the 161 a new AppState holds.
    EXPECT_TRUE(outcome.oldLayout);
    EXPECT_EQ(opened.centralVersionCode, 161);
}

TEST(SettingsDocument, NewForgetsTheFileAndClears)
{
    AppState state;
    state.settingsFileName = "/somewhere/a.vel";
    SettingsModel model(kEnglish);
    model.setCode(3, "1234");
    // newSettings forgets the file name and clears the model: the code table number returns to
    // "0000" and code 3 to what a fresh model holds.
    newSettings(state, model);
    EXPECT_TRUE(state.settingsFileName.isEmpty());
    EXPECT_EQ(model.codeTableNumber(), "0000");
    EXPECT_EQ(model.code(3), SettingsModel(kEnglish).code(3));
}

// A file may carry up to 7 bytes after the settings area for the intro slot. Only a
// complete slot is taken: a v5.2 file whose tail is cut short (1 to 6 bytes) must not put
// those bytes into the slot, where layout 52 takes intro line 1 from, and the slot the
// program holds stays as it was.
TEST(SettingsDocument, OnlyACompleteIntroSlotAfterTheSettingsIsTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.vel");
    {
        AppState state;
        SettingsModel model(kEnglish);
        Failure error;
        ASSERT_FALSE(error = saveSettings(path, state, model)) << failureText(kEnglish, error).toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray file = f.readAll();
    f.close();
    // A saved file is exactly kSettingsFileSize bytes, so whatever is written after it is the tail
    // the open may take as an intro slot.
    ASSERT_EQ(file.size(), kSettingsFileSize);
    file[8] = 52;
    // The tail's first byte is the text's length, 6, followed by six characters: seven bytes, a
    // whole slot only when all are written.
    const QByteArray tail = QByteArray("\x06") + "TAILXY";

    // Lengths 0 to kIntroSlotBytes write the file with none, part or all of the tail; only the
    // last gives a complete slot.
    for (int length = 0; length <= kIntroSlotBytes; ++length) {
        SCOPED_TRACE(length);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file + tail.left(length));
        out.close();

        AppState state;
        // The slot held before the open: length 3, "ABC", then bytes past the length that are no
        // part of the text.
        const QByteArray held = QByteArray("\x03") + "ABC" + "xyz";
        std::copy(held.begin(), held.end(), state.image.introSlot().begin());
        SettingsModel model(kEnglish);
        const OpenOutcome outcome = openSettings(path, state, model);
        ASSERT_TRUE(outcome.loaded());
        EXPECT_TRUE(outcome.oldLayout);
        const QByteArray slot(reinterpret_cast<const char*>(state.image.introSlot().data()), kIntroSlotBytes);
        if (length == kIntroSlotBytes) {
            EXPECT_EQ(slot, tail);
            EXPECT_EQ(model.introLine(1), "TAILXY");
        } else {
            EXPECT_EQ(slot, held) << "a partial tail is no intro slot";
            EXPECT_EQ(model.introLine(1), "ABC   ");
        }
    }
}

TEST(SettingsDocument, ShortFileSaysHowMuchItHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("whole.vel");
    AppState state;
    SettingsModel model(kEnglish);
    Failure error;
    ASSERT_FALSE(error = saveSettings(path, state, model)) << failureText(kEnglish, error).toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();

    struct Case {
        int length;
        int held;
    };
    // Each case pairs a file length with the settings bytes it must report; in every case held is
    // length − 63, e.g. 1000 − 63 = 937 and 2111 − 63 = 2048, so a file of 63 bytes holds none.
    for (const Case c : {Case{64, 1}, Case{63, 0}, Case{1000, 937}, Case{2110, 2047}, Case{2111, 2048}}) {
        SCOPED_TRACE(c.length);
        const QString cut = dir.filePath(QStringLiteral("cut%1.vel").arg(c.length));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole.left(c.length));
        out.close();
        AppState opened;
        SettingsModel openedModel(kEnglish);
        const OpenOutcome outcome = openSettings(cut, opened, openedModel);
        // A cut file still loads; how short it was is reported beside the result.
        ASSERT_TRUE(outcome.loaded());
        EXPECT_EQ(outcome.settingsBytesHeld, c.held);
        // Short means fewer than kSettingsAreaBytes held, and AppState keeps the same flag after
        // the open.
        EXPECT_EQ(outcome.shortFile(), c.held < kSettingsAreaBytes);
        EXPECT_EQ(opened.settingsFromShortFile(), c.held < kSettingsAreaBytes);
        newSettings(opened, openedModel);
        EXPECT_FALSE(opened.settingsFromShortFile()) << "New starts over";
    }
}
