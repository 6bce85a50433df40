// The window's service tools (see service_commands.h).

#include "service/service_commands.h"

#include "common/ini_file.h"
#include "link/rts_module.h"
#include "protocol/protocol.h"
#include "service/admin_window.h"
#include "service/info_windows.h"
#include "shell/main_menus.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/page_control.h"
#include "shell/screen_room.h"
#include "shell/status_line.h"
#include "transfer/settings_backup.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace velx {

ServiceCommands::ServiceCommands(TForm_Main& window)
    : window_(window)
{
    // The dialog is parented to the main window and reused for every login.
    admin_ = new TForm_Admin(&window);
    // velx.ini is loaded again at each call, so hashes changed in the file take effect at the next
    // login without a restart.
    admin_->hashes = [this] { return readAdminPasswordHashes(IniFile::load(window_.iniPath())); };
    admin_->applyOutcome = [this](LoginOutcome outcome) { applyAdminLogin(outcome); };

    const MainActions& a = window.actions();
    // The main window is the connection context, so the connections end when the window is
    // destroyed.
    QObject::connect(a.adminLogin, &QAction::triggered, &window, [this] { Action_Opcje_AdminExecute(); });
    QObject::connect(a.logOut, &QAction::triggered, &window, [this] { applyAdminLogin(LoginOutcome::Logout); });
    QObject::connect(a.showBackups, &QAction::triggered, &window, [this] { showBackups(); });
    QObject::connect(a.usbInfo, &QAction::triggered, &window, [this] { OUSB1Click(); });
    QObject::connect(a.help, &QAction::triggered, &window, [this] { Dodatkowe1Click(); });
    QObject::connect(a.about, &QAction::triggered, &window, [this] { Onas1Click(); });
}

QString ServiceCommands::text(int row) const
{
    return window_.text(row);
}

int ServiceCommands::language() const
{
    return window_.state().language;
}

// The console's page is made the first time service mode shows it: most runs never need it.
UsbTestPage* ServiceCommands::ensureUsbTestPage()
{
    if (usbTestPage_)
        return usbTestPage_;
    // The page only reaches the window through these callbacks, each of which calls back into this
    // object.
    UsbTestHost host;
    host.language = [this] { return language(); };
    host.iniPath = [this] { return window_.iniPath(); };
    host.setListening = [this](bool on) { window_.deviceSession().setListening(on); };
    // Returns the refusal stored by runOnCableFromConsole on its last Refused run.
    host.lastRefusal = [this] { return usbTestRefusal_; };
    host.driveRts = [this](bool high, std::function<void(bool)> done) { driveRtsFromConsole(high, std::move(done)); };
    host.runOnCable = [this](std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done) {
        runOnCableFromConsole(std::move(work), std::move(done));
    };
    auto* page = window_.pageControl()->mainPage(PageControlWidget::kUsbTestPage);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    usbTestPage_ = new UsbTestPage(std::move(host), page);
    layout->addWidget(usbTestPage_);
    // Connected before the first apply, so the page follows later language changes and also
    // carries the current captions from the start.
    QObject::connect(&window_, &TForm_Main::interfaceStringsApplied, usbTestPage_, &UsbTestPage::applyInterfaceStrings);
    usbTestPage_->applyInterfaceStrings();
    return usbTestPage_;
}

void ServiceCommands::Action_Opcje_AdminExecute()
{
    admin_->showStrings(language());
    // The dialog is sized to its translated captions before it is fitted to the screen over the
    // main window.
    admin_->adjustSize();
    fitToScreen(admin_, admin_->size(), &window_);
    admin_->exec();
}

// Every login ends in one of the four states. The pages follow through the device choice
// without clearing; neither the texts nor the central version code change (only a device
// choice that clears the settings sets the version of the newest units, which a texts file
// saved next would carry).
void ServiceCommands::applyAdminLogin(LoginOutcome outcome)
{
    // The flags decide both service mode and the installer-password highlight. Logout, for
    // example, ends service mode.
    const LoginFlags flags = loginFlagsFor(outcome);
    window_.state().serviceMode = flags.serviceMode;
    window_.setInstallerPasswordHighlight(flags.installerHighlight);
    if (outcome == LoginOutcome::Wrong)
        MessageBox(text(480), QString(), MbError);
    // The console's listening cannot be switched off once its page is hidden.
    if (!window_.state().serviceMode && window_.deviceSession().listening() && usbTestPage_)
        usbTestPage_->D1_Button_USB_Test_Wylacz_Nasluchiwanie_USBClick();
    window_.Wybor_Urzadzenia(window_.state().deviceNumber, false);
    // Every entry into service mode reloads the console's settings from the ini file; the first
    // entry also creates the page.
    if (window_.state().serviceMode)
        ensureUsbTestPage()->Odczytaj_Ustawienia_USB_Test_z_INI();
    // The logout action is only offered while service mode is on.
    window_.actions().logOut->setVisible(window_.state().serviceMode);
    window_.statusLine()->setServiceMode(window_.state().serviceMode);
}

void ServiceCommands::showBackups()
{
    const QString folder = settingsBackupFolder(window_.programSettings());
    // A missing folder shows message 878 with the folder's native path instead of opening
    // anything.
    if (!QFileInfo(folder).isDir()) {
        MessageBox(text(878) + QLatin1Char('\n') + QDir::toNativeSeparators(folder), QString(), MbOk);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

TO_USB* ServiceCommands::cableInfoWindow()
{
    // Created on first use, parented to the main window, and reused for later showings.
    if (!cableInfo_)
        cableInfo_ = new TO_USB(&window_);
    return cableInfo_;
}

TForm_Help* ServiceCommands::helpWindow()
{
    if (!help_)
        help_ = new TForm_Help(&window_);
    return help_;
}

TAbout* ServiceCommands::aboutWindow()
{
    if (!about_)
        about_ = new TAbout(&window_);
    return about_;
}

void ServiceCommands::OUSB1Click()
{
    // prepare chooses the language text before every modal showing.
    cableInfoWindow()->prepare(language());
    cableInfo_->exec();
}

void ServiceCommands::Dodatkowe1Click()
{
    helpWindow()->prepare(language(), window_.settingsModel());
    help_->exec();
}

void ServiceCommands::Onas1Click()
{
    aboutWindow()->prepare(language());
    about_->exec();
}

void ServiceCommands::Resetuj_Centrale()
{
    // Does nothing while another device job runs or when no driver is loaded.
    if (window_.deviceBusy() || !window_.driver())
        return;
    // Polls first, so cablePresent inside the job reflects the cable as it is now.
    window_.pollBeforeFirstCommand();
    window_.deviceSession().start({DeviceJobKind::Command, false, [this]() -> DeviceWorker::Job {
        if (!window_.deviceSession().cablePresent()) {
            // No cable, or one that would not open at the poll just made (and why).
            const auto refusal = window_.deviceSession().cableRefusal();
            MessageBox(refusal ? cableRefusedText(language(), *refusal) : text(733), QString(), MbWarning);
            // An empty Job ends the command without touching the cable. The same happens when the
            // restart question is not answered Yes.
            return {};
        }
        if (MessageBox(text(723), QString(), MbWarningYesNo) != IdYes) // "Restart the panel?"
            return {};
        return [](DeviceLink& link) { device::restartUnit(link.cable); };
    }, {}});
}

// The console's exchanges: under the lock with the hourglass, after the poll under way; the
// cable is opened for them and closed after.
void ServiceCommands::runOnCableFromConsole(std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done)
{
    if (window_.deviceBusy() || !window_.driver()) {
        done(UsbTestHost::Run::NoCable);
        return;
    }
    window_.pollBeforeFirstCommand();
    // Shared because the work lambda writes these values and the finishing lambda reads them. An
    // unplugged cable never changes run, so done gets NoCable.
    auto run = std::make_shared<UsbTestHost::Run>(UsbTestHost::Run::NoCable);
    auto refusal = std::make_shared<device::OpenRefusal>(device::OpenRefusal::Unknown);
    window_.deviceSession().start({DeviceJobKind::Command, true, [this, run, refusal, work = std::move(work)]() -> DeviceWorker::Job {
        if (!window_.deviceSession().cablePlugged())
            return {};
        *run = UsbTestHost::Run::OpenFailed;
        // Outcomes: a refused open gives Refused with its reason, any other failed open gives
        // OpenFailed, and a successful open gives Ran, then the work, then close.
        return [run, refusal, work](DeviceLink& link) {
            if (!link.cable.openAndConfigure()) {
                if (link.cable.refusedLastOpen()) {
                    *run = UsbTestHost::Run::Refused;
                    *refusal = link.cable.lastOpenRefusal();
                }
                return;
            }
            *run = UsbTestHost::Run::Ran;
            work(link.cable);
            link.cable.close();
        };
    }, [this, run, refusal, done = std::move(done)] {
        if (*run == UsbTestHost::Run::Refused)
            usbTestRefusal_ = *refusal;
        done(*run);
    }});
}

void ServiceCommands::driveRtsFromConsole(bool high, std::function<void(bool)> done)
{
    // While a device job runs, the call returns without calling done at all; the no-driver and
    // no-cable cases below do call done(false).
    if (window_.deviceBusy())
        return;
    if (!window_.driver() || !window_.deviceSession().cablePresent()) {
        done(false);
        return;
    }
    auto opened = std::make_shared<bool>(false);
    window_.deviceSession().start({DeviceJobKind::Command, false, [opened, high]() -> DeviceWorker::Job {
        return [opened, high](DeviceLink& link) { *opened = device::driveRtsLine(link.rts, link.cable, high); };
    }, [this, opened, high, done = std::move(done)] {
        // The status line's RTS indicator changes only when driveRtsLine reported success.
        if (*opened)
            window_.statusLine()->setRts(high);
        done(*opened);
    }});
}

} // namespace velx
