#include "shell/settings_file_commands.h"

#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "shell/message_box.h"
#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QFileDialog>
#include <QFileInfo>

namespace velx {

SettingsFileCommands::SettingsFileCommands(QWidget* window, AppState& state, SettingsModel& model,
                                           QString dialogFolder)
    : window_(window), state_(state), model_(model), dialogFolder_(std::move(dialogFolder))
{
}

QString SettingsFileCommands::text(int row) const
{
    return uiText(state_.language, row);
}

QString SettingsFileCommands::chooseFile(bool save, int titleRow)
{
    const QString title = text(titleRow);
    const QString filter = dialogFilter(text(682));
    if (fileDialog_)
        return fileDialog_(save, title, filter, dialogFolder_);
    QFileDialog dialog(window_, title, dialogFolder_, filter);
    dialog.setDefaultSuffix(QStringLiteral("vel"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool SettingsFileCommands::newSettings()
{
    if (state_.deviceNumber != 1)
        return false;
    velx::newSettings(state_, model_);
    return true;
}

bool SettingsFileCommands::open()
{
    const QString path = chooseFile(false, 680);
    if (path.isEmpty() || state_.deviceNumber != 1)
        return false;
    // The code import sets this flag for one read; a plain Open always loads the whole file.
    state_.importCodes = false;
    const OpenOutcome outcome = openSettings(path, state_, model_);
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(outcome.error, QString(), MbError);
        return false;
    case OpenOutcome::Status::Refused:
        MessageBox(text(outcome.messageRow), QString(), MbWarning);
        return false;
    case OpenOutcome::Status::Loaded:
        break;
    }
    if (outcome.oldLayout)
        MessageBox(text(775), QString(), MbWarning); // a 5.2 file, taken as 5.3
    if (outcome.shortFile())
        MessageBox(shortSettingsFileText(state_.language, QFileInfo(path).fileName(), outcome.settingsBytesHeld),
                   QString(), MbWarning);
    return true;
}

bool SettingsFileCommands::writeTo(const QString& path)
{
    if (state_.deviceNumber != 1)
        return false;
    QString error;
    if (!saveSettings(path, state_, model_, &error)) {
        MessageBox(error, QString(), MbError);
        return false;
    }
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
