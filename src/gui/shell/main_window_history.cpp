// The main window's Edit menu: undo and redo of every edit of the settings and texts, and the
// history window. The history itself is history/edit_history.h.

#include "shell/main_window.h"

#include "history/edit_history.h"
#include "history/history_window.h"
#include "shell/main_menus.h"
#include "texts/texts_commands.h"
#include "texts/texts_tab.h"

#include <QAction>

namespace velx {

void TForm_Main::createEditHistory()
{
    history_ = new EditHistory(*session_, texts_, state_.language, this);
    // The stack is clean exactly where the caption shows no mark of unsaved changes.
    history_->setUnsavedCheck([this] { return hasUnsavedWork(); });
    const MainActions& a = menus_->actions();
    history_->attachActions(a.undo, a.redo);
    connect(a.undo, &QAction::triggered, this, &TForm_Main::Action_Edycja_Cofnij);
    connect(a.redo, &QAction::triggered, this, &TForm_Main::Action_Edycja_Ponow);
    connect(a.history, &QAction::triggered, this, [this] {
        HistoryWindow* shown = historyWindow();
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    connect(history_, &EditHistory::restored, this, &TForm_Main::showRestoredState);
}

HistoryWindow* TForm_Main::historyWindow()
{
    if (!historyWindow_) {
        historyWindow_ = new HistoryWindow(*history_, this);
        connect(this, &TForm_Main::interfaceStringsApplied, historyWindow_, &HistoryWindow::applyInterfaceStrings);
        // Nothing is put back while the unit is being talked to.
        connect(device_, &DeviceSession::lockChanged, historyWindow_,
                [this](bool locked) { historyWindow_->setEnabled(!locked); });
        historyWindow_->setEnabled(!device_->locked());
    }
    return historyWindow_;
}

void TForm_Main::Action_Edycja_Cofnij()
{
    if (!deviceBusy() && !device_->locked())
        history_->undo();
}

void TForm_Main::Action_Edycja_Ponow()
{
    if (!deviceBusy() && !device_->locked())
        history_->redo();
}

void TForm_Main::showRestoredState(bool centralVersionChanged)
{
    showCentralVersionChoice();
    if (centralVersionChanged)
        Ustaw_WJ_na_komponentach(); // the options' captions are the version's, as its choice shows them
    refreshSettingsViews();
    if (TextsTab* tab = textsCommands_->tab())
        tab->D1_Jezyki_z_Tablicy_do_Pol();
    showCaption();
}

} // namespace velx
