#pragma once
// The window's Edit menu: undo and redo of every edit of the settings and texts, and the
// history window (made when first opened). The history itself is edit_history.h.

namespace velx {

class TForm_Main;
class EditHistory;
class HistoryWindow;

class HistoryCommands {
public:
    // Makes the window's history and connects the Edit menu's items.
    explicit HistoryCommands(TForm_Main& window);

    EditHistory& history() const { return *history_; }
    HistoryWindow* historyWindow();
    void Action_Edycja_Cofnij();
    void Action_Edycja_Ponow();

private:
    void showRestoredState(bool centralVersionChanged); // after an undo or redo

    TForm_Main& window_;
    EditHistory* history_ = nullptr;
    HistoryWindow* historyWindow_ = nullptr;
};

} // namespace velx
