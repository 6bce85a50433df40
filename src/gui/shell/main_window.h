#pragma once
// TForm_Main: the program's main window. It owns the open settings and texts (the core's
// sessions), the process-wide state (build code, interface language) and the device session
// (cable, presence poll, lock), and it is the frame every other window and tab lives in.

#include "common/program_settings.h"
#include "common/window_memory.h"
#include "device/device_session.h"
#include "link/driver_selection.h"
#include "protocol/unit_status.h"
#include "session/admin_login.h"
#include "service/usb_test_page.h"
#include "session/app_state.h"
#include "session/settings_session.h"
#include "session/texts_session.h"
#include "shell/settings_file_commands.h"
#include "transfer/image_transfer.h"

#include <QMainWindow>
#include <QStringList>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QElapsedTimer;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;

namespace velx {

class MainMenus;
class TopRow;
class StandardDialogLanguage;
class SettingsModel;
class SettingsTab1;
class SettingsTab2;
class StatusLine;
class TForm_Panel_Edycji;
class UpdateCheckWindow;
class TForm_Splash;
class PageControlWidget;
class TForm_Admin;
class TForm_Help;
class TAbout;
class TO_USB;
class UsbTestPage;
class TextsTab;
struct TextTransferWork;

// How the window is started: where its INI file is, which cable driver to use.
struct StartupOptions {
    QString iniPath; // empty: velx.ini where the program keeps it (see ini_file.h)
    std::optional<int> languageOverride; // --language N: used for this run, not written
    std::optional<device::DriverChoice> driverChoice; // command line; else the INI; else auto
    // Loads the driver (tests hand in a simulated unit they keep a pointer to).
    std::function<device::DriverLoad(const device::DriverChoice&)> loadDriver;
    // The lock that one program at a time holds on a real cable (not on the simulated unit);
    // empty: one in the system's temporary folder.
    QString cableLockPath;
};

// What the status line's version field shows.
enum class StatusLineKind {
    SupportedVersions, // which central versions the program supports (no unit identified)
    ConnectedUnit,     // the unit that answered the version query
};

class TForm_Main : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 1009;
    static constexpr int kClientHeight = 679;
    // Small enough for a 1600 x 1000 screen at 200 % (800 x 500 points, less the frame).
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 400;
    static constexpr int kFrameAllowance = 48; // title bar and borders of the window manager
    static constexpr int kSplashMs = 2000;

    explicit TForm_Main(StartupOptions options = {}, QWidget* parent = nullptr);
    ~TForm_Main() override;

    // The size the window is laid out for (1009 points wide), menu bar included.
    QSize designedSize() const;
    // The size a first window opens at: the designed one, or larger where the first settings
    // tab needs more to be seen whole (the screen's room bounds it at start-up).
    QSize firstWindowSize() const;

    // True when the start-up could not load a cable driver: the user has been told, and the
    // program ends without running.
    bool startupFailed() const { return startupFailed_; }

    // After the window is shown: the splash window and its 2000 ms timer.
    void showSplashAndStart();
    // No splash (screenshots, tests): the presence timer starts and one poll runs at once.
    void startWithoutSplash();

    // --- handlers (public so that the program's tests drive them like a user) ---
    // Device commands start their work and return; what it found is shown when it is over
    // (deviceSession().commandFinished follows).
    void Timer_SplashTimer();
    void Timer_USBTimer();
    void Wybor_Urzadzenia(int device, bool clearContents);
    void D1_Blokada(bool locked, bool hourglass);
    void Ustaw_WJ_na_komponentach();
    void RadioGroup_jaka_centralaClick();
    void Resetuj_Centrale();
    void changeInterfaceLanguage(int language); // Jezyk0Click .. Jezyk5Click
    void D1_VELX_Odczytaj_ustawienia();
    void D1_VELX_Zapisz_ustawienia();
    void Action_Plik_Nowe_ustawienia();
    void Action_Plik_Otworz_ustawienia();
    void Action_Plik_Zapisz_ustawienia();
    void Action_Plik_Zapisz_jako_ustawienia();
    // A settings file named on the command line: opened as Open would, without the dialog.
    void openSettingsFile(const QString& path);
    // The row edit dialog (main_window_edit.cpp).
    void Ustaw_Formatke_Panelow_Edycji(int page);
    void Importujkody1Click();
    void Sprwersj2Click();
    // Ctrl+G: the cursor of the current page's apartment grid goes to a number the user gives.
    void goToApartment();
    TForm_Panel_Edycji* rowEditDialog() const { return rowEdit_; } // made when first needed
    UpdateCheckWindow* updateCheckWindow(); // made when first needed
    TForm_Panel_Edycji* rowEditor();
    // Service tools (main_window_service.cpp).
    void Action_Opcje_AdminExecute(); // the login window
    void applyAdminLogin(LoginOutcome outcome);
    void OUSB1Click();
    void Dodatkowe1Click();
    void Onas1Click();
    TForm_Admin* adminWindow() const { return adminForm_; }
    // The Info menu's windows, each made when first opened.
    TO_USB* cableInfoWindow();
    TForm_Help* helpWindow();
    TAbout* aboutWindow();
    UsbTestPage* usbTestPage() const { return usbTestPage_; } // made when service mode first shows it
    UsbTestPage* ensureUsbTestPage();
    // The display texts tab (main_window_texts.cpp).
    void Action_VELX_odczytaj_teksty();
    void Action_VELX_zapisz_teksty();
    void D1_VELX_Odczytaj_teksty();
    void D1_VELX_Zapisz_teksty();
    void Action_Plik_Zapisz_jako_teksty();
    void Action_Plik_Otworz_teksty();
    void Action_Plik_Eksport_teksty();
    void Zapis_jezykow_do_pliku(const QString& path);
    void Odczyt_jezykow_z_pliku(const QString& path);
    void Eksport_jezykow_do_pliku(const QString& path);
    TextsTab* textsTab() const { return textsTab_; } // made when service mode first shows it
    TextsTab* ensureTextsTab();
    // The display texts differ from what was last read, written, opened or saved.
    bool textsUnsaved() const;
    // Settings or texts hold changes that would be lost (the caption's mark, the exit question).
    bool hasUnsavedWork() const;

    // --- state ---
    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    // The open settings (model, image, central version, file) and their model.
    SettingsSession& settingsSession() { return *session_; }
    const SettingsSession& settingsSession() const { return *session_; }
    // The display texts (the text table and its file).
    TextsSession& textsSession() { return texts_; }
    SettingsModel& settingsModel() { return session_->model(); }
    QString iniPath() const { return iniPath_; }
    const ProgramSettings& programSettings() const { return settings_; }
    QString fileDialogFolder() const { return files_->dialogFolder(); }
    device::Driver* driver() const { return device_->driver(); }
    DeviceSession& deviceSession() const { return *device_; }
    // What the status line's version field shows.
    StatusLineKind statusLineKind() const { return statusLineKind_; }
    bool installerPasswordHighlight() const { return installerHighlight_; }
    void setInstallerPasswordHighlight(bool on) { installerHighlight_ = on; }
    // The tab image a page carries now (11 or 12).
    int tabImage(int page) const;
    // True while a transfer or a command runs on the device thread.
    bool deviceBusy() const { return device_->busy(); }
    bool splashShown() const;
    void setFileDialogHandler(FileDialogHandler handler) { files_->setFileDialogHandler(std::move(handler)); }
    // A file dialog for any command: the start folder of all of them (the last one used) and
    // the same test handler. `filterPairs` in the string table's form. Empty when cancelled.
    QString pickFile(bool save, const QString& title, const QString& filterPairs, const QString& suffix)
    {
        return files_->pickFile(save, title, filterPairs, suffix);
    }
    // A short note on the status line (whole in its tooltip).
    void showStatusNote(const QString& note);
    // The serial number of the unit the status line shows (eight digits), or empty.
    QString shownSerialNumber() const;

    // Interface string `row` in the current language.
    QString text(int row) const;

    // The unit's settings read as a read from the unit does, for a comparison: the editor and
    // its version are left as they are; a failure has been told. `done` gets the read when the
    // job is over (not when nothing could start).
    void readUnitSettingsForComparison(std::function<void(const ReadResult&)> done);
    // Writes a backup's blocks 0..127 back into the unit, with the checks and the preview of
    // any write, only into a unit of the generation it was taken from; the editor stays.
    // `done` runs when the write is over (not when it could not start).
    void writeBackupToUnit(const QString& path, std::function<void()> done = {});

    // For the commands of other rooms (codes/paperwork_commands.cpp): an edit of the settings
    // model is committed, and the views and the caption's mark brought up to date.
    void showEditedSettings()
    {
        session_->commitEdit();
        refreshSettingsViews();
        showCaption();
    }

signals:
    // The settings model was refilled or cleared (read, open, new): the settings tabs redraw.
    void settingsModelChanged();
    // The interface strings were applied to the window: the tabs set their captions and lists.
    void interfaceStringsApplied();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction of the window's parts.
    void createFrame(); // actions, menus and tool bar
    QWidget* createTopRow(QWidget* parent);
    void createCentralArea(); // the top row and the pages over the status line
    void createPages(QWidget* parent);
    void hostSettingsTabs();
    // The second settings tab, built the first time it is needed.
    SettingsTab2* settingsTab2();
    void createRowEditDialog();
    void editCode(int apartment);
    void editHotelZone(int zone);
    void editParameters();
    void editRinging(int apartment);
    void editRingingOfAll();
    void showRowEditDialog(int page);
    void runTextTransfer(bool writing);
    void showTextTransferOutcome(const TextTransferWork& work, bool writing, int count);
    bool beginTransfer(); // false: nothing may start now
    void showLock(bool locked); // the named controls and menus follow the device session's lock
    void loadCableDriver(const StartupOptions& options);

    // Presence poll: a tick posts a poll to the device thread; its outcome is shown when it
    // comes back.
    void pollBeforeFirstCommand();
    void applyPoll(const PollOutcome& outcome, const QStringList& rtsReports);
    void showNoCable();
    void showCablePresent();
    void applyVersionAnswer(const device::VersionInfo& version);
    void Opisz_Statusbar(const device::UnitStatus& unit);
    void showUnitStatus(const device::UnitStatus& unit); // Opisz_Statusbar without the strings
    void setRtsLabel(bool high);
    void appendListeningLines(const QByteArray& bytes);

    // A settings transfer under the lock: `job` runs on the device thread with the request and
    // the window's prompts while this thread keeps painting; `passes`: what it will do, for the
    // one progress bar over all of it. `done` follows on this thread with how long of it the
    // user took to answer its questions (not transfer time).
    void runTransfer(std::function<QList<TransferPass>(const TransferRequest&)> passes,
                     std::function<void(DeviceLink&, const TransferRequest&, TransferEvents&)> job,
                     std::function<void(qint64 waitedForUserMs)> done);

    // Settings files.
    void showSettingsFileChange(bool viewsToo);
    void showCaption();
    void showWriteOutcome(const WriteResult& written, const QElapsedTimer& took, qint64 waitedForUserMs);
    void showTookNote(int row, const QElapsedTimer& took, qint64 waitedForUserMs = 0); // "Settings read from the unit (4.2 s)"            // the file's caption, with the mark of unsaved changes
    void rebuildRecentMenu();
    void openRecentFile(const QString& path);
    void rememberWindow();         // size, place, dialog folder and recent files into velx.ini
    void restoreWindow(const WindowMemory& memory);
    void refreshSettingsViews();

    void pageChanged(int index);
    void showCentralVersionChoice(); // the radio group shows the settings' central version
    void Action_Plik_Zamknij();
    void colourInstallerPasswordField();
    void createServiceTools();
    void driveRtsFromConsole(bool high, std::function<void(bool driven)> done);
    void runOnCableFromConsole(std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done);
    // `note`: the words for a backup and its whole path, as backupKeptText gives them.
    void showBackupPath(const QString& note);
    void showBackups(); // the backups' folder in the file manager
    bool askToKeepTexts(); // Save / Discard / Cancel for unsaved texts; true: go on

    // State.
    AppState state_;
    std::unique_ptr<SettingsSession> session_;
    TextsSession texts_;
    QString iniPath_;
    ProgramSettings settings_;
    bool installerHighlight_ = false;
    std::unique_ptr<SettingsFileCommands> files_;
    std::unique_ptr<StandardDialogLanguage> qtTexts_;

    // Device link.
    DeviceSession* device_ = nullptr;
    bool withoutCable_ = false; // the cable is another program's: files only
    bool simulatedUnit_ = false; // the built-in simulated unit stands in for a cable (caption mark)
    bool startupFailed_ = false;
    bool polledOnce_ = false;
    bool markRefreshQueued_ = false;   // a presence poll has come back since the start
    bool closeRequested_ = false; // closing waits for the device command under way
    int previousPage_ = 0;
    StatusLineKind statusLineKind_ = StatusLineKind::SupportedVersions;
    int previousLanguage_ = 0; // the language before the last switch

    // Timers and windows.
    QTimer* timerSplash_ = nullptr;
    QPointer<TForm_Splash> splash_;
    SettingsTab1* tab1_ = nullptr;
    SettingsTab2* tab2_ = nullptr;
    TForm_Panel_Edycji* rowEdit_ = nullptr;
    UpdateCheckWindow* updateCheck_ = nullptr;
    TForm_Admin* adminForm_ = nullptr;
    TO_USB* cableInfo_ = nullptr;
    TForm_Help* help_ = nullptr;
    TAbout* about_ = nullptr;
    UsbTestPage* usbTestPage_ = nullptr;
    device::OpenRefusal usbTestRefusal_ = device::OpenRefusal::Unknown; // why the console's last open was refused

    // Actions and menus (made by menus_), the top row's controls (topRow_'s).
    std::unique_ptr<MainMenus> menus_;
    TopRow* topRow_ = nullptr;
    QAction* actNew_ = nullptr;
    QAction* actOpen_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actSaveAs_ = nullptr;
    QAction* actImportCodes_ = nullptr;
    QAction* actClose_ = nullptr;
    QAction* actAdminLogin_ = nullptr;
    QAction* actRestart_ = nullptr;
    QAction* actUsbInfo_ = nullptr;
    QAction* actHelp_ = nullptr;
    QAction* actAbout_ = nullptr;
    QAction* actCheckVersion_ = nullptr;
    QAction* actReadSettings_ = nullptr;
    QAction* actWriteSettings_ = nullptr;
    QAction* actGoToApartment_ = nullptr;
    QAction* actLogOut_ = nullptr;
    QAction* actShowBackups_ = nullptr;
    std::array<QAction*, 6> languageItems_{};
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;

    // Controls.
    QButtonGroup* versionButtons_ = nullptr;
    QGroupBox* deviceGroup_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* gaugeStepLabel_ = nullptr; // the step of the job under way, beside the bar
    QLabel* cableNoteLabel_ = nullptr;
    QLabel* backupPathLabel_ = nullptr; // made at the first write with a backup
    PageControlWidget* pageControl_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    TextsTab* textsTab_ = nullptr;
};

} // namespace velx
