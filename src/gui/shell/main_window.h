#pragma once
// TForm_Main: the program's main window. It owns the process-wide state (central version,
// build code, device-link flags, file names, interface language), the cable handle and the
// presence poll, and it is the frame every other window and tab lives in.

#include "session/app_state.h"
#include "common/program_settings.h"
#include "link/cable.h"
#include "link/driver_selection.h"
#include "protocol/protocol.h"
#include "link/rts_module.h"
#include "protocol/unit_status.h"
#include "transfer/image_transfer.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace velx {

class SettingsModel;
class StatusLine;
class TForm_Splash;
class PageControlWidget;

// How the window is started: where its INI file is, which cable driver to use.
struct StartupOptions {
    QString iniPath; // empty: velx.ini where the program keeps it (see ini_file.h)
    std::optional<int> languageOverride; // --language N: used for this run, not written
    std::optional<device::DriverChoice> driverChoice; // command line; else the INI; else auto
    // Loads the driver (tests hand in a simulated unit they keep a pointer to).
    std::function<device::DriverLoad(const device::DriverChoice&)> loadDriver;
};

// Who picks a file for the file commands (tests answer instead of a dialog). Gets whether a
// file is to be saved, the dialog's title, its filter in the dialog's form, the start folder;
// returns the chosen path, empty when cancelled.
using FileDialogHandler =
    std::function<QString(bool save, const QString& title, const QString& filter, const QString& folder)>;

class TForm_Main : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 1009;
    static constexpr int kClientHeight = 679;
    static constexpr int kSplashMs = 2000;
    static constexpr int kPollMs = 100;
    static constexpr int kTabImageInactive = 11;
    static constexpr int kTabImageActive = 12;

    explicit TForm_Main(StartupOptions options = {}, QWidget* parent = nullptr);
    ~TForm_Main() override;

    // True when the start-up could not load a cable driver: the user has been told, and the
    // program ends without running.
    bool startupFailed() const { return startupFailed_; }

    // After the window is shown: the splash window and its 2000 ms timer.
    void showSplashAndStart();
    // No splash (screenshots, tests): the presence timer starts and one poll runs at once.
    void startWithoutSplash();

    // --- handlers (public so that the program's tests drive them like a user) ---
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

    // --- state ---
    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    SettingsModel& settingsModel() { return *model_; }
    QString iniPath() const { return iniPath_; }
    const ProgramSettings& programSettings() const { return settings_; }
    QString fileDialogFolder() const { return dialogFolder_; }
    device::Driver* driver() const { return driver_.get(); }
    bool installerPasswordHighlight() const { return installerHighlight_; }
    void setInstallerPasswordHighlight(bool on) { installerHighlight_ = on; }
    // The tab image a page carries now (11 or 12).
    int tabImage(int page) const;
    // True while a device exchange (poll, transfer, restart) runs on the worker thread.
    bool deviceBusy() const { return deviceBusy_; }
    bool splashShown() const;
    void setFileDialogHandler(FileDialogHandler handler) { fileDialog_ = std::move(handler); }

    // Interface string `row` in the current language.
    QString text(int row) const;

signals:
    // The settings model was refilled or cleared (read, open, new): the settings tabs redraw.
    void settingsModelChanged();
    // The interface strings were applied to the window: the tabs set their captions and lists.
    void interfaceStringsApplied();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class TransferEventsForWindow;

    // Construction of the window's parts.
    void createActions();
    void createMenus();
    void createToolBar();
    QWidget* createTopRow();
    QGroupBox* createFileGroup();
    QGroupBox* createVersionGroup();
    QGroupBox* createDeviceGroup();
    void createPages();
    void loadCableDriver(const StartupOptions& options);

    // Presence poll parts.
    struct PollOutcome;
    void pollOnWorker(bool probe, bool listening, PollOutcome& outcome);
    void showNoCable();
    void showCablePresent();
    void applyProbe(const PollOutcome& outcome);
    void applyVersionAnswer(const device::VersionInfo& version);
    void Opisz_Statusbar(const device::UnitStatus& unit);
    void showVersionLabel();
    void showConnectionLabel();
    void setRtsLabel(bool high);
    void appendListeningLines(const QByteArray& bytes);

    // Device work runs on a worker thread while this thread keeps painting; user input to the
    // window waits until the work is over.
    void runDeviceWork(const std::function<void()>& work);
    // A settings transfer under the lock: `transfer` runs on the worker, `afterwards` on this
    // thread before the interface is unlocked.
    void runTransfer(const std::function<void(const TransferRequest&, TransferEvents&)>& transfer,
                     const std::function<void()>& afterwards = {});
    // Who hears of failed cable calls and of the driver's own problems during device work.
    void setDeviceReports(const std::function<void(const QString&)>& report);
    // Runs `function` on the user-interface thread and waits for it.
    void onUiThread(const std::function<void()>& function);

    // Settings files.
    QString chooseFile(bool save, int titleRow);
    bool writeSettingsTo(const QString& path);
    void refreshSettingsViews();

    void pageChanged(int index);
    void setTabImage(int page, int image);
    void Action_Plik_Zamknij();
    void colourInstallerPasswordField();

    // State.
    AppState state_;
    std::unique_ptr<SettingsModel> model_;
    QString iniPath_;
    ProgramSettings settings_;
    QString dialogFolder_;
    QString statusText_; // what follows string 772 on the status line
    int connectionRow_ = 0; // 770, 771, or 0 before the first poll
    bool installerHighlight_ = false;
    FileDialogHandler fileDialog_;

    // Device link.
    std::unique_ptr<device::Driver> driver_;
    std::unique_ptr<device::Cable> cable_;
    std::unique_ptr<device::RtsModule> rts_;
    bool startupFailed_ = false;
    bool deviceBusy_ = false;
    bool closeRequested_ = false;
    bool waitCursor_ = false;
    int previousPage_ = 0;

    // Timers and windows.
    QTimer* timerSplash_ = nullptr;
    QTimer* timerUsb_ = nullptr;
    QPointer<TForm_Splash> splash_;

    // Actions and menus.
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
    std::array<QAction*, 6> languageItems_{};
    QActionGroup* languageGroup_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QMenu* infoMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;

    // Controls.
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
    QLabel* cableNoteLabel_ = nullptr;
    PageControlWidget* pageControl_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

} // namespace velx
