// The window over the libftdi backend, with the libusb stand-in of the cable's chip linked into
// this test in place of libusb (core/link/fake_usb_library.cpp): a cable that is plugged in
// but will not open (no permission, held by another program) is told as such, with the
// reason and what to do, by every command that opens the cable; a cable that is not there is
// still "no cable".

#include "core/link/fake_usb_control.h"
#include "gui/shell/gui_test_support.h"
#include "service/service_commands.h"

#include "link/libftdi_driver.h"
#include "service/usb_test_page.h"
#include "ui_language/result_words.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <optional>

using namespace velx;
using namespace velx::testing;

namespace {

struct WindowOnLibftdi {
    explicit WindowOnLibftdi(const char* chipOptions)
    {
        application();
        velx_usb_standin_configure(chipOptions);
        StartupOptions startup;
        startup.iniPath = dir.filePath(QStringLiteral("velx.ini"));
        startup.languageOverride = kEnglish;
        // A cable driver takes the machine's one-program lock: this window takes one of its own,
        // so that test programs running side by side do not find each other holding the cable.
        startup.cableLockPath = dir.filePath(QStringLiteral("velx-cable.lock"));
        startup.loadDriver = [](const device::DriverChoice&) {
            device::DriverLoad load;
            load.driver = device::LibftdiDriver::create();
            return load;
        };
        window = std::make_unique<TForm_Main>(startup);
        // Texts are sent and read in service mode.
        window->state().serviceMode = true;
        window->Wybor_Urzadzenia(1, false);
    }
    void click(const char* button) const { window->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }

    QTemporaryDir dir;
    std::unique_ptr<TForm_Main> window;
};

struct Command {
    const char* name;
    std::function<void(WindowOnLibftdi&)> give;
};

const Command kCommands[] = {
    {"read settings", [](WindowOnLibftdi& w) { w.click("Button_Odczytaj_Dane_Podstawowe"); }},
    {"write settings", [](WindowOnLibftdi& w) { w.click("Button_Zapisz_Dane_Podstawowe"); }},
    {"read texts", [](WindowOnLibftdi& w) { w.click("D1_BitBtn_Jezyki_VELX_Odczyt"); }},
    {"write texts", [](WindowOnLibftdi& w) { w.click("D1_BitBtn_Jezyki_VELX_Zapis"); }},
    {"USB test command", [](WindowOnLibftdi& w) { w.window->serviceCommands().ensureUsbTestPage()->D1_Button_USB_Test_Wyslij_1Click(1); }},
    {"restart the unit", [](WindowOnLibftdi& w) { w.window->Resetuj_Centrale(); }},
};

} // namespace

TEST(WindowOnLibftdi, ACableThatWillNotOpenIsToldAsSuchByEveryCommand)
{
    struct Fault {
        const char* chip;
        device::OpenRefusal refusal;
    };
    const Fault faults[] = {
        {"access=denied", device::OpenRefusal::NoPermission},
        {"busy", device::OpenRefusal::Busy},
    };
    const QString cannotOpen = uiText(kEnglish, kCableRefusedRow);
    for (const Fault& fault : faults) {
        for (const Command& command : kCommands) {
            SCOPED_TRACE(std::string(fault.chip) + ", " + command.name);
            BoxRecorder boxes; // questions before a write answered Yes
            WindowOnLibftdi w(fault.chip);
            pollNow(*w.window);
            ASSERT_EQ(w.window->findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text(), uiText(kEnglish, 932));
            command.give(w);
            EXPECT_TRUE(waitForDevice(*w.window));
            EXPECT_TRUE(waitForDevice(*w.window));
            ASSERT_FALSE(boxes.boxes.empty());
            EXPECT_EQ(boxes.boxes.back().text.toStdString(), cableRefusedText(kEnglish, fault.refusal).toStdString());
            EXPECT_TRUE(boxes.boxes.back().text.startsWith(cannotOpen));
            EXPECT_FALSE(w.window->deviceSession().locked());
        }
    }
}

TEST(WindowOnLibftdi, ACableThatIsNotThereIsStillNoCable)
{
    const QString cannotOpen = uiText(kEnglish, kCableRefusedRow);
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        BoxRecorder boxes;
        WindowOnLibftdi w("absent");
        pollNow(*w.window);
        ASSERT_EQ(w.window->findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text(), uiText(kEnglish, 771));
        command.give(w);
        EXPECT_TRUE(waitForDevice(*w.window));
        ASSERT_FALSE(boxes.boxes.empty());
        const QString told = boxes.boxes.back().text; // after the question before a write of texts
        EXPECT_FALSE(told.contains(cannotOpen)) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("o connected device VELX")) || told.contains(QStringLiteral("No cable from VEL")))
            << told.toStdString();
    }
}
