#include "shell/settings_file_commands.h"

#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "shell/message_box.h"
#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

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
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir() && !same(remembered, QCoreApplication::applicationDirPath()))
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

SettingsFileCommands::SettingsFileCommands(QWidget* window, AppState& state, SettingsModel& model,
                                           QString dialogFolder)
    : window_(window), state_(state), model_(model), dialogFolder_(std::move(dialogFolder))
{
    takeAsSaved({});
}

void SettingsFileCommands::takeAsSaved(const QString& path)
{
    savedFingerprint_ = settingsFingerprint(state_, model_);
    if (!path.isEmpty())
        recentFiles_ = withRecentFile(recentFiles_, path);
}

bool SettingsFileCommands::hasUnsavedChanges() const
{
    return settingsFingerprint(state_, model_) != savedFingerprint_;
}

bool SettingsFileCommands::askToKeepChanges()
{
    if (!hasUnsavedChanges())
        return true;
    switch (MessageBox(text(782), QString(), MbSaveChanges)) {
    case IdYes: return save();
    case IdNo: return true;
    default: return false;
    }
}

bool SettingsFileCommands::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        recentFiles_.removeAll(path);
        MessageBox(textNamingFile(text(784), path), QString(), MbWarning);
        return false;
    }
    return askToKeepChanges() && openPath(path);
}

bool SettingsFileCommands::openDropped(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("vel"), Qt::CaseInsensitive) != 0 || !QFileInfo(path).isFile()) {
        MessageBox(textNamingFile(text(785), QFileInfo(path).fileName()), QString(), MbWarning);
        return false;
    }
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosen(dialog.selectedFiles().constFirst());
}

QString SettingsFileCommands::chosen(const QString& path)
{
    if (!path.isEmpty())
        dialogFolder_ = QFileInfo(path).absolutePath();
    return path;
}

bool SettingsFileCommands::newSettings()
{
    if (state_.deviceNumber != 1 || !askToKeepChanges())
        return false;
    velx::newSettings(state_, model_);
    takeAsSaved({});
    return true;
}

bool SettingsFileCommands::open()
{
    if (!askToKeepChanges())
        return false;
    const QString path = chooseFile(false, 680);
    return !path.isEmpty() && openPath(path);
}

bool SettingsFileCommands::openPath(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    const OpenOutcome outcome = openSettings(path, state_, model_);
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(outcome.error, QString(), MbError);
        return false;
    case OpenOutcome::Status::Refused:
        MessageBox(textNamingFile(text(outcome.messageRow), path), QString(), MbWarning);
        return false;
    case OpenOutcome::Status::Loaded:
        break;
    }
    if (outcome.oldLayout)
        MessageBox(text(775), QString(), MbWarning); // a 5.2 file, taken as 5.3
    if (outcome.shortFile())
        MessageBox(shortSettingsFileText(state_.language, QFileInfo(path).fileName(), outcome.settingsBytesHeld),
                   QString(), MbWarning);
    takeAsSaved(path);
    return true;
}

bool SettingsFileCommands::writeTo(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    QString error;
    if (!saveSettings(path, state_, model_, &error)) {
        MessageBox(fileNotWrittenText(state_.language, error), QString(), MbError);
        return false;
    }
    takeAsSaved(path);
    return true;
}

bool SettingsFileCommands::save()
{
    if (state_.settingsFileName.isEmpty())
        return saveAs();
    const QString question = text(720) + QFileInfo(state_.settingsFileName).fileName() + QLatin1Char('?');
    if (MessageBox(question, QString(), MbQuestion) != IdYes)
        return false;
    return writeTo(state_.settingsFileName);
}

bool SettingsFileCommands::saveAs()
{
    const QString path = chooseFile(true, 681);
    return !path.isEmpty() && writeTo(path);
}

} // namespace velx
