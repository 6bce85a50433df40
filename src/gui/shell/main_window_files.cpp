// The main window's settings-file commands, recent files, dropped files, the mark of
// unsaved changes and what the window remembers between runs.

#include "shell/main_window.h"
#include "shell/main_menus.h"

#include "history/edit_history.h"
#include "shell/screen_room.h"
#include "shell/status_line.h"
#include "texts/texts_commands.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace velx {

// ---------------------------------------------------------------------------------------
// Settings files

void TForm_Main::refreshSettingsViews()
{
    emit settingsModelChanged();
}

void TForm_Main::showSettingsFileChange(bool viewsToo)
{
    showCaption();
    rebuildRecentMenu();
    if (viewsToo)
        refreshSettingsViews();
}

bool TForm_Main::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease) && watched->isWidgetType()
        && !markRefreshQueued_) {
        markRefreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            markRefreshQueued_ = false;
            setWindowModified(hasUnsavedWork());
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm_Main::hasUnsavedWork() const
{
    return (files_ && files_->hasUnsavedChanges()) || textsCommands_->unsaved();
}

void TForm_Main::showCaption()
{
    // A simulated unit is named in every caption, so that it is never taken for a real one.
    setWindowTitle(session_->caption() + QStringLiteral("[*]")
                   + (simulatedUnit_ ? QStringLiteral("  ") + text(921) : QString()));
    setWindowModified(hasUnsavedWork());
    if (historyCommands_)
        editHistory().followSavedState();
}

void TForm_Main::showStatusNote(const QString& note)
{
    statusLine_->showNote(note);
}

QString TForm_Main::shownSerialNumber() const
{
    return statusLine_->serialDigits();
}

void TForm_Main::rebuildRecentMenu()
{
    menus_->showRecentFiles(files_->recentFiles(), [this](const QString& path) { openRecentFile(path); });
}

void TForm_Main::openRecentFile(const QString& path)
{
    if (deviceBusy() || device_->locked())
        return;
    const bool opened = files_->openRecent(path);
    showSettingsFileChange(opened);
    rememberWindow();
}

void TForm_Main::dragEnterEvent(QDragEnterEvent* event)
{
    if (!device_->locked() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm_Main::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (device_->locked() || deviceBusy() || urls.isEmpty())
        return;
    event->acceptProposedAction();
    if (files_->openDropped(urls.first())) {
        showSettingsFileChange(true);
        rememberWindow();
    }
}

void TForm_Main::rememberWindow()
{
    WindowMemory memory = windowPlace(*this);
    memory.folder = files_->dialogFolder();
    memory.recentFiles = files_->recentFiles();
    // A settings file that cannot be written was reported at start-up already.
    saveWindowMemory(iniPath_, memory);
}

void TForm_Main::Action_Plik_Nowe_ustawienia()
{
    if (deviceBusy() || device_->locked() || !files_->newSettings())
        return;
    // New settings are for the default generation everywhere: the radio group follows.
    showCentralVersionChoice();
    Ustaw_WJ_na_komponentach();
    showSettingsFileChange(true);
}

void TForm_Main::runFileCommand(const std::function<bool()>& command, bool viewsToo)
{
    if (deviceBusy() || device_->locked() || !command())
        return;
    showSettingsFileChange(viewsToo);
    rememberWindow();
}

} // namespace velx
