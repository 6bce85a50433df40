/*
 * Wires the Compare and Backups commands and serves both windows: each is made once as a direct
 * child of the main window, found again by object name, and its request signals are connected here
 * to helpers. The other side of a comparison is always built in a model of its own, from a file
 * opened in a separate SettingsSession, from a fresh read of the unit or from a backup file, and
 * the editor's model changes only when values are taken in the compare window. Unit reads answer
 * later through callbacks, so windows are held by QPointer and a callback does nothing once its
 * window is gone. Writing a backup is left to the settings transfers, whose completion refreshes
 * the Backups window.
 */
#include "compare/compare_commands.h"

#include "compare/backups_window.h"
#include "compare/compare_window.h"
#include "compare/write_preview_dialog.h"
#include "editor/settings_document.h"
#include "image/settings_file.h"
#include "shell/main_menus.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "transfer/settings_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

namespace velx {

namespace {

namespace row {
// Rows of the interface string table for menu texts, captions and messages.
constexpr int kCompareMenu = 1474;
constexpr int kUnit = 1476;
constexpr int kBackup = 1478;
constexpr int kSettingsFilter = 682;
constexpr int kOpenToCompare = 1487;
constexpr int kNoBackups = 878;
constexpr int kBackupsMenu = 1486;
constexpr int kNoDifferences = 1484;
constexpr int kBackupWouldChange = 1497;
} // namespace row

// Must match the object name CompareWindow gives itself, or compareWindow would never find it and
// each command would make another window.
constexpr char kCompareWindowName[] = "CompareWindow";

// A settings file as Open would read it, into a model of its own; the editor is not touched.
// The editor's version names the fields, as in the editor.
void compareWithFile(TForm_Main& window, CompareWindow& compare, const QString& path)
{
    SettingsSession file(window.state().language, window.settingsModel().codeSourceTable());
    // Set before open, so the file is read under the editor's version.
    file.setCentralVersion(window.settingsSession().centralVersionCode());
    const OpenOutcome outcome = file.open(path, OpenPolicy::KeepProgramVersion);
    if (!outcome.loaded()) {
        // A failure has its own text; otherwise the outcome's message row is shown with the file
        // named.
        MessageBox(outcome.failure ? failureText(window.state().language, outcome.failure)
                                   : textNamingFile(window.text(outcome.messageRow), path),
                   QString(), MbWarning);
        return;
    }
    // Only the file's name, without its folder, captions the other side.
    compare.compareWith(file.model(), QFileInfo(path).fileName());
}

void compareWithUnit(TForm_Main& window, CompareWindow& compare)
{
    // The read answers later; if the compare window was destroyed meanwhile, shown is null and the
    // result is dropped.
    QPointer<CompareWindow> shown(&compare);
    window.settingsTransfers().readUnitSettingsForComparison([&window, shown](const ReadResult& read) {
        if (read.result != TransferResult::Done || !shown)
            return; // what went wrong was told by the transfer
        // The unit's blocks are decoded with the version reported by that read.
        shown->compareWith(modelOfSettingsArea(read.blocks, read.centralVersion, window.state().language),
                           window.text(row::kUnit));
    });
}

void compareWithBackup(TForm_Main& window, CompareWindow& compare)
{
    const QString folder = settingsBackupFolder(window.programSettings());
    QStringList names;
    // Only names are offered; the chosen name is joined to the folder again below.
    for (const QString& path : listSettingsBackups(folder))
        names << QFileInfo(path).fileName();
    if (names.isEmpty()) {
        MessageBox(window.text(row::kNoBackups) + QLatin1Char(' ') + QDir::toNativeSeparators(folder), QString(), MbOk);
        return;
    }
    bool chosen = false;
    // Not editable, starting at the first listed name; chosen stays false when the dialog is
    // cancelled.
    const QString name = QInputDialog::getItem(&compare, window.text(row::kBackup), window.text(row::kBackup), names, 0,
                                               false, &chosen);
    if (chosen && !name.isEmpty())
        compareWithFile(window, compare, QDir(folder).filePath(name));
}

CompareWindow* ensureCompareWindow(TForm_Main& window)
{
    // Connections are made only when the window is created, so reopening it never doubles them.
    if (CompareWindow* existing = compareWindow(window))
        return existing;
    auto* compare = new CompareWindow(window.settingsSession(), window.state(), &window);
    QObject::connect(compare, &CompareWindow::settingsEdited, &window, [&window] { window.showEditedSettings(); });
    // The window is the context object, so these connections end with it.
    QObject::connect(compare, &CompareWindow::unitRequested, compare, [&window, compare] { compareWithUnit(window, *compare); });
    QObject::connect(compare, &CompareWindow::fileRequested, compare, [&window, compare] {
        const QString path = window.pickFile(false, window.text(row::kOpenToCompare), window.text(row::kSettingsFilter),
                                             QStringLiteral("vel"));
        if (!path.isEmpty())
            compareWithFile(window, *compare, path);
    });
    QObject::connect(compare, &CompareWindow::backupRequested, compare,
                     [&window, compare] { compareWithBackup(window, *compare); });
    QObject::connect(&window, &TForm_Main::interfaceStringsApplied, compare, &CompareWindow::applyInterfaceStrings);
    // An undo or a read changes the editor's side: the differences are listed anew.
    QObject::connect(&window, &TForm_Main::settingsModelChanged, compare, &CompareWindow::showDifferences);
    return compare;
}

// What writing the backup back would change in the unit, read now; the editor is not touched.
void compareBackupWithUnit(TForm_Main& window, QWidget* parent, const QString& path)
{
    Failure failure;
    // The backup file is read first; if it cannot be read, the unit is not read at all.
    const auto content = readSettingsFile(path, failure);
    if (!content) {
        MessageBox(failureText(window.state().language, failure), QString(), MbWarning);
        return;
    }
    QPointer<QWidget> owner(parent);
    // The backup's settings area is copied into the callback, because content is a local that is
    // gone when the read answers.
    window.settingsTransfers().readUnitSettingsForComparison([&window, owner, backupArea = content->settings](const ReadResult& read) {
        if (read.result != TransferResult::Done)
            return; // what went wrong was told by the transfer
        const int language = window.state().language;
        const SettingsModel unit = modelOfSettingsArea(read.blocks, read.centralVersion, language);
        // Only the first kTransferredBytes of the backup are compared, decoded with the unit's
        // reported version, so both models share one layout.
        const SettingsModel backup = modelOfSettingsArea(
            std::span<const std::uint8_t>(backupArea).first(kTransferredBytes), read.centralVersion, language);
        // Unit first, backup second, so each line runs from the unit's current value to the value
        // the write would put there.
        QStringList lines = settingsChangeLines(settingsChanges(unit, backup), language);
        if (lines.isEmpty())
            lines << window.text(row::kNoDifferences);
        // The preview is modal on the Backups window while it exists, otherwise on the main
        // window.
        WritePreviewDialog shown(lines, language, owner ? owner.data() : &window, row::kBackupWouldChange, false);
        shown.exec();
    });
}

BackupsWindow* ensureBackupsWindow(TForm_Main& window)
{
    if (auto* existing = backupsWindow(window))
        return existing;
    auto* backups = new BackupsWindow(settingsBackupFolder(window.programSettings()), window.state().language, &window);
    QObject::connect(backups, &BackupsWindow::compareWithUnitRequested, backups,
                     [&window, backups](const QString& path) { compareBackupWithUnit(window, backups, path); });
    QObject::connect(backups, &BackupsWindow::compareWithEditorRequested, backups,
                     [&window](const QString& path) { compareEditorWithFile(window, path); });
    QObject::connect(backups, &BackupsWindow::writeRequested, backups, [&window, backups](const QString& path) {
        // The write keeps the unit's settings as a backup of its own: listed once it is over.
        window.settingsTransfers().writeBackupToUnit(path, [shown = QPointer<BackupsWindow>(backups)] {
            if (shown)
                shown->refresh();
        });
    });
    QObject::connect(&window, &TForm_Main::interfaceStringsApplied, backups,
                     [&window, backups] { backups->applyInterfaceStrings(window.state().language); });
    return backups;
}

} // namespace

void compareEditorWithFile(TForm_Main& window, const QString& path)
{
    CompareWindow* compare = ensureCompareWindow(window);
    // Shown and raised before loading; a file that cannot be opened leaves the window showing its
    // previous comparison.
    compare->show();
    compare->raise();
    compareWithFile(window, *compare, path);
}

void connectCompareCommands(TForm_Main& window)
{
    QAction* compare = namedAction(&window, QStringLiteral("Action_Plik_Porownaj"));
    QObject::connect(compare, &QAction::triggered, &window, [&window] {
        CompareWindow* shown = ensureCompareWindow(window);
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    QAction* backups = namedAction(&window, QStringLiteral("Action_Plik_Kopie_zapasowe"));
    QObject::connect(backups, &QAction::triggered, &window, [&window] {
        BackupsWindow* shown = ensureBackupsWindow(window);
        // The folder is listed again at every opening, so backups made since last time appear.
        shown->refresh();
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    QObject::connect(&window, &TForm_Main::interfaceStringsApplied, compare, [&window, compare, backups] {
        compare->setText(window.text(row::kCompareMenu));
        backups->setText(window.text(row::kBackupsMenu));
    });

    // Into the File menu after Print configuration (or Import codes).
    auto* file = window.findChild<QMenu*>(QStringLiteral("Plik"));
    if (!file)
        return;
    // Print configuration is missing when the paperwork commands did not insert it; then Import
    // codes is the anchor.
    QAction* after = window.findChild<QAction*>(QStringLiteral("Action_Plik_Drukuj_konfiguracje"));
    if (!after)
        after = window.findChild<QAction*>(QStringLiteral("Importujkody1"));
    insertAfter(file, after, {compare, backups}, true); // a group of their own, after the paperwork's
}

BackupsWindow* backupsWindow(const TForm_Main& window)
{
    return window.findChild<BackupsWindow*>(QStringLiteral("BackupsWindow"), Qt::FindDirectChildrenOnly);
}

CompareWindow* compareWindow(const TForm_Main& window)
{
    return window.findChild<CompareWindow*>(QLatin1String(kCompareWindowName), Qt::FindDirectChildrenOnly);
}

} // namespace velx
