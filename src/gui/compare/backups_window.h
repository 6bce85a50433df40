#pragma once
// The Backups window (File > Backups...): the backups of the unit's settings kept before every
// write, newest first, with the date and time, the unit's serial number and its version. A
// chosen backup can be compared with the unit or the editor, or written back into the unit
// (with the checks and the preview of any write). What needs the unit or the editor is asked
// of the owner by signal. With no backup yet, a line above the list says so and names the
// folder they will be kept in.

#include "transfer/settings_backup.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velx {

class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    BackupsWindow(const QString& folder, int language, QWidget* parent = nullptr);

    // Lists the folder's backups again.
    void refresh();
    void applyInterfaceStrings(int language);
    const QList<SettingsBackupEntry>& backups() const { return backups_; }
    // The chosen backup's path, or empty.
    QString chosenPath() const;
    void choose(int index);

signals:
    void compareWithUnitRequested(const QString& path);
    void compareWithEditorRequested(const QString& path);
    void writeRequested(const QString& path);

private:
    void showButtons();

    QString folder_;
    int language_;
    QList<SettingsBackupEntry> backups_;
    QLabel* none_;
    QTreeWidget* list_;
    QPushButton* withUnit_;
    QPushButton* withEditor_;
    QPushButton* write_;
    QPushButton* close_;
};

} // namespace velx
