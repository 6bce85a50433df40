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
#include "service/service_commands.h"
#include "session/app_state.h"
#include "session/settings_session.h"
#include "session/texts_session.h"
#include "history/history_commands.h"
#include "settings/settings_tabs_host.h"
#include "settings/settings_transfer_commands.h"
#include "shell/settings_file_commands.h"
#include "transfer/image_transfer.h"

#include <QMainWindow>
#include <QStringList>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace velx {

class EditHistory;
class MainMenus;
class TopRow;
class StandardDialogLanguage;
class SettingsModel;
class StatusLine;
class TForm_Splash;
class PageControlWidget;
class TextsCommands;
class ServiceCommands;
struct MainActions;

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
    void Resetuj_Centrale() { serviceCommands_->Resetuj_Centrale(); }
    void changeInterfaceLanguage(int language); // Jezyk0Click .. Jezyk5Click
    void D1_VELX_Odczytaj_ustawienia() { transfers_->D1_VELX_Odczytaj_ustawienia(); }
    void D1_VELX_Zapisz_ustawienia() { transfers_->D1_VELX_Zapisz_ustawienia(); }
    void Action_Plik_Nowe_ustawienia();
    void Action_Plik_Otworz_ustawienia() { runFileCommand([this] { return files_->open(); }, true); }
    void Action_Plik_Zapisz_ustawienia() { runFileCommand([this] { return files_->save(); }, false); }
    void Action_Plik_Zapisz_jako_ustawienia() { runFileCommand([this] { return files_->saveAs(); }, false); }
    // A settings file named on the command line: opened as Open would, without the dialog.
    void openSettingsFile(const QString& path)
    {
        runFileCommand([this, path] { return files_->askToKeepChanges() && files_->openPath(path); }, true);
    }
    // The row edit dialog, Import codes, Go to apartment, Check program version.
    RowEditCommands& rowEdits() { return tabs_->rowEdits(); }
    SettingsFileCommands& settingsFiles() { return *files_; }
    // The service tools and the Info menu's windows (service/service_commands.h).
    ServiceCommands& serviceCommands() { return *serviceCommands_; }
    // The display texts tab's commands (texts/texts_commands.h).
    TextsCommands& textsCommands() { return *textsCommands_; }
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

    // Read and Write of the settings, the read for a comparison, a backup written back.
    SettingsTransferCommands& settingsTransfers() { return *transfers_; }

    // For the commands of other rooms (codes/paperwork_commands.cpp): an edit of the settings
    // model is committed (one step of the undo history, named `step`), and the views and the
    // caption's mark brought up to date.
    void showEditedSettings(const EditStep& step = {})
    {
        session_->commitEdit(step);
        refreshSettingsViews();
        showCaption();
    }

    // For the commands of other rooms: the start of every transfer (false: nothing may start
    // now), the unit's version answer and status, the caption, the views and the window's parts.
    bool beginTransfer();
    void applyVersionAnswer(const device::VersionInfo& version);
    void showUnitStatus(const device::UnitStatus& unit); // Opisz_Statusbar without the strings
    void showCaption(); // the file's caption, with the mark of unsaved changes
    PageControlWidget* pageControl() const { return pageControl_; }
    StatusLine* statusLine() const { return statusLine_; }
    TopRow* topRow() const { return topRow_; }
    void Opisz_Statusbar(const device::UnitStatus& unit); // the interface strings, then the unit
    void refreshSettingsViews(); // the settings tabs redraw
    const MainActions& actions() const; // the menus' and tool bar's actions
    // A device command given during the splash or before the first poll: the splash goes and
    // the poll runs first, so that the command knows whether the cable is there.
    void pollBeforeFirstCommand();

    // The undo history of the settings and texts, and the Edit menu's commands.
    EditHistory& editHistory() const { return historyCommands_->history(); }
    HistoryCommands& historyCommands() { return *historyCommands_; }
    void showCentralVersionChoice(); // the radio group shows the settings' central version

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
    void showLock(bool locked); // the named controls and menus follow the device session's lock
    void loadCableDriver(const StartupOptions& options);

    // Presence poll: a tick posts a poll to the device thread; its outcome is shown when it
    // comes back.
    void applyPoll(const PollOutcome& outcome, const QStringList& rtsReports);
    void showNoCable();


    // Settings files.
    void showSettingsFileChange(bool viewsToo);
    // A file command runs only while the unit is not being talked to; what it changed is shown
    // and the window's memory (dialog folder, recent files) kept.
    void runFileCommand(const std::function<bool()>& command, bool viewsToo);
    void rebuildRecentMenu();
    void openRecentFile(const QString& path);
    void rememberWindow();         // size, place, dialog folder and recent files into velx.ini

    void pageChanged(int index);
    void Action_Plik_Zamknij();
    void colourInstallerPasswordField();

    // State.
    AppState state_;
    std::unique_ptr<SettingsSession> session_;
    TextsSession texts_;
    QString iniPath_;
    ProgramSettings settings_;
    bool installerHighlight_ = false;
    std::unique_ptr<SettingsFileCommands> files_;
    std::unique_ptr<StandardDialogLanguage> qtTexts_;
    std::unique_ptr<TextsCommands> textsCommands_;
    std::unique_ptr<ServiceCommands> serviceCommands_;
    std::unique_ptr<SettingsTransferCommands> transfers_;
    std::unique_ptr<HistoryCommands> historyCommands_;
    std::unique_ptr<SettingsTabsHost> tabs_; // and their row edit commands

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

    // The actions and menus, the top row's controls.
    std::unique_ptr<MainMenus> menus_;
    TopRow* topRow_ = nullptr;

    // Controls.
    PageControlWidget* pageControl_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

} // namespace velx
