/*
 * Wires the File menu's CSV import, CSV export and configuration print actions to the main window
 * and places them in its File menu. Each command works through the main window: its file dialog
 * picks the path, its settings model and session supply or take the codes, and message boxes
 * report any failure. Import runs file choice, then the range page of the row edit dialog, then a
 * capped read, then parsing, and only after all of these succeed does it change the model, as one
 * committed edit. The print command keeps one report window, found again by its object name among
 * the main window's direct children.
 */
#include "codes/paperwork_commands.h"

#include "codes/codes_csv.h"
#include "codes/configuration_report_window.h"
#include "common/file_access.h"
#include "editor/settings_model.h"
#include "settings/row_edit_commands.h"
#include "settings/row_edit_dialog.h"
#include "shell/main_menus.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/screen_room.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QMenu>

namespace velx {

namespace {

namespace row {
// Rows of the interface string table, read through window.text().
constexpr int kExportCsv = 942;
constexpr int kImportCsv = 943;
constexpr int kCsvFilter = 944;
constexpr int kOpenCsv = 954;
constexpr int kPrintConfiguration = 955;
constexpr int kSaveCsv = 957;
constexpr int kOutputIsOpenFile = 989;
} // namespace row

// configurationReportWindow looks the kept window up by this object name, so a report window named
// otherwise would not be found and a new one would be made at each print.
constexpr char kReportWindowName[] = "Form_Configuration_Report";

void importCodesCsv(TForm_Main& window)
{
    // Import acts only while the state's device number is 1; for any other value the command
    // returns without a word.
    if (window.state().deviceNumber != 1)
        return;
    const QString path = window.pickFile(false, window.text(row::kOpenCsv), window.text(row::kCsvFilter),
                                         QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // The shared row edit dialog is switched to its import page before it is shown; the range
    // accepted there is passed both to readCodesCsv and to the edit step.
    window.rowEdits().Ustaw_Formatke_Panelow_Edycji(TForm_Panel_Edycji::ImportPage);
    if (window.rowEdits().rowEditor()->exec() != QDialog::Accepted)
        return;
    // The file is read only after the range is accepted, capped at kCodesCsvReadLimit; a failed
    // read is shown and the model is left as it was.
    const FileRead file = readBoundedFile(path, kCodesCsvReadLimit);
    if (!file.ok()) {
        MessageBox(failureText(window.state().language, file.failure), QString(), MbError);
        return;
    }
    SettingsModel& model = window.settingsModel();
    // Parsing checks the rows against the apartments the model supports and against the chosen
    // range; a refusal names the file and nothing is applied.
    const CodesCsvRead read = readCodesCsv(file.data, supportedApartments(model), window.rowEdits().rowEditor()->importFrom(),
                                           window.rowEdits().rowEditor()->importTo());
    if (!read.ok()) {
        MessageBox(textNamingFile(codesCsvRefusalText(read.refusal, window.state().language), path), QString(), MbWarning);
        return;
    }
    // One edit of the settings: the views and the caption's mark follow at once.
    applyCodes(read.codes, model);
    window.showEditedSettings({EditKind::CodeImport, window.rowEdits().rowEditor()->importFrom(), window.rowEdits().rowEditor()->importTo()});
}

void exportCodesCsv(TForm_Main& window)
{
    const QString path = window.pickFile(true, window.text(row::kSaveCsv), window.text(row::kCsvFilter),
                                         QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // The open settings file is never replaced by a listing of its codes.
    const QString& settingsFile = window.settingsSession().fileName();
    // An unsaved session has an empty file name, and then the check is skipped.
    if (!settingsFile.isEmpty() && sameFile(path, settingsFile)) {
        MessageBox(textNamingFile(window.text(row::kOutputIsOpenFile), path), QString(), MbWarning);
        return;
    }
    // writeCodesCsv returns a Failure that tests true only when the write went wrong.
    if (const Failure failed = writeCodesCsv(path, window.settingsModel(), window.state().language))
        MessageBox(fileNotWrittenText(window.state().language, failed), QString(), MbError);
}

void printConfiguration(TForm_Main& window)
{
    // Made once, parented to the main window and kept; later prints find it again and only prepare
    // it for the serial number shown now.
    ConfigurationReportWindow* report = configurationReportWindow(window);
    if (!report)
        report = new ConfigurationReportWindow(window.settingsSession(), window.state(), &window);
    report->prepare(window.shownSerialNumber());
    // The dialog is fitted to the screen again before every modal run.
    fitScrollingDialog(report, QSize(700, 760), &window);
    report->exec();
}

} // namespace

void connectPaperworkCommands(TForm_Main& window)
{
    QAction* importCsv = namedAction(&window, QStringLiteral("Action_Plik_Import_kodow_CSV"));
    QAction* exportCsv = namedAction(&window, QStringLiteral("Action_Plik_Eksport_kodow_CSV"));
    QAction* print = namedAction(&window, QStringLiteral("Action_Plik_Drukuj_konfiguracje"));
    // The lambdas hold the window by reference; with the window as the context object the
    // connections end when it is destroyed.
    QObject::connect(importCsv, &QAction::triggered, &window, [&window] { importCodesCsv(window); });
    QObject::connect(exportCsv, &QAction::triggered, &window, [&window] { exportCodesCsv(window); });
    QObject::connect(print, &QAction::triggered, &window, [&window] { printConfiguration(window); });
    // The action texts follow every language change announced by interfaceStringsApplied.
    QObject::connect(&window, &TForm_Main::interfaceStringsApplied, &window, [&window, importCsv, exportCsv, print] {
        importCsv->setText(window.text(row::kImportCsv));
        exportCsv->setText(window.text(row::kExportCsv));
        print->setText(window.text(row::kPrintConfiguration));
    });

    // Into the File menu after Import codes.
    auto* file = window.findChild<QMenu*>(QStringLiteral("Plik"));
    auto* importCodes = window.findChild<QAction*>(QStringLiteral("Importujkody1"));
    // Without the File menu or the Import codes action the actions stay connected but are not
    // inserted here.
    if (!file || !importCodes)
        return;
    // The CSV actions follow Import codes directly; Print follows Export, with true, as the
    // compare commands also pass for a group of their own.
    insertAfter(file, importCodes, {importCsv, exportCsv}, false);
    insertAfter(file, exportCsv, {print}, true);
}

ConfigurationReportWindow* configurationReportWindow(const TForm_Main& window)
{
    return window.findChild<ConfigurationReportWindow*>(QLatin1String(kReportWindowName), Qt::FindDirectChildrenOnly);
}

} // namespace velx
