// The window's side of the safeguards: where the backup went, a write the unit did not keep,
// and an editor that stays as it was after any failed read.

#include "gui/shell/gui_test_support.h"

#include "editor/settings_json.h"
#include "editor/settings_model.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace velx;
using namespace velx::testing;

// Checks two safeguards of the window against the simulated central unit, each in its own window.
// Writing settings to the unit keeps a backup file and names it on the note label. A read-back
// that differs after writing ends in an error box instead of the success note. A read that fails
// in any of several ways leaves the editor's settings unchanged and the device session unlocked.
TEST(WindowWriteSafety, WriteSaysWhereTheBackupWentAndAFailedCheckIsAnError)
{
    {
        BoxRecorder boxes;
        WindowOnSimulator w;
        pollNow(*w.window);
        // Puts a known byte in the unit's own memory, so the backup taken before the write can be
        // told apart from the editor's data.
        w.unit->settings()[5] = 0x42;
        w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
        EXPECT_TRUE(waitForDevice(*w.window));
        // The write asks before overwriting, and the recorder's default answer lets it go on, so a
        // second box here would mean something went wrong.
        ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString(); // the overwrite question
        // The note names the file; its tooltip gives the whole path.
        const QLabel* note = w.window->findChild<QLabel*>("Label_komunikat");
        EXPECT_TRUE(note->text().contains("Settings written to the unit")) << note->text().toStdString();
        const QString prefix = "Backup of the unit's settings: ";
        ASSERT_TRUE(note->toolTip().startsWith(prefix)) << note->toolTip().toStdString();
        const QString path = note->toolTip().mid(prefix.size());
        EXPECT_TRUE(note->text().startsWith(prefix + QFileInfo(path).fileName())) << note->text().toStdString();
        EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_DATA_HOME"))) << path.toStdString();
        QFile backup(path);
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        // The settings start 63 bytes into the backup file, so byte 5 of the unit's settings is
        // read at index 68.
        EXPECT_EQ(static_cast<std::uint8_t>(backup.readAll().at(63 + 5)), 0x42);
    }
    {
        BoxRecorder boxes;
        // Under this option the read-back after writing finds block 0 unchanged, as the expected
        // error text below shows.
        WindowOnSimulator w(QStringLiteral("ignore-writes=0"));
        pollNow(*w.window);
        w.unit->settings()[5] = 0xEE; // block 0 differs from what the editor sends
        w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
        EXPECT_TRUE(waitForDevice(*w.window));
        // The first box is the overwrite question and the second is the verification error.
        ASSERT_EQ(boxes.boxes.size(), 2u) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(boxes.boxes[1].text.startsWith(
            "Check after writing: the central unit does not hold what was written in blocks: 0\n"));
        EXPECT_EQ(boxes.boxes[1].flags, 16);
        EXPECT_FALSE(w.window->findChild<QLabel*>("Label_komunikat")->text().contains("Settings written"));
    }
}

TEST(WindowWriteSafety, FailedReadLeavesTheEditorAsItWas)
{
    // Each option makes the simulated unit fail the read in a different way; every case must end
    // with at least one box, the same editor state and no lock left on.
    for (const char* fault : {"drop=1000000", "garbage=100", "truncate=1", "silent-after=60"}) {
        SCOPED_TRACE(fault);
        BoxRecorder boxes;
        WindowOnSimulator w(QString::fromLatin1(fault));
        pollNow(*w.window);
        // A set code gives the model data of its own, so a partly applied read would show in the
        // JSON.
        ASSERT_TRUE(w.window->settingsModel().setCode(9, QStringLiteral("2468")));
        // Fills all 1024 bytes with a pattern unlike the editor's, so importing even one block
        // would change the snapshot.
        for (int i = 0; i < 1024; ++i)
            w.unit->settings()[i] = static_cast<std::uint8_t>(i * 13 + 5);
        const QJsonObject before = settingsToJson(w.window->settingsModel(), w.window->settingsSession().centralVersionCode());
        w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();
        EXPECT_TRUE(waitForDevice(*w.window));
        EXPECT_FALSE(boxes.boxes.empty());
        // The model is compared as JSON, together with the version code, against the snapshot
        // taken before the click.
        EXPECT_EQ(settingsToJson(w.window->settingsModel(), w.window->settingsSession().centralVersionCode()), before);
        EXPECT_FALSE(w.window->deviceSession().locked());
    }
}
