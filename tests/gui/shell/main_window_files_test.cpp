// What the window keeps for the user around the settings files: recent files, the mark of
// unsaved changes and its questions, files dropped on the window, the note after a transfer.

#include "gui/shell/gui_test_support.h"
#include "texts/texts_commands.h"

#include "common/ini_file.h"
#include "editor/settings_model.h"
#include "full_file_system.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <iostream>

using namespace velx;
using namespace velx::testing;

namespace {

// Finds an action by its object name and fires it as a menu click would. ASSERT_NE in this void
// helper records a fatal failure and returns before a null action is used, and the name is printed
// with the failure.
void trigger(TForm_Main& window, const char* name)
{
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

void drop(TForm_Main& window, const QString& path)
{
    // As the window system delivers it: the drag enters, then the file is let go.
    QMimeData data;
    // fromLocalFile turns the path into a file URL, which is the form a file dragged from the
    // desktop arrives in.
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Both events go through sendEvent, which delivers them synchronously, so the window has
    // handled the drop by the time drop() returns.
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

// Two Save as calls with different codes fill the recent list. The newest file is listed first:
// b.vel is item 1 and a.vel is item 2.
TEST(RecentFiles, SavedFilesAreOfferedNewestFirstKeptInTheIniFileAndGoneOnesLeave)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    QString answer;
    // The handler stands in for the file dialog and returns whatever answer holds when it is
    // called. Reassigning answer before each trigger chooses where the next Save as writes.
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return answer; });
    const QString a = w.dir.filePath("a.vel");
    const QString b = w.dir.filePath("b.vel");
    window.settingsModel().setCode(1, QStringLiteral("1111"));
    answer = a;
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    window.settingsModel().setCode(1, QStringLiteral("2222"));
    answer = b;
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    // No box may appear during either save; on failure the texts of all boxes are joined with '|'
    // to show what was asked.
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();

    auto* recent = window.findChild<QMenu*>(QStringLiteral("Menu_Ostatnie_pliki"));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("b.vel")));
    EXPECT_TRUE(recent->actions()[1]->text().endsWith(QStringLiteral("a.vel")));

    // Item 2 is a.vel, the older save, so opening it replaces the model's code 1, now "2222", with
    // the "1111" stored in that file.
    trigger(window, "Action_Ostatni_plik_2");
    EXPECT_EQ(window.settingsModel().code(1), QStringLiteral("1111"));
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  a.vel  [simulated unit]"));

    // The list outlives the window.
    {
        WindowOnSimulator again(QString(), -1);
        Q_UNUSED(again);
    }
    // The ini keeps the files in the reverse of the menu's order: File1 holds a.vel and File2
    // holds b.vel.
    const IniFile ini = IniFile::load(w.iniPath);
    EXPECT_EQ(ini.value(QStringLiteral("Recent files"), QStringLiteral("File1")), a);
    EXPECT_EQ(ini.value(QStringLiteral("Recent files"), QStringLiteral("File2")), b);

    // A file that is gone: a message, and it leaves the list.
    QFile::remove(b);
    // Opening a.vel moved it to the top of the list, so item 2 now names b.vel, which was just
    // deleted.
    trigger(window, "Action_Ostatni_plik_2");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("This file no longer exists")));
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("b.vel")));
    // After the message the list is down to one entry, and the model still holds a.vel's "1111":
    // an open that fails leaves the loaded settings as they were.
    EXPECT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(window.settingsModel().code(1), QStringLiteral("1111"));
}

TEST(UnsavedChanges, ExitOffersSaveDiscardCancel)
{
    // Each case gives the answer handed to the save-changes box, whether close() succeeds, and
    // whether kept.vel exists afterwards.
    const struct {
        int answer;
        bool closes;
        bool saved;
    } cases[] = {
        {IdCancel, false, false},
        {IdNo, true, false},  // Discard
        {IdYes, true, true},  // Save (here as Save as: there is no file yet)
    };
    // Each answer gets a fresh window and box recorder, so the box counts and the file check do
    // not carry over from one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        BoxRecorder boxes;
        WindowOnSimulator w;
        TForm_Main& window = *w.window;
        const QString path = w.dir.filePath(QStringLiteral("kept.vel"));
        // No file is open yet, so the Yes case saves through Save as, and this handler names
        // kept.vel as its target. In the other cases the file stays absent.
        window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
        // The window is shown first, so the isVisible() check at the end tells a window that
        // closed from one that stayed open.
        window.show();
        window.settingsModel().setCode(3, QStringLiteral("3333"));
        boxes.answers = {c.answer};
        // close() returns whether the close event was accepted; only Cancel refuses it.
        EXPECT_EQ(window.close(), c.closes);
        ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.boxes[0].flags, MbSaveChanges);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        EXPECT_EQ(window.isVisible(), !c.closes);
    }
}

TEST(UnsavedChanges, MarkedInTheCaptionAndAskedAboutBeforeTheyAreLost)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    // After a poll and before any edit, the window is unmodified and the caption carries no star.
    pollNow(window);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  [simulated unit]"));

    // An edit comes with a key or a click; the mark follows it.
    window.settingsModel().setCode(8, QStringLiteral("8888"));
    // Setting the code alone is followed by a key release on the page control and a turn of the
    // event loop before the mark is checked. With no file open, the star sits right after the
    // version, as in "v3.12*".
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
    QCoreApplication::sendEvent(w.find("PageControl"), &release);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12*  [simulated unit]"));

    // Cancel keeps everything; Discard lets New go on.
    boxes.answers = {IdCancel};
    // New with Cancel raises exactly one box and keeps code 8 as edited.
    trigger(window, "Action_Plik_Nowe_ustawienia");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Save the changes to the settings?"));
    EXPECT_EQ(boxes.boxes[0].flags, MbSaveChanges);
    EXPECT_EQ(window.settingsModel().code(8), QStringLiteral("8888"));

    // Exit asks as New does; Cancel keeps the window and the changes.
    boxes.answers = {IdCancel};
    // Refusing the close makes close() return false. The box is the same one New raises.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(boxes.boxes.back().text, QStringLiteral("Save the changes to the settings?"));
    EXPECT_EQ(boxes.boxes.back().flags, MbSaveChanges);
    EXPECT_EQ(window.settingsModel().code(8), QStringLiteral("8888"));

    boxes.answers = {IdNo};
    // Discard lets New go ahead: code 8 loses "8888" and the modified flag clears.
    trigger(window, "Action_Plik_Nowe_ustawienia");
    EXPECT_NE(window.settingsModel().code(8), QStringLiteral("8888"));
    EXPECT_FALSE(window.isWindowModified());

    // Save answers the question by saving first.
    window.settingsModel().setCode(8, QStringLiteral("7777"));
    const QString path = w.dir.filePath("kept.vel");
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    boxes.answers = {IdYes};
    // Yes saves through Save as to kept.vel before New resets the settings, so both the file and
    // the reset are seen.
    trigger(window, "Action_Plik_Nowe_ustawienia");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_NE(window.settingsModel().code(8), QStringLiteral("7777"));
}

TEST(DroppedFiles, ASettingsFileOpensOtherFilesAreRefusedWithTheReason)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    const QString path = w.dir.filePath("dropped.vel");
    window.settingsModel().setCode(5, QStringLiteral("5050"));
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    // The settings are saved to dropped.vel and then cleared by New. If code 5 reads "5050" again
    // later, only the drop can have brought it back.
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    trigger(window, "Action_Plik_Nowe_ustawienia");
    ASSERT_NE(window.settingsModel().code(5), QStringLiteral("5050"));

    // A real file that is not a settings file is written to disk. The refusal names it by its bare
    // file name, after a line break.
    QFile notes(w.dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("text");
    notes.close();
    drop(window, notes.fileName());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Only a VELX settings file (*.vel) can be dropped on the window:\nnotes.txt"));
    EXPECT_NE(window.settingsModel().code(5), QStringLiteral("5050"));

    // Dropping the saved file adds no box (the count stays at 1), restores code 5 and puts the
    // file's name in the caption.
    drop(window, path);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(window.settingsModel().code(5), QStringLiteral("5050"));
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  dropped.vel  [simulated unit]"));
}

// A dropped name whose bytes the system's encoding cannot carry is refused and named, not
// opened under the name it would decode to ("out\xff.vel" is not "out\ufffd.vel").
TEST(DroppedFiles, ANameTheSystemCannotCarryIsRefusedNotOpenedUnderAnother)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    // The folder's path is encoded to bytes, a raw byte is appended, and the result is decoded as
    // QFile decodes names. Save as writes under that decoded lookalike name.
    const QString lookalike = QFile::decodeName(QFile::encodeName(w.dir.filePath("out")) + "\xff.vel");
    window.settingsModel().setCode(5, QStringLiteral("5050"));
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return lookalike; });
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    trigger(window, "Action_Plik_Nowe_ustawienia");
    ASSERT_NE(window.settingsModel().code(5), QStringLiteral("5050"));

    QMimeData data;
    // The URL is assembled from percent-encoded bytes, so the drop carries the raw byte rather
    // than its decoded form. "/" is left unencoded to keep the path's separators.
    data.setUrls({QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(w.dir.path(), "/") + "/out%FF.vel")});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The refusal begins with English interface text 914 and ends with the name, its byte written
    // out escaped.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(uiText(kEnglish, 914))) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("out\\xff.vel"))) << boxes.boxes[0].text.toStdString();
    EXPECT_NE(window.settingsModel().code(5), QStringLiteral("5050"));
    // The session has no file name, so nothing was opened under the decoded lookalike either.
    EXPECT_TRUE(window.settingsSession().fileName().isEmpty());
}

TEST(TransferNote, ASuccessfulReadAndWriteSaySoOnTheStatusLine)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Before any transfer the status note is empty.
    pollNow(*w.window);
    auto* note = w.find<QLabel>("Label_komunikat");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().isEmpty());
    // Each click starts work on the simulated unit, and the note is read only after waitForDevice.
    w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Settings read from the unit ("))) << note->text().toStdString();
    // The note gives a time in parentheses ending in " s)"; its value is not checked.
    EXPECT_TRUE(note->text().endsWith(QStringLiteral(" s)")));
    w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    // (after where the backup of the unit's settings went)
    EXPECT_TRUE(note->text().contains(QStringLiteral("Settings written to the unit ("))) << note->text().toStdString();

    // A refused read says nothing of the kind.
    note->clear();
    // With this text in the installer password field the read is refused, and the note cleared
    // just before stays empty.
    w.find<QLineEdit>("Edit_Haslo_Instalatora")->setText(QStringLiteral("94630000"));
    w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_TRUE(note->text().isEmpty());
}

// A save that cannot be completed (a full disk) is an error box naming the file; the old
// file stays, and the caption keeps its unsaved mark and its file.
TEST(UnsavedChanges, AFailedSaveIsAnErrorAndKeepsTheMark)
{
    velx::testing::FullFileSystem disk;
    // The test needs a small file system that can be filled. Where none can be mounted, the test
    // is skipped and the reason is printed.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    const QString path = disk.path(QStringLiteral("a.vel"));
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    // The first save happens while there is still room, creating a.vel. Its bytes are kept for
    // comparison, and only then is the disk filled.
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    ASSERT_TRUE(disk.fill());

    window.settingsModel().setCode(1, QStringLiteral("1234"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QCoreApplication::sendEvent(w.find("PageControl"), &release);
    QCoreApplication::processEvents();
    // With a file open, the star follows the file name: "a.vel*".
    ASSERT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  a.vel*  [simulated unit]"));
    boxes.answers = {IdYes}; // replace the file
    trigger(window, "Action_Plik_Zapisz_ustawienia");
    // The first box asks about replacing the file and is answered Yes. The second box, index 1, is
    // the error, so two boxes in all.
    ASSERT_EQ(boxes.boxes.size(), 2u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes[1].flags, MbError);
    EXPECT_TRUE(boxes.boxes[1].text.contains(path)) << boxes.boxes[1].text.toStdString();
    // The error begins with English interface text 901 and contains the full path of the file.
    EXPECT_TRUE(boxes.boxes[1].text.startsWith(uiText(kEnglish, 901))) << boxes.boxes[1].text.toStdString();
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  a.vel*  [simulated unit]"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is reopened and compared with the bytes read before, so the failed save must leave
    // the old file exactly as it was.
    const bool kept = saved.readAll() == before;
    EXPECT_TRUE(kept);
    // The mount path is replaced by "DISK/" and line breaks by " | ", so the outcome reads as one
    // stable line in the log wherever the disk was mounted.
    std::cout << "[ full disk ] window Save: box "
              << QString(boxes.boxes[1].text).replace(disk.path() + '/', QStringLiteral("DISK/")).replace('\n', QStringLiteral(" | ")).toStdString()
              << ", caption " << shownCaption(window).toStdString()
              << (kept ? " (old file byte for byte)" : " (THE OLD FILE CHANGED)") << '\n';
}

TEST(FileDialogs, StartInTheDocumentsThenWhereTheLastFileWasNeverInTheProgramsFolder)
{
    BoxRecorder boxes;
    // A folder kept by an older run that is the program's own is not where the user's files are.
    WindowOnSimulator w(QString(), kEnglish, {},
                        QStringLiteral("[Window]\nFolder=%1\n").arg(QCoreApplication::applicationDirPath()));
    TForm_Main& window = *w.window;
    QStringList folders;
    QString answer; // empty: the dialog is cancelled
    // The fourth argument is the folder a dialog starts in. Every dialog's folder is recorded, and
    // the returned answer decides the outcome: empty means cancelled.
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString& folder) {
        folders << folder;
        return answer;
    });
    trigger(window, "Action_Plik_Otworz_ustawienia");
    ASSERT_EQ(folders.size(), 1);
    // The ini's Folder points at the program's own folder, so the first Open starts in the
    // documents folder instead.
    EXPECT_EQ(folders[0], documentsFolder());

    const QString chosen = w.dir.filePath(QStringLiteral("building"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    answer = chosen + QStringLiteral("/house.vel");
    // Saving to building/house.vel makes that folder the start for the dialogs that follow.
    trigger(window, "Action_Plik_Zapisz_jako_ustawienia");
    ASSERT_TRUE(QFileInfo::exists(answer));

    // Every other file dialog starts where that file went.
    answer.clear();
    trigger(window, "Action_Plik_Otworz_ustawienia");
    trigger(window, "Importujkody1");
    window.textsCommands().Action_Plik_Otworz_teksty();
    window.textsCommands().Action_Plik_Zapisz_jako_teksty();
    window.textsCommands().Action_Plik_Eksport_teksty();
    window.pickFile(true, QStringLiteral("PDF"), QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("pdf"));
    // Eight folders in all: the first Open, the Save as, then six more dialogs. Indices 2 to 7
    // must all be the chosen folder. Index 1, the Save as itself, opened before any file was
    // saved, so it is not checked.
    ASSERT_EQ(folders.size(), 8);
    for (qsizetype i = 2; i < folders.size(); ++i)
        EXPECT_EQ(folders[i], chosen) << i;
    // Cancelled dialogs raise no box.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
}
