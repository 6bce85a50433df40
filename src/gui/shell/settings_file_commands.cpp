/*
 * Runs New, Open, Save and Save as against a SettingsSession. Commands that would replace the
 * editor's contents first call askToKeepChanges, then call the session and report problems through
 * MessageBox. Every file dialog goes through pickFile, which uses an installed FileDialogHandler
 * instead of a QFileDialog when one is set. chosen keeps the picked file's folder as the next
 * start folder. Files that open or save successfully are added to the recent list through
 * withRecentFile. Opening, saving and New are refused unless the state's device number is 1.
 */
#include "shell/settings_file_commands.h"

#include "shell/message_box.h"
#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include "common/file_access.h"
#include "common/window_memory.h"

#include <QDir>
#include <QFileDialog>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace velx {

// The file dialogs start in the last folder used; else (a first start) in the user's
// documents. Never in the program's own folder, which is not where the user's files are.
QString startFolder(const QString& remembered)
{
    // Compares cleaned absolute paths, so "folder/." and "folder" count as the same folder.
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    // A remembered folder that no longer exists, or that is the program's own folder, is passed
    // over.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir() && !same(remembered, QCoreApplication::applicationDirPath()))
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

SettingsFileCommands::SettingsFileCommands(QWidget* window, AppState& state, SettingsSession& session,
                                           QString dialogFolder)
    : window_(window), state_(state), session_(session), dialogFolder_(std::move(dialogFolder))
{
}

void SettingsFileCommands::rememberRecent(const QString& path)
{
    recentFiles_ = withRecentFile(recentFiles_, path);
}

bool SettingsFileCommands::askToKeepChanges()
{
    // With nothing to lose, the caller may go on without a question.
    if (!hasUnsavedChanges())
        return true;
    // Choosing Save runs save(), which can still stop at its own question or fail; only a
    // completed write lets the caller continue. Cancel, or closing the box, returns false.
    switch (MessageBox(text(782), QString(), MbSaveChanges)) {
    case IdYes: return save();
    case IdNo: return true;
    default: return false;
    }
}

bool SettingsFileCommands::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        // The missing file leaves the recent list before the warning is shown.
        recentFiles_.removeAll(path);
        MessageBox(textNamingFile(text(784), path), QString(), MbWarning);
        return false;
    }
    return askToKeepChanges() && openPath(path);
}

bool SettingsFileCommands::openDropped(const QUrl& url)
{
    // A name whose bytes the system's encoding cannot carry is refused, not opened under
    // the other name it would decode to.
    const QByteArray rawName = localFileNameBytes(url);
    // An empty raw name skips this test; for a URL that is not a local file, toLocalFile() gives
    // an empty path, which the suffix check below refuses.
    if (!rawName.isEmpty() && !takenExactly(rawName)) {
        MessageBox(text(914) + QLatin1Char('\n') + escapedBytes(rawName), QString(), MbWarning);
        return false;
    }
    const QString path = url.toLocalFile();
    // The suffix is compared case-insensitively, so "A.VEL" is accepted; a folder named "x.vel"
    // fails isFile.
    if (QFileInfo(path).suffix().compare(QLatin1String("vel"), Qt::CaseInsensitive) != 0 || !QFileInfo(path).isFile()) {
        MessageBox(textNamingFile(text(785), QFileInfo(path).fileName()), QString(), MbWarning);
        return false;
    }
    // The unsaved-changes question comes only after the dropped file has passed both checks, so a
    // refused drop never asks it.
    return askToKeepChanges() && openPath(path);
}

QString SettingsFileCommands::text(int row) const
{
    return uiText(state_.language, row);
}

QString SettingsFileCommands::chooseFile(bool save, int titleRow)
{
    return pickFile(save, text(titleRow), text(682), QStringLiteral("vel"));
}

QString SettingsFileCommands::pickFile(bool save, const QString& title, const QString& filterPairs, const QString& suffix)
{
    const QString filter = dialogFilter(filterPairs);
    if (fileDialog_)
        return chosen(fileDialog_(save, title, filter, dialogFolder_));
    QFileDialog dialog(window_, title, dialogFolder_, filter);
    dialog.setDefaultSuffix(suffix);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancel, or an empty selection, returns an empty path and leaves the start folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosen(dialog.selectedFiles().constFirst());
}

QString SettingsFileCommands::chosen(const QString& path)
{
    // An empty answer keeps the old folder; otherwise the file's absolute folder becomes the next
    // start folder.
    if (!path.isEmpty())
        dialogFolder_ = QFileInfo(path).absolutePath();
    return path;
}

bool SettingsFileCommands::newSettings()
{
    // The device check comes first, so on any other device the unsaved-changes question is never
    // asked.
    if (state_.deviceNumber != 1 || !askToKeepChanges())
        return false;
    session_.newSettings();
    return true;
}

bool SettingsFileCommands::open()
{
    if (!askToKeepChanges())
        return false;
    const QString path = chooseFile(false, 680);
    // An empty path means the dialog was cancelled: the result is false and nothing is opened.
    return !path.isEmpty() && openPath(path);
}

bool SettingsFileCommands::openPath(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    const OpenOutcome outcome = session_.open(path, OpenPolicy::KeepProgramVersion);
    // Failed and Refused each end with a message and false; only Loaded goes on to the warnings
    // below.
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(failureText(state_.language, outcome.failure), QString(), MbError);
        return false;
    case OpenOutcome::Status::Refused:
        MessageBox(textNamingFile(text(outcome.messageRow), path), QString(), MbWarning);
        return false;
    case OpenOutcome::Status::Loaded:
        break;
    }
    // The two warnings are independent, so a single load can show both before it counts as done.
    if (outcome.oldLayout)
        MessageBox(text(775), QString(), MbWarning); // a 5.2 file, taken as 5.3
    if (outcome.shortFile())
        MessageBox(shortSettingsFileText(state_.language, QFileInfo(path).fileName(), outcome.settingsBytesHeld),
                   QString(), MbWarning);
    // Only a file that has loaded joins the recent list.
    rememberRecent(path);
    return true;
}

bool SettingsFileCommands::writeTo(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    // A Failure that tests true means the write failed; its text goes to the user and the recent
    // list is left alone.
    if (const Failure failed = session_.save(path)) {
        MessageBox(fileNotWrittenText(state_.language, failed), QString(), MbError);
        return false;
    }
    rememberRecent(path);
    return true;
}

bool SettingsFileCommands::save()
{
    // With no current file name, as after New, there is nothing to overwrite, so the user picks a
    // name.
    if (session_.fileName().isEmpty())
        return saveAs();
    const QString question = text(720) + QFileInfo(session_.fileName()).fileName() + QLatin1Char('?');
    // Any answer but Yes, including closing the box, stops the save.
    if (MessageBox(question, QString(), MbQuestion) != IdYes)
        return false;
    return writeTo(session_.fileName());
}

bool SettingsFileCommands::saveAs()
{
    const QString path = chooseFile(true, 681);
    // Writes without the question that save() asks before it replaces the current file.
    return !path.isEmpty() && writeTo(path);
}

} // namespace velx
