// The main window's service tools: the administrator login and what it switches, the USB test
// page's access to the cable, and the windows of the Info menu.

#include "shell/main_window.h"

#include "shell/screen_room.h"
#include "common/ini_file.h"
#include "link/rts_module.h"
#include "service/admin_window.h"
#include "service/info_windows.h"
#include "service/usb_test_page.h"
#include "shell/message_box.h"
#include "shell/page_control.h"
#include "shell/status_line.h"
#include "transfer/settings_backup.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFileInfo>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace velx {

void TForm_Main::createServiceTools()
{
    adminForm_ = new TForm_Admin(this);
    adminForm_->hashes = [this] { return readAdminPasswordHashes(IniFile::load(iniPath_)); };
    adminForm_->applyOutcome = [this](LoginOutcome outcome) { applyAdminLogin(outcome); };

    connect(actAdminLogin_, &QAction::triggered, this, &TForm_Main::Action_Opcje_AdminExecute);
    connect(actLogOut_, &QAction::triggered, this, [this] { applyAdminLogin(LoginOutcome::Logout); });
    connect(actShowBackups_, &QAction::triggered, this, &TForm_Main::showBackups);
    connect(actUsbInfo_, &QAction::triggered, this, &TForm_Main::OUSB1Click);
    connect(actHelp_, &QAction::triggered, this, &TForm_Main::Dodatkowe1Click);
    connect(actAbout_, &QAction::triggered, this, &TForm_Main::Onas1Click);
}

// The console's page is made the first time service mode shows it: most runs never need it.
UsbTestPage* TForm_Main::ensureUsbTestPage()
{
    if (usbTestPage_)
        return usbTestPage_;
    UsbTestHost host;
    host.language = [this] { return state_.language; };
    host.iniPath = [this] { return iniPath_; };
    host.setListening = [this](bool on) { device_->setListening(on); };
    host.lastRefusal = [this] { return usbTestRefusal_; };
    host.driveRts = [this](bool high, std::function<void(bool)> done) { driveRtsFromConsole(high, std::move(done)); };
    host.runOnCable = [this](std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done) {
        runOnCableFromConsole(std::move(work), std::move(done));
    };
    auto* page = pageControl_->mainPage(PageControlWidget::kUsbTestPage);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    usbTestPage_ = new UsbTestPage(std::move(host), page);
    layout->addWidget(usbTestPage_);
    connect(this, &TForm_Main::interfaceStringsApplied, usbTestPage_, &UsbTestPage::applyInterfaceStrings);
    usbTestPage_->applyInterfaceStrings();
    return usbTestPage_;
}

void TForm_Main::Action_Opcje_AdminExecute()
{
    adminForm_->showStrings(state_.language);
    adminForm_->adjustSize();
    fitToScreen(adminForm_, adminForm_->size(), this);
    adminForm_->exec();
}

// Every login ends in one of the four states. The pages follow through the device choice
// without clearing; neither the texts nor the central version code change (only a device
// choice that clears the settings sets the version of the newest units, which a texts file
// saved next would carry).
void TForm_Main::applyAdminLogin(LoginOutcome outcome)
{
    const LoginFlags flags = loginFlagsFor(outcome);
    state_.serviceMode = flags.serviceMode;
    installerHighlight_ = flags.installerHighlight;
    if (outcome == LoginOutcome::Wrong)
        MessageBox(text(480), QString(), MbError);
    // The console's listening cannot be switched off once its page is hidden.
    if (!state_.serviceMode && device_->listening() && usbTestPage_)
        usbTestPage_->D1_Button_USB_Test_Wylacz_Nasluchiwanie_USBClick();
    Wybor_Urzadzenia(state_.deviceNumber, false);
    if (state_.serviceMode)
        ensureUsbTestPage()->Odczytaj_Ustawienia_USB_Test_z_INI();
    actLogOut_->setVisible(state_.serviceMode);
    statusLine_->setServiceMode(state_.serviceMode);
}

void TForm_Main::showBackups()
{
    const QString folder = settingsBackupFolder(settings_);
    if (!QFileInfo(folder).isDir()) {
        MessageBox(text(878) + QLatin1Char('\n') + QDir::toNativeSeparators(folder), QString(), MbOk);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

TO_USB* TForm_Main::cableInfoWindow()
{
    if (!cableInfo_)
        cableInfo_ = new TO_USB(this);
    return cableInfo_;
}

TForm_Help* TForm_Main::helpWindow()
{
    if (!help_)
        help_ = new TForm_Help(this);
    return help_;
}

TAbout* TForm_Main::aboutWindow()
{
    if (!about_)
        about_ = new TAbout(this);
    return about_;
}

void TForm_Main::OUSB1Click()
{
    cableInfoWindow()->prepare(state_.language);
    cableInfo_->exec();
}

void TForm_Main::Dodatkowe1Click()
{
    helpWindow()->prepare(state_.language, session_->model());
    help_->exec();
}

void TForm_Main::Onas1Click()
{
    aboutWindow()->prepare(state_.language);
    about_->exec();
}

// The console's exchanges: under the lock with the hourglass, after the poll under way; the
// cable is opened for them and closed after.
void TForm_Main::runOnCableFromConsole(std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done)
{
    if (deviceBusy() || !driver()) {
        done(UsbTestHost::Run::NoCable);
        return;
    }
    pollBeforeFirstCommand();
    auto run = std::make_shared<UsbTestHost::Run>(UsbTestHost::Run::NoCable);
    auto refusal = std::make_shared<device::OpenRefusal>(device::OpenRefusal::Unknown);
    device_->start({DeviceJobKind::Command, true, [this, run, refusal, work = std::move(work)]() -> DeviceWorker::Job {
        if (!device_->cablePlugged())
            return {};
        *run = UsbTestHost::Run::OpenFailed;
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

void TForm_Main::driveRtsFromConsole(bool high, std::function<void(bool)> done)
{
    if (deviceBusy())
        return;
    if (!driver() || !device_->cablePresent()) {
        done(false);
        return;
    }
    auto opened = std::make_shared<bool>(false);
    device_->start({DeviceJobKind::Command, false, [opened, high]() -> DeviceWorker::Job {
        return [opened, high](DeviceLink& link) { *opened = device::driveRtsLine(link.rts, link.cable, high); };
    }, [this, opened, high, done = std::move(done)] {
        if (*opened)
            setRtsLabel(high);
        done(*opened);
    }});
}

} // namespace velx
