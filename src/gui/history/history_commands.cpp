// The window's Edit menu (see history_commands.h).

#include "history/history_commands.h"

#include "device/device_session.h"
#include "history/edit_history.h"
#include "history/history_window.h"
#include "shell/main_menus.h"
#include "shell/main_window.h"
#include "texts/texts_commands.h"
#include "texts/texts_tab.h"

#include <QAction>

namespace velx {

// Builds the history and wires the Edit menu to it. Every connection uses the window as its
// context and captures this, so the connections last as long as the window, and this object has to
// stay alive for that whole time.
HistoryCommands::HistoryCommands(TForm_Main& window) : window_(window)
{
    // The window is the history's QObject parent, so Qt deletes the history together with the
    // window.
    history_ = new EditHistory(window.settingsSession(), window.textsSession(), window.state().language, &window);
    // The stack is clean exactly where the caption shows no mark of unsaved changes.
    history_->setUnsavedCheck([&window] { return window.hasUnsavedWork(); });
    const MainActions& a = window.actions();
    // Once attached, the actions' captions and greyed state follow the stack by themselves.
    history_->attachActions(a.undo, a.redo);
    // The triggers go through the guarded methods below rather than straight to undo() and redo(),
    // so a busy or locked unit blocks the menu and its shortcuts.
    QObject::connect(a.undo, &QAction::triggered, &window, [this] { Action_Edycja_Cofnij(); });
    QObject::connect(a.redo, &QAction::triggered, &window, [this] { Action_Edycja_Ponow(); });
    QObject::connect(a.history, &QAction::triggered, &window, [this] {
        // An already open history window is raised and activated rather than built again.
        HistoryWindow* shown = historyWindow();
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    // The restored signal comes from every undo or redo, whether it starts in the menu or in the
    // history list.
    QObject::connect(history_, &EditHistory::restored, &window,
                     [this](bool centralVersionChanged) { showRestoredState(centralVersionChanged); });
}

HistoryWindow* HistoryCommands::historyWindow()
{
    // The dialog is built on first use only, and later calls return the same one.
    if (!historyWindow_) {
        historyWindow_ = new HistoryWindow(*history_, &window_);
        QObject::connect(&window_, &TForm_Main::interfaceStringsApplied, historyWindow_,
                         &HistoryWindow::applyInterfaceStrings);
        // Nothing is put back while the unit is being talked to.
        DeviceSession& device = window_.deviceSession();
        QObject::connect(&device, &DeviceSession::lockChanged, historyWindow_,
                         [this](bool locked) { historyWindow_->setEnabled(!locked); });
        // lockChanged reports only later changes, so the lock as it is now sets the starting
        // state.
        historyWindow_->setEnabled(!device.locked());
    }
    return historyWindow_;
}

void HistoryCommands::Action_Edycja_Cofnij()
{
    if (!window_.deviceBusy() && !window_.deviceSession().locked())
        history_->undo();
}

void HistoryCommands::Action_Edycja_Ponow()
{
    if (!window_.deviceBusy() && !window_.deviceSession().locked())
        history_->redo();
}

void HistoryCommands::showRestoredState(bool centralVersionChanged)
{
    // The central version choice is shown first. The version-dependent captions are redone only
    // when the version changed. The caption comes last, so it reflects the restored state and
    // whether it is unsaved.
    window_.showCentralVersionChoice();
    if (centralVersionChanged)
        window_.Ustaw_WJ_na_komponentach(); // the options' captions are the version's, as its choice shows them
    window_.refreshSettingsViews();
    // tab() is null until the texts tab exists, and then there is nothing to refresh.
    if (TextsTab* tab = window_.textsCommands().tab())
        tab->D1_Jezyki_z_Tablicy_do_Pol();
    window_.showCaption();
}

} // namespace velx
