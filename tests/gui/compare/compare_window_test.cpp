// The compare window against a settings model, a settings file and the simulated unit: the
// rows it lists and what "Take this value" and "Take all" do to the editor.

#include "gui/shell/gui_test_support.h"

#include "compare/compare_commands.h"
#include "compare/backups_window.h"
#include "compare/compare_window.h"
#include "editor/settings_document.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include "transfer/settings_backup.h"

#include <QAction>
#include <QTest>
#include <QTreeWidget>
#include <QLabel>
#include <QPushButton>

using namespace velx;
using namespace velx::testing;

namespace {

// Opens the compare window the way the user does, through the menu action, so every test starts
// from the window's own setup.
CompareWindow* openCompare(WindowOnSimulator& w)
{
    w.window->findChild<QAction*>(QStringLiteral("Action_Plik_Porownaj"))->trigger();
    // Null if the action did not create a compare window; callers assert on it before use.
    return compareWindow(*w.window);
}

QStringList fields(const CompareWindow& compare)
{
    QStringList shown;
    // Rows are worded in English whatever the interface language, so expectations can be plain
    // literals.
    for (const SettingsChange& change : compare.changes())
        shown << settingsChangeText(change, kEnglish);
    return shown;
}

// The image holds what the editor-to-image pass makes of the editor (the pass ran).
bool imageFollowsEditor(WindowOnSimulator& w)
{
    const SettingsSession& session = w.window->settingsSession();
    // A copy of the current image, so rerunning the pass cannot change the session it checks.
    ConfigImage expected = session.image();
    // Reruns the editor-to-image pass on the copy with the session's own version and marker; if
    // the copy is unchanged, the image already followed the editor.
    w.window->settingsModel().D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(expected, session.centralVersionCode(),
                                                                           session.masterSlaveMarker());
    return expected == session.image();
}

} // namespace

TEST(CompareWindow, TakeThisValueChangesOneFieldAndTakeAllTheRest)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    SettingsModel& editor = w.window->settingsModel();
    // A copy of the editor's model, so changes to `other` stay out of the editor until they are
    // taken.
    SettingsModel other = editor;
    other.setCode(33, QStringLiteral("1234"));
    other.setParameter(ParameterRow::LockTime, QStringLiteral("7"));
    const QString oldCode = editor.code(33);

    CompareWindow* compare = openCompare(w);
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    compare->compareWith(other, QStringLiteral("other.vel"));
    // Rows come in this order (the code first, then the lock time), which the button index 0 below
    // relies on.
    EXPECT_EQ(fields(*compare), (QStringList{QStringLiteral("Apartment 33, Access code: %1 → 1234").arg(oldCode),
                                             QStringLiteral("Lock time [s]: 4 → 7")}));

    // CompareTake_0 belongs to the first listed row, here apartment 33's code.
    compare->findChild<QPushButton*>(QStringLiteral("CompareTake_0"))->click();
    EXPECT_EQ(editor.code(33), QStringLiteral("1234"));
    // Only the chosen row is taken; the lock time keeps the editor's 4.
    EXPECT_EQ(editor.parameter(ParameterRow::LockTime), QStringLiteral("4"));
    EXPECT_TRUE(imageFollowsEditor(w));
    EXPECT_TRUE(w.window->hasUnsavedWork());
    // A taken row leaves the list because the editor now matches the other side there.
    EXPECT_EQ(fields(*compare), QStringList{QStringLiteral("Lock time [s]: 4 → 7")});

    // From the keyboard: Enter on a row takes that row's value.
    other.setCode(40, QStringLiteral("4040"));
    // Comparing again rebuilds the rows, so the list shows apartment 40's code and the lock time
    // that is still different.
    compare->compareWith(other, QStringLiteral("other.vel"));
    ASSERT_EQ(compare->changes().size(), 2);
    auto* rows = compare->findChild<QTreeWidget*>(QStringLiteral("CompareChanges"));
    // Rows are grouped under top-level items, so apartment 40's code is the first child of the
    // first group.
    rows->setCurrentItem(rows->topLevelItem(0)->child(0)); // apartment 40
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(compare->isVisible()); // the Enter was the row's, not the dialog's Close
    EXPECT_EQ(editor.code(40), QStringLiteral("4040"));
    EXPECT_EQ(editor.parameter(ParameterRow::LockTime), QStringLiteral("4"));
    EXPECT_EQ(fields(*compare), QStringList{QStringLiteral("Lock time [s]: 4 → 7")});

    compare->findChild<QPushButton*>(QStringLiteral("CompareTakeAll"))->click();
    EXPECT_EQ(editor.parameter(ParameterRow::LockTime), QStringLiteral("7"));
    EXPECT_TRUE(compare->changes().isEmpty());
    EXPECT_TRUE(imageFollowsEditor(w));
    // After Take all, the source label says there are no differences rather than going blank.
    EXPECT_EQ(compare->findChild<QLabel*>(QStringLiteral("CompareSource"))->text(), QStringLiteral("other.vel: no differences"));
    // No message box may appear anywhere in the flow; on failure, the texts of any boxes are
    // printed.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
}

TEST(CompareWindow, ComparesWithASettingsFileAndTheUnitWithoutTouchingTheEditor)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Polls first so the window knows the unit before it is asked to read from it.
    pollNow(*w.window);
    SettingsModel& editor = w.window->settingsModel();
    const QString editorCode = editor.code(5);

    // A file whose apartment 1 has another code.
    SettingsSession file(kEnglish);
    // The file gets the window's central version, so the only difference is the code written
    // below.
    file.setCentralVersion(w.window->settingsSession().centralVersionCode());
    file.model() = editor;
    file.model().setCode(1, QStringLiteral("0001"));
    // Commits the model edit into the file's session before it is saved.
    file.commitEdit();
    const QString path = w.dir.filePath(QStringLiteral("other.vel"));
    const Failure error = file.save(path);
    ASSERT_FALSE(error) << failureText(kEnglish, error).toStdString();
    // The file dialog is answered with this path and never shown.
    w.window->setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    CompareWindow* compare = openCompare(w);
    compare->findChild<QPushButton*>(QStringLiteral("CompareWithFile"))->click();
    // Exactly one row: the file matches the editor everywhere but apartment 1.
    ASSERT_EQ(compare->changes().size(), 1) << fields(*compare).join('|').toStdString();
    EXPECT_EQ(compare->changes()[0].apartment, 1);
    EXPECT_EQ(shownText(compare->changes()[0].after, kEnglish), QStringLiteral("0001"));

    // The unit holds the editor's settings but for apartment 5's code.
    ConfigImage image = w.window->settingsSession().image();
    // Builds the unit's memory from the editor for version 161, so the unit and the editor start
    // out equal.
    editor.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 161);
    std::copy_n(image.bytes().begin(), 1024, w.unit->settings().begin());
    // Bytes 10 and 11 hold apartment 5's code, and the expected row reads them as 1234.
    w.unit->settings()[10] = 12; // two digits a byte
    w.unit->settings()[11] = 34;
    compare->findChild<QPushButton*>(QStringLiteral("CompareWithUnit"))->click();
    // Comparing with the unit runs on the device thread; the test waits for it before reading the
    // rows.
    ASSERT_TRUE(waitForDevice(*w.window));
    EXPECT_EQ(fields(*compare), QStringList{QStringLiteral("Apartment 5, Access code: %1 → 1234").arg(editorCode)})
        << boxes.texts().join('|').toStdString();
    // Comparing reads the unit into the compare window only; the editor's code stays as it was.
    EXPECT_EQ(editor.code(5), editorCode);
    // The device session is no longer locked once the comparison has ended.
    EXPECT_FALSE(w.window->deviceSession().locked());
}

// The Backups window lists a backup with its time, serial number and version, and writes it
// back with the preview of any write (here: the one code the unit holds otherwise).
// With no backup yet the window says so and where they will be kept, in the interface
// language; the line goes once there is one.
TEST(BackupsWindow, SaysWhenThereAreNoBackupsYetAndWhere)
{
    QTemporaryDir folder;
    // A settings text points the backup folder at the temporary directory, so the label can name
    // it exactly.
    WindowOnSimulator w({}, kEnglish, {}, QStringLiteral("[Transfer]\nBackupFolder=%1\n").arg(folder.path()));
    w.window->findChild<QAction*>(QStringLiteral("Action_Plik_Kopie_zapasowe"))->trigger();
    BackupsWindow* backups = backupsWindow(*w.window);
    ASSERT_NE(backups, nullptr);
    auto* none = backups->findChild<QLabel*>(QStringLiteral("BackupsNone"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->text(), QStringLiteral("No backups yet. Before every write to the unit, a copy of its settings is kept "
                                           "in the folder:\n")
                                + QDir::toNativeSeparators(folder.path()));
    // Changing the interface language rewords the label in place without reopening the window.
    w.window->changeInterfaceLanguage(kGerman);
    EXPECT_TRUE(none->text().startsWith(QStringLiteral("Noch keine Sicherungen.")));

    device::VersionInfo v161;
    v161.code = 161;
    // Any saved backup will do here; its contents do not matter, only that there is one.
    ASSERT_TRUE(saveSettingsBackup(folder.path(), std::array<std::uint8_t, kTransferredBytes>{}, v161,
                                   QDateTime(QDate(2026, 12, 13), QTime(3, 15, 2))).saved);
    // The window is already open and does not see the new file until it is refreshed.
    backups->refresh();
    EXPECT_EQ(backups->backups().size(), 1);
    EXPECT_FALSE(none->isVisible());
}

TEST(BackupsWindow, ListsTheBackupsAndWritesOneBackWithThePreview)
{
    BoxRecorder boxes;
    QTemporaryDir folder;
    WindowOnSimulator w({}, kEnglish, {}, QStringLiteral("[Transfer]\nBackupFolder=%1\n").arg(folder.path()));
    pollNow(*w.window);
    ConfigImage image = w.window->settingsSession().image();
    w.window->settingsModel().D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 161);
    // The unit starts out holding the editor's settings, so any difference comes from the backup.
    std::copy_n(image.bytes().begin(), 1024, w.unit->settings().begin());
    std::array<std::uint8_t, kTransferredBytes> backup{};
    std::copy_n(image.bytes().begin(), kTransferredBytes, backup.begin());
    // Bytes 18 and 19 hold apartment 9's code, which the backup changes from the unit's.
    backup[18] = 56; // apartment 9: "5678"
    backup[19] = 78;
    device::VersionInfo v161;
    v161.code = 161;
    const QDateTime when(QDate(2026, 12, 13), QTime(3, 15, 2));
    // The fixed date and time are what the first column must show, formatted below.
    ASSERT_TRUE(saveSettingsBackup(folder.path(), backup, v161, when).saved);

    w.window->findChild<QAction*>(QStringLiteral("Action_Plik_Kopie_zapasowe"))->trigger();
    BackupsWindow* backups = backupsWindow(*w.window);
    ASSERT_NE(backups, nullptr);
    ASSERT_EQ(backups->backups().size(), 1);
    auto* list = backups->findChild<QTreeWidget*>(QStringLiteral("BackupsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("2026-12-13 03:15:02"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("161"));
    // Nothing is chosen yet, so writing is disabled until a row is picked.
    EXPECT_FALSE(backups->findChild<QPushButton*>(QStringLiteral("BackupsWrite"))->isEnabled());

    backups->choose(0);
    // Taken before the write, to show afterwards that the editor did not follow the backup.
    const QString editorCode = w.window->settingsModel().code(9);
    backups->findChild<QPushButton*>(QStringLiteral("BackupsWrite"))->click();
    ASSERT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.previews.size(), 1u) << boxes.texts().join('|').toStdString();
    // The preview lists only the changed code, under the heading of its section.
    EXPECT_EQ(boxes.previews[0], (QStringList{"Settings", QStringLiteral("  Apartment 9, Access code: %1 → 5678").arg(editorCode)}));
    // The unit's settings now match the backup over the compared bytes.
    EXPECT_TRUE(std::equal(backup.begin(), backup.begin() + 985, w.unit->settings().begin()));
    EXPECT_EQ(w.window->settingsModel().code(9), editorCode); // the editor stays
    // The write kept the unit's settings before it as a backup of its own, now listed first.
    EXPECT_EQ(backups->backups().size(), 2);
}
