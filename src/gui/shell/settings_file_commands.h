#pragma once
// New, Open, Save and Save as of the main window: the file dialogs, the questions and the
// messages around the settings file commands of the core.

#include "session/app_state.h"

#include <QString>

#include <functional>

class QWidget;

namespace velx {

class SettingsModel;

// Who picks a file for the file commands (tests answer instead of a dialog). Gets whether a
// file is to be saved, the dialog's title, its filter in the dialog's form, the start folder;
// returns the chosen path, empty when cancelled.
using FileDialogHandler =
    std::function<QString(bool save, const QString& title, const QString& filter, const QString& folder)>;

class SettingsFileCommands {
public:
    SettingsFileCommands(QWidget* window, AppState& state, SettingsModel& model, QString dialogFolder);

    void setFileDialogHandler(FileDialogHandler handler) { fileDialog_ = std::move(handler); }
    QString dialogFolder() const { return dialogFolder_; }

    // Each returns true when the editor or the current file changed, so that the window
    // redraws its caption and views; what went wrong has been told to the user.
    bool newSettings();
    bool open();
    bool save();   // asks before it replaces the current file; without one, as saveAs()
    bool saveAs();

private:
    QString text(int row) const;
    QString chooseFile(bool save, int titleRow);
    bool writeTo(const QString& path);

    QWidget* window_;
    AppState& state_;
    SettingsModel& model_;
    QString dialogFolder_;
    FileDialogHandler fileDialog_;
};

} // namespace velx
