#pragma once
// The compare window (File > Compare...): the editor's settings against the unit's, a settings
// file's or a backup's, field by field in the editor's terms, grouped by page. Each row has
// "Take this value", which sets that field of the editor to the other side's value; "Take
// all" takes every one. A taken value goes the way an accepted row edit goes: into the model,
// through the editor-to-image pass, and the window's views and unsaved mark follow
// (settingsEdited).

#include "editor/settings_changes.h"
#include "editor/settings_model.h"
#include "session/app_state.h"
#include "session/settings_session.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velx {

class CompareWindow : public QDialog {
    Q_OBJECT
public:
    CompareWindow(SettingsSession& session, AppState& state, QWidget* parent = nullptr);

    // Compares the editor with `other`, whose column is headed `otherName`.
    void compareWith(const SettingsModel& other, const QString& otherName);
    // The differences now listed (editor value first, the other side's second).
    const QList<SettingsChange>& changes() const { return changes_; }

    void takeValue(int index); // index into changes()
    void takeAll();
    void applyInterfaceStrings();
    // The differences listed again, after the editor changed.
    void showDifferences() { showChanges(); }

signals:
    // The editor's settings were changed by a taken value.
    void settingsEdited();
    // The sources the window asks its owner for: the unit, a settings file, a backup.
    void unitRequested();
    void fileRequested();
    void backupRequested();

protected:
    // Enter on a row of the list takes its value (the buttons inside the list are not reached
    // by Tab); it does not reach the dialog's Close.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChanges();
    void afterTaking(const EditStep& step);
    QString text(int row) const;

    SettingsSession& session_;
    SettingsModel& editor_;
    AppState& state_;
    std::optional<SettingsModel> other_;
    QString otherName_;
    QList<SettingsChange> changes_;
    QLabel* source_;
    QTreeWidget* list_;
    QPushButton* unit_;
    QPushButton* file_;
    QPushButton* backup_;
    QPushButton* takeAll_;
    QPushButton* close_;
};

} // namespace velx
