#pragma once
// New, Open, Save and Save as of the main window: the file dialogs, the questions and the
// messages around the settings session of the core.

#include "session/app_state.h"
#include "session/settings_session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

class QUrl;

namespace velx {

// Who picks a file for the file commands (tests answer instead of a dialog). Gets whether a
// file is to be saved, the dialog's title, its filter in the dialog's form, the start folder;
// returns the chosen path, empty when cancelled.
using FileDialogHandler =
    std::function<QString(bool save, const QString& title, const QString& filter, const QString& folder)>;

// The file dialogs start in the last folder used; else in the user's documents (the home
// folder when there is none); never in the program's own folder.
QString startFolder(const QString& remembered);

class SettingsFileCommands {
public:
    SettingsFileCommands(QWidget* window, AppState& state, SettingsSession& session, QString dialogFolder);

    void setFileDialogHandler(FileDialogHandler handler) { fileDialog_ = std::move(handler); }
    // A file dialog of another command (the texts files): the same handler and start folder.
    // `filterPairs` in the string table's form ("Name (*.x)|*.x"). Empty when cancelled.
    QString pickFile(bool save, const QString& title, const QString& filterPairs, const QString& suffix);
    // Where the next file dialog starts: the folder of the last file chosen.
    QString dialogFolder() const { return dialogFolder_; }

    // Each returns true when the editor or the current file changed, so that the window
    // redraws its caption and views; what went wrong has been told to the user.
    bool newSettings();
    bool open();
    bool openPath(const QString& path); // a recent file, a dropped file, the command line
    bool save();   // asks before it replaces the current file; without one, as saveAs()
    bool saveAs();

    // The file whose codes Import codes takes over ("Open file for codes import"); empty when
    // cancelled. The current settings file stays what it was.
    QString chooseCodeImportFile() { return chooseFile(false, 679); }

    // Unsaved changes: the editor holds what the current file (or New) does not.
    bool hasUnsavedChanges() const { return session_.hasUnsavedChanges(); }
    // When there are unsaved changes, asks whether to save them first (Save / Discard /
    // Cancel); true when the caller may go on and replace the editor's contents.
    bool askToKeepChanges();

    // The last settings files opened or saved, newest first.
    const QStringList& recentFiles() const { return recentFiles_; }
    void setRecentFiles(QStringList files) { recentFiles_ = std::move(files); }
    void setDialogFolder(const QString& folder) { dialogFolder_ = folder; }
    // A file of the recent list: one that is gone leaves the list with a message.
    bool openRecent(const QString& path);
    // A file dropped on the window: opened as Open would, when it is a settings file whose
    // name the system's encoding carries exactly.
    bool openDropped(const QUrl& url);

private:
    QString text(int row) const;
    QString chooseFile(bool save, int titleRow);
    QString chosen(const QString& path); // the dialog's answer; its folder is kept
    bool writeTo(const QString& path);
    void rememberRecent(const QString& path);

    QWidget* window_;
    AppState& state_;
    SettingsSession& session_;
    QString dialogFolder_;
    FileDialogHandler fileDialog_;
    QStringList recentFiles_;
};

} // namespace velx
