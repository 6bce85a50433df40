#pragma once
// The row along the top of the main window: the file commands' buttons, the choice of the
// central unit's generation, and the device group (installer password with its eye button,
// Read and Write, the progress bar with the step under way, the cable note).

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velx {

struct MainActions;

class TopRow : public QWidget {
    Q_OBJECT
public:
    // The buttons trigger the window's actions and follow their enabled state.
    TopRow(const MainActions& actions, QWidget* parent);

    // Captions and tooltips in `language`.
    void applyTexts(int language);
    // The installer password field shows the digits of `text` (at most eight).
    void setInstallerPassword(const QString& text);
    // The radio button of `centralVersionCode` checked (the default generation's for an
    // unknown code).
    void showCentralVersion(int centralVersionCode);
    // The whole path of the last backup (of settings or texts) under the progress bar, to be
    // selected and copied; it stays until the next write. `note` as backupKeptText gives it.
    void showBackupPath(const QString& note);

    QGroupBox* fileGroup() const { return fileGroup_; }
    const std::array<QPushButton*, 4>& fileButtons() const { return fileButtons_; }
    QGroupBox* versionGroup() const { return versionGroup_; }
    QButtonGroup* versionButtons() const { return versionButtons_; }
    QGroupBox* deviceGroup() const { return deviceGroup_; }
    QLabel* passwordLabel() const { return passwordLabel_; }
    QLineEdit* passwordEdit() const { return passwordEdit_; }
    QToolButton* showPasswordButton() const { return showPasswordButton_; }
    QPushButton* readButton() const { return readButton_; }
    QPushButton* writeButton() const { return writeButton_; }
    QProgressBar* gauge() const { return gauge_; }
    QLabel* gaugeStepLabel() const { return gaugeStepLabel_; }
    QLabel* cableNoteLabel() const { return cableNoteLabel_; }

private:
    QGroupBox* createFileGroup(const MainActions& actions);
    QGroupBox* createVersionGroup();
    QGroupBox* createDeviceGroup(const MainActions& actions);

    QGroupBox* fileGroup_ = nullptr;
    std::array<QPushButton*, 4> fileButtons_{};
    QGroupBox* versionGroup_ = nullptr;
    QButtonGroup* versionButtons_ = nullptr;
    QGroupBox* deviceGroup_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QToolButton* showPasswordButton_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* gaugeStepLabel_ = nullptr;
    QLabel* cableNoteLabel_ = nullptr;
    QLabel* backupPathLabel_ = nullptr; // made at the first write with a backup
};

} // namespace velx
