#pragma once
// The window's service tools: the administrator login and what it switches, the USB test
// page and its access to the cable, the restart of the unit, the backups' folder, and the
// windows of the Info menu.
// Each window is made the first time it is needed.

#include "service/usb_test_page.h"
#include "session/admin_login.h"

namespace velx {

class TForm_Main;
class TForm_Admin;
class TO_USB;
class TForm_Help;
class TAbout;

class ServiceCommands {
public:
    // Connects the Options and Info menus' items of `window`.
    explicit ServiceCommands(TForm_Main& window);

    void Action_Opcje_AdminExecute(); // the login window
    void applyAdminLogin(LoginOutcome outcome);
    void OUSB1Click();
    void Dodatkowe1Click();
    void Onas1Click();
    void showBackups(); // the backups' folder in the file manager
    void Resetuj_Centrale(); // asks, then restarts the unit

    TForm_Admin* adminWindow() const { return admin_; }
    TO_USB* cableInfoWindow();
    TForm_Help* helpWindow();
    TAbout* aboutWindow();
    UsbTestPage* usbTestPage() const { return usbTestPage_; } // made when service mode first shows it
    UsbTestPage* ensureUsbTestPage();

private:
    void driveRtsFromConsole(bool high, std::function<void(bool driven)> done);
    void runOnCableFromConsole(std::function<void(device::Cable&)> work, std::function<void(UsbTestHost::Run)> done);
    QString text(int row) const;
    int language() const;

    TForm_Main& window_;
    TForm_Admin* admin_ = nullptr;
    TO_USB* cableInfo_ = nullptr;
    TForm_Help* help_ = nullptr;
    TAbout* about_ = nullptr;
    UsbTestPage* usbTestPage_ = nullptr;
    device::OpenRefusal usbTestRefusal_ = device::OpenRefusal::Unknown; // why the console's last open was refused
};

} // namespace velx
