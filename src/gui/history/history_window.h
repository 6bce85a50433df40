#pragma once
// Edit > History of edits...: the steps of the undo history in a list, the start of the
// history first and the current step selected. Choosing a step (a click, the arrow keys) puts
// the editor back to the state after it; the steps after it stay to be redone. The saved
// state carries the save icon.

#include <QDialog>

class QLabel;
class QPushButton;
class QUndoView;

namespace velx {

class EditHistory;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(EditHistory& history, QWidget* parent = nullptr);

    QUndoView* view() const { return view_; }
    void applyInterfaceStrings();

private:
    EditHistory& history_;
    QLabel* hint_;
    QUndoView* view_;
    QPushButton* close_;
};

} // namespace velx
