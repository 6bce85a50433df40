// The main window against the simulated central unit: start-up, presence poll and status
// line, lock, close query, restart, installer-password field.

#include "gui/shell/gui_test_support.h"
#include "shell/window_widgets.h"

#include "common/ini_file.h"
#include "editor/settings_model.h"
#include "shell/status_line.h"
#include "protocol/protocol.h"
#include "ui_language/interface_language.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velx;
using namespace velx::testing;

namespace {

// Drives the main window, TForm_Main, against the simulated central unit through the shared test
// support. Most tests build a WindowOnSimulator, run a poll with pollNow or start a device command
// and then waitForDevice. They then check labels, timers, the frames the unit received and the
// message boxes a BoxRecorder caught. Several tests write their own ini file or driver loader to
// steer language, driver choice and the cable lock. The expected status strings end in padding
// spaces, so the comparisons match them exactly, spaces included.
const QString kNoCable = QStringLiteral("Connection status: No VEL-USB cable connected      ");
// The windows of these tests run on the built-in simulated unit, which is never called a cable.
const QString kConnected = QStringLiteral("Connection status: simulated central unit, no cable     ");
// Shown on the version row whenever no unit has answered a version probe.
const QString kSupported =
    QStringLiteral("This program supports VELX centrals v5.3, v5.5, v6.0, v6.1, v5.50, v6.10          ");
// Only the start of the version row; each case below adds the version, role and build part that
// follows it.
const QString kConnectedUnit = QStringLiteral("Connected VELX central version ");

QString labelText(const WindowOnSimulator& w, const char* name)
{
    return w.find<QLabel>(name)->text();
}

// The square is red (240, 10, 10) without a cable and green (10, 240, 10) when a unit answers.
QColor squareColour(const WindowOnSimulator& w)
{
    return w.find<StatusSquare>("StatusBar")->squareColour();
}

// Looks the timer up by object name; Qt's findChild gives null when no child carries the name.
QTimer* timer(const WindowOnSimulator& w, const char* name)
{
    return w.window->findChild<QTimer*>(QString::fromLatin1(name));
}

} // namespace

TEST(MainWindowStartUp, ReachesTheRunningStateAfterTheSplash)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    // A failed start-up would have left no running window to check the rest against.
    ASSERT_FALSE(window.startupFailed());

    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  [simulated unit]"));
    // The default simulated unit reports 161, which checks the fourth radio item, index 3.
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 161);
    EXPECT_TRUE(w.find<QRadioButton>("RadioGroup_jaka_centrala_item_3")->isChecked());
    // Device number 1 and file format word 4 are the state a fresh start leaves.
    EXPECT_EQ(window.state().deviceNumber, 1);
    EXPECT_EQ(window.state().fileFormatWord, 4);
    EXPECT_EQ(window.fileDialogFolder(), documentsFolder()); // never the program's folder
    // Each of these object names must exist, since other code and tests look the widgets up by
    // name.
    for (const char* name : {"ToolBar", "ToolButton_Plik_Nowy", "ToolButton_Plik_Otworz_Ustawienia",
                             "ToolButton_Plik_Zapisz_ustawienia_do_pliku", "ToolButton_importuj_kody",
                             "GroupBox_Operacje_Na_Plikach", "Button_Nowe_Ustawienia", "Button_Otworz_Ustawienia",
                             "Button_Zapisz_Ustawienia", "Button_Zapisz_Jako_Ustawienia", "RadioGroup_jaka_centrala",
                             "GroupBox_Zapisz_Odczyt_VELX", "Edit_Haslo_Instalatora",
                             "Button_Odczytaj_Dane_Podstawowe", "Button_Zapisz_Dane_Podstawowe", "Gauge_VELX",
                             "PageControl", "D1_TabSheet_Ustawienia_1", "D1_TabSheet_Ustawienia_2",
                             "D1_TabSheet_Jezyki", "D1_TabSheet_USB_Test", "Label2_status_baru", "StatusBar",
                             "Label221_status_baru", "Label_serial_numer", "Label_RTX"})
        EXPECT_NE(w.find(name), nullptr) << name;

    // Nothing polls while the splash is up.
    window.show();
    // Starts Timer_Splash at 2000 ms and leaves Timer_USB stopped, so no frame may reach the unit
    // while the splash is up.
    window.showSplashAndStart();
    EXPECT_TRUE(window.splashShown());
    EXPECT_TRUE(timer(w, "Timer_Splash")->isActive());
    EXPECT_EQ(timer(w, "Timer_Splash")->interval(), 2000);
    EXPECT_FALSE(timer(w, "Timer_USB")->isActive());
    EXPECT_TRUE(w.unit->receivedFrames().isEmpty());

    // Calls the splash timer's slot directly instead of waiting 2000 ms; it ends the splash,
    // starts Timer_USB at 100 ms and polls once at once.
    window.Timer_SplashTimer();
    EXPECT_TRUE(waitForDevice(window));
    EXPECT_FALSE(window.splashShown());
    EXPECT_FALSE(timer(w, "Timer_Splash")->isActive());
    EXPECT_TRUE(timer(w, "Timer_USB")->isActive());
    EXPECT_EQ(timer(w, "Timer_USB")->interval(), 100);
    // One poll ran at once: the unit was found and probed.
    EXPECT_TRUE(window.deviceSession().cablePresent());
    EXPECT_TRUE(window.deviceSession().versionProbed());
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kConnected);
    // The whole start-up, poll and probe included, must run without a single box.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MainWindowStartUp, LanguageComesFromTheIniFileUnlessGivenForTheRun)
{
    BoxRecorder boxes;
    {
        // The second argument is the language stored in the ini file; no override is given, so the
        // file decides.
        WindowOnSimulator w(QString(), kGerman);
        EXPECT_EQ(w.window->state().language, kGerman);
        // Row 0 of the texts is the title of the menu named Plik; withoutMnemonic strips the
        // accelerator marker before comparing.
        EXPECT_EQ(withoutMnemonic(w.window->findChild<QMenu*>(QStringLiteral("Plik"))->title()), uiText(kGerman, 0));
        // The checked language action follows the language value, 2 for German.
        EXPECT_TRUE(w.window->findChild<QAction*>(QStringLiteral("Jezyk2"))->isChecked());
    }
    {
        // A bad value starts in Polish, and the file then holds 0.
        WindowOnSimulator w(QString(), 7);
        // A stored 7 lies outside the known languages, so the window falls back to Polish and
        // writes 0 back to the file.
        EXPECT_EQ(w.window->state().language, kPolish);
        EXPECT_EQ(IniFile::load(w.iniPath).value("VELX", "Jezyk"), QStringLiteral("0"));
    }
    {
        // --language 1 with German in the file: English for this run, the file keeps 2.
        WindowOnSimulator w(QString(), kGerman, kEnglish);
        // The third argument is the run's override: the interface follows it while the ini value
        // stays untouched.
        EXPECT_EQ(w.window->state().language, kEnglish);
        EXPECT_EQ(withoutMnemonic(w.window->findChild<QMenu*>(QStringLiteral("Plik"))->title()), QStringLiteral("File"));
        EXPECT_EQ(IniFile::load(w.iniPath).value("VELX", "Jezyk"), QStringLiteral("2"));
    }
}

TEST(MainWindowStartUp, MissingDriverTellsTheUserAndEnds)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    StartupOptions startup;
    startup.iniPath = dir.filePath("velx.ini");
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
    startup.languageOverride = kEnglish;
    // The loader hands back no driver and the NoDriver error, so the window must give up during
    // construction.
    startup.loadDriver = [](const device::DriverChoice&) {
        device::DriverLoad load;
        load.error = device::DriverError::NoDriver;
        return load;
    };
    // The box appears inside the constructor, which is why the recorder is created first.
    TForm_Main window(startup);
    EXPECT_TRUE(window.startupFailed());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Install the USB driver!"));
    // After a failed start-up this call does nothing: no splash and no poll timer.
    window.showSplashAndStart();
    EXPECT_FALSE(window.splashShown());
    EXPECT_FALSE(window.findChild<QTimer*>(QStringLiteral("Timer_USB"))->isActive());
}

TEST(PresencePoll, WithoutCableShowsNoCableState)
{
    BoxRecorder boxes;
    // With this option the simulator reports no unit behind the cable.
    WindowOnSimulator w(QStringLiteral("absent"));
    pollNow(*w.window);
    EXPECT_FALSE(w.window->deviceSession().cablePresent());
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kNoCable);
    EXPECT_EQ(squareColour(w), QColor(240, 10, 10));
    EXPECT_EQ(labelText(w, "Label_RTX"), QStringLiteral("OFF"));
    // With no unit there is no serial number, so the label shows only its prefix.
    EXPECT_EQ(labelText(w, "Label_serial_numer"), QStringLiteral("Sn:"));
    EXPECT_EQ(labelText(w, "Label221_status_baru"), kSupported);
    EXPECT_EQ(w.window->statusLineKind(), StatusLineKind::SupportedVersions);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(PresencePoll, UnitPresentFillsTheStatusLine)
{
    // One case per simulated firmware: options for the simulator, the serial bytes placed in the
    // unit's memory and what the status line, serial label, radio group and restart action must
    // show.
    struct Case {
        const char* options;
        std::array<int, 4> serialBytes;
        int expectedCode;
        int expectedRadioItem;
        QString expectedStatus;
        QString expectedSerial;
        bool restartEnabled;
    };
    const Case cases[] = {
        {"version=161,build=101", {12, 3, 45, 7}, 161, 3, " 610, Slave, K-01", "Sn:12034507", false},
        {"version=167,build=212", {12, 100, 45, 7}, 161, 3, " 617, Custom, K-12", "Sn: Brak", true},
        {"version=157,build=2", {1, 2, 3, 4}, 155, 2, " 557, Master, K-02", "Sn:", true},
        {"version=60,build=5", {1, 2, 3, 4}, 60, 1, " 60, ", "Sn:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        BoxRecorder boxes;
        WindowOnSimulator w(QString::fromLatin1(c.options));
        for (int i = 0; i < 4; ++i)
            w.unit->settings()[device::kSerialNumberBlock * 8 + 1 + i] = static_cast<std::uint8_t>(c.serialBytes[i]);
        pollNow(*w.window);
        EXPECT_TRUE(w.window->deviceSession().cablePresent());
        EXPECT_EQ(labelText(w, "Label2_status_baru"), kConnected);
        EXPECT_EQ(squareColour(w), QColor(10, 240, 10));
        EXPECT_EQ(labelText(w, "Label221_status_baru"), kConnectedUnit + c.expectedStatus);
        EXPECT_EQ(w.window->statusLineKind(), StatusLineKind::ConnectedUnit);
        EXPECT_EQ(labelText(w, "Label_serial_numer"), c.expectedSerial);
        EXPECT_EQ(w.window->settingsSession().centralVersionCode(), c.expectedCode);
        EXPECT_TRUE(w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1")
                                             .arg(c.expectedRadioItem).toLatin1().constData())->isChecked());
        EXPECT_EQ(w.window->findChild<QAction*>(QStringLiteral("Ponowne_uruchomienie_centrali"))->isEnabled(),
                  c.restartEnabled);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

TEST(PresencePoll, ProbesWithRtsHighThenLow)
{
    BoxRecorder boxes;
    {
        // This unit answers only while RTS is low, so the probe must fall back from high to low
        // and the RTS label ends OFF.
        WindowOnSimulator w(QStringLiteral("rts=low"));
        pollNow(*w.window);
        EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 161);
        EXPECT_EQ(w.window->statusLineKind(), StatusLineKind::ConnectedUnit);
        EXPECT_EQ(labelText(w, "Label_RTX"), QStringLiteral("OFF"));
        EXPECT_FALSE(w.unit->rtsHigh());
        // Four unanswered version frames with RTS high, then the answer with RTS low.
        EXPECT_EQ(w.framesWith(device::CmdVersion), 5);
    }
    {
        // Answered at the first try with RTS high, so a single version frame goes out and the
        // label reads ON.
        WindowOnSimulator w(QStringLiteral("rts=high"));
        pollNow(*w.window);
        EXPECT_EQ(w.window->statusLineKind(), StatusLineKind::ConnectedUnit);
        EXPECT_EQ(labelText(w, "Label_RTX"), QStringLiteral("ON"));
        EXPECT_EQ(w.framesWith(device::CmdVersion), 1);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(PresencePoll, ProbesOncePerPlugIn)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Three polls with the unit still plugged in send one version frame: the probe runs only once
    // per plug-in.
    pollNow(*w.window);
    pollNow(*w.window);
    pollNow(*w.window);
    EXPECT_EQ(w.framesWith(device::CmdVersion), 1);

    // Pulled out: the next poll shows no cable and re-arms the probe.
    w.unit->setPlugged(false);
    pollNow(*w.window);
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kNoCable);
    EXPECT_EQ(labelText(w, "Label221_status_baru"), kSupported);
    // Losing the cable clears the probed flag, so the next plug-in is probed again.
    EXPECT_FALSE(w.window->deviceSession().versionProbed());

    w.unit->setPlugged(true);
    pollNow(*w.window);
    // Counts are cumulative, so 2 means exactly one new probe after re-plugging.
    EXPECT_EQ(w.framesWith(device::CmdVersion), 2);
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kConnected);
    EXPECT_EQ(w.window->statusLineKind(), StatusLineKind::ConnectedUnit);
}

TEST(PresencePoll, SilentUnitIsProbedOnceAndLeavesTheVersionAlone)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("silent-after=0"));
    // Item 1 selects version 60 before the unit goes quiet, so the check below shows the probe did
    // not change it.
    w.find<QRadioButton>("RadioGroup_jaka_centrala_item_1")->click(); // 60
    pollNow(*w.window);
    pollNow(*w.window);
    EXPECT_TRUE(w.window->deviceSession().cablePresent());
    EXPECT_TRUE(w.window->deviceSession().versionProbed());
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 60);
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kConnected);
    // With no answer the version row stays at the supported-versions text even though the cable is
    // present.
    EXPECT_EQ(labelText(w, "Label221_status_baru"), kSupported);
    EXPECT_EQ(w.framesWith(device::CmdVersion), 8); // both halves of one probe, 4 tries each
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MainWindow, RadioGroupSelectsTheCentralVersion)
{
    // Each generation brings its own option captions and forces the values that have no
    // meaning on it: option 3 is "work with module" (on) up to v5.5 and the three-digit hotel
    // (off) on v6.1, and only v6.1 has a second module and a P2 output to set.
    BoxRecorder boxes;
    WindowOnSimulator w;
    SettingsModel& model = w.window->settingsModel();
    // Reads the caption label of one option bit by its numbered object name.
    const auto caption = [&](int option) {
        return w.find<QLabel>(QStringLiteral("D1_Label_Parametry_centrali_bit_%1").arg(option).toLatin1().constData())
            ->text();
    };
    const QString primary = QStringLiteral("Primary central"), delay = QStringLiteral("Delay opening of INPUT");
    // The captions are compared exactly as the window shows them.
    const QString module = QStringLiteral("Work with modlue"), hotel = QStringLiteral("3 digits hotel");
    const QString strike = QStringLiteral("Reverse eletric door strike."), multi = QStringLiteral("Multimaster");
    // Per radio item: the version code, the captions of options 2, 3, 15 and 16 (empty where the
    // generation has no such option) and the values it forces on option 3, the second module and
    // output P2.
    const struct {
        int item;
        int version;
        QString option2, option3, option15, option16;
        int option3Value, module2, outputP2;
    } cases[] = {
        {0, 53, primary, module, {}, {}, 1, 0, 0},
        {1, 60, delay, module, strike, {}, 1, 0, 0},
        {2, 155, primary, module, {}, multi, 1, 0, 0},
        {3, 161, delay, hotel, strike, multi, 0, 2, 1},
        {0, 53, primary, module, {}, {}, 1, 0, 0}, // back from the generation with a second module
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The values a user might have left: each differs from what the generation forces.
        model.setListValue(SettingsList::Option3, 1 - c.option3Value);
        // A second-module value of 1 must become 0 on the older generations and 2 on v6.1.
        model.setListValue(SettingsList::Module2Function, 1);
        model.setListValue(SettingsList::OutputP2, 1 - c.outputP2);
        w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(c.item).toLatin1().constData())->click();
        EXPECT_EQ(w.window->settingsSession().centralVersionCode(), c.version);
        EXPECT_EQ(caption(2), c.option2);
        EXPECT_EQ(caption(3), c.option3);
        EXPECT_EQ(caption(15), c.option15);
        EXPECT_EQ(caption(16), c.option16);
        EXPECT_EQ(model.listValue(SettingsList::Option3), c.option3Value);
        EXPECT_EQ(model.listValue(SettingsList::Module2Function), c.module2);
        EXPECT_EQ(model.listValue(SettingsList::OutputP2), c.outputP2);
    }

    // Choosing v6.1 again keeps what the user set on its second module since.
    w.find<QRadioButton>("RadioGroup_jaka_centrala_item_3")->click();
    model.setListValue(SettingsList::Module2Function, 1);
    model.setListValue(SettingsList::OutputP2, 0);
    // Clicking the item that is already checked must not force the values again, so the user's 1
    // and 0 survive.
    w.find<QRadioButton>("RadioGroup_jaka_centrala_item_3")->click();
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 1);
    EXPECT_EQ(model.listValue(SettingsList::OutputP2), 0);
}

TEST(MainWindow, CloseQueryAnsweredNoKeepsTheWindow)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    // The recorder answers the next box with No, so close() returns false and the window stays
    // shown.
    boxes.answers = {IdNo};
    EXPECT_FALSE(w.window->close());
    EXPECT_TRUE(w.window->isVisible());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Are you sure want to exit the VELX?"));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("VELX v3.12"));
    EXPECT_EQ(boxes.boxes[0].flags, 36);

    // A Yes lets the close go through and hides the window.
    boxes.answers = {IdYes};
    EXPECT_TRUE(w.window->close());
    EXPECT_FALSE(w.window->isVisible());
}

TEST(MainWindowLock, DisablesTheNamedControlsAndRefusesTabChanges)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    window.show();
    // Starts polling without the splash, so Timer_USB is running before the lock stops it.
    window.startWithoutSplash();
    EXPECT_TRUE(waitForDevice(window));
    auto* tabs = w.find<QTabWidget>("PageControl");
    QTabBar* bar = tabs->tabBar();
    ASSERT_EQ(tabs->currentIndex(), 0);
    // The front tab uses picture 12 and the tabs behind use 11.
    EXPECT_EQ(window.tabImage(0), 12);
    EXPECT_EQ(window.tabImage(1), 11);

    // Locking stops the poll timer, disables the file and device controls, the toolbar and the
    // Plik menu, and sets a wait cursor.
    window.D1_Blokada(true, true);
    EXPECT_TRUE(window.deviceSession().locked());
    EXPECT_FALSE(timer(w, "Timer_USB")->isActive());
    for (const char* name : {"GroupBox_Operacje_Na_Plikach", "GroupBox_Zapisz_Odczyt_VELX",
                             "Button_Odczytaj_Dane_Podstawowe", "Button_Zapisz_Dane_Podstawowe", "ToolBar"})
        EXPECT_FALSE(w.find(name)->isEnabled()) << name;
    EXPECT_FALSE(window.findChild<QMenu*>(QStringLiteral("Plik"))->menuAction()->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Neither a click on the second tab nor Ctrl+Tab may turn the page while locked, and the
    // pictures stay as they were.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(window.tabImage(0), 12);

    // Unlocking restores every control and the poll timer and removes the wait cursor, leaving no
    // override cursor at all.
    window.D1_Blokada(false, false);
    EXPECT_FALSE(window.deviceSession().locked());
    EXPECT_TRUE(timer(w, "Timer_USB")->isActive());
    for (const char* name : {"GroupBox_Operacje_Na_Plikach", "GroupBox_Zapisz_Odczyt_VELX",
                             "Button_Odczytaj_Dane_Podstawowe", "Button_Zapisz_Dane_Podstawowe", "ToolBar"})
        EXPECT_TRUE(w.find(name)->isEnabled()) << name;
    EXPECT_TRUE(window.findChild<QMenu*>(QStringLiteral("Plik"))->menuAction()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Once unlocked, the same click turns the page and the two pictures swap.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(window.tabImage(0), 11);
    EXPECT_EQ(window.tabImage(1), 12);
}

// The tab in front carries a picture of its own; the pages behind share another, and the
// pictures follow the page brought to the front.
TEST(MainWindow, TabPicturesFollowThePageInFront)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    auto* tabs = w.find<QTabWidget>("PageControl");
    // Compares the tab icons as 12 by 12 images, since QIcon objects cannot be compared directly.
    const auto picture = [tabs](int index) { return tabs->tabIcon(index).pixmap(QSize(12, 12)).toImage(); };
    ASSERT_EQ(tabs->currentIndex(), 0);
    const QImage front = picture(0);
    const QImage behind = picture(1);
    ASSERT_FALSE(front.isNull());
    ASSERT_FALSE(behind.isNull());
    EXPECT_NE(front, behind);

    tabs->setCurrentIndex(1);
    // After turning the page the pictures swap: the new front tab has the front picture and the
    // old one has the picture of the pages behind.
    EXPECT_EQ(picture(0), behind);
    EXPECT_EQ(picture(1), front);
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the focus is in the window.
TEST(MainWindow, CtrlTabTurnsThePagesFromAnyControl)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    w.window->activateWindow();
    // Qt's window shortcuts fire only in the active window, so the test waits for activation
    // before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    auto* tabs = w.find<QTabWidget>("PageControl");
    auto* password = w.find<QLineEdit>("Edit_Haslo_Instalatora");
    password->setFocus();
    ASSERT_EQ(tabs->currentIndex(), 0);
    // The keys go to the password field rather than the tab widget, so the page turn must be
    // handled for the whole window.
    QTest::keyClick(password, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    QTest::keyClick(password, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST(MainWindow, DeviceChoiceShowsTheTabsOfTheMode)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    auto* tabs = w.find<QTabWidget>("PageControl");
    const auto visible = [&] {
        std::vector<bool> v;
        for (int i = 0; i < tabs->count(); ++i)
            v.push_back(tabs->isTabVisible(i));
        return v;
    };
    // In normal mode only the first two of the four tabs are shown, and the password field has its
    // plain background (255, 251, 240).
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(w.find<QLineEdit>("Edit_Haslo_Instalatora")->palette().color(QPalette::Base), QColor(255, 251, 240));

    // The second tab is brought to the front first, to show that the device choice brings the
    // first tab back.
    tabs->setCurrentIndex(1);
    window.state().serviceMode = true;
    window.setInstallerPasswordHighlight(true);
    // With service mode set, choosing device 1 shows all four tabs, brings the first one to the
    // front and resets the pictures to match.
    window.Wybor_Urzadzenia(1, false);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(window.tabImage(0), 12);
    EXPECT_EQ(window.tabImage(1), 11);
    EXPECT_EQ(window.tabImage(2), 11);
    // The highlight set just before turns the password field's background green.
    EXPECT_EQ(w.find<QLineEdit>("Edit_Haslo_Instalatora")->palette().color(QPalette::Base), QColor(0, 255, 0));

    window.state().serviceMode = false;
    window.setInstallerPasswordHighlight(false);
    // The same device choice outside service mode hides the last two tabs again.
    window.Wybor_Urzadzenia(1, false);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, false, false}));
}

TEST(MainWindow, RestartNeedsACableAndAYes)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("build=5"));
    // Counts the frames the unit received that equal the restart command; each match adds 1
    // through the bool.
    const auto restartFrames = [&] {
        int n = 0;
        for (const QByteArray& f : w.unit->receivedFrames())
            n += f == device::Protocol::frame(device::CmdControl, device::ControlRestart);
        return n;
    };
    // The cable pulled out: the poll the command runs first finds none.
    w.unit->setPlugged(false);
    // The command polls first, finds no cable, warns and sends nothing.
    w.window->Resetuj_Centrale();
    EXPECT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("No cable from VEL is plugged into the USB port."));
    EXPECT_EQ(boxes.boxes[0].flags, 48);

    w.unit->setPlugged(true);
    // The poll after re-plugging lets the window see the cable again before the restart asks its
    // question.
    pollNow(*w.window);
    boxes.boxes.clear();
    // Answering No to the question must send no restart frame.
    boxes.answers = {IdNo};
    w.window->Resetuj_Centrale();
    EXPECT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Restart the panel?"));
    EXPECT_EQ(boxes.boxes[0].flags, 52);
    EXPECT_EQ(restartFrames(), 0);

    boxes.answers = {IdYes};
    w.window->Resetuj_Centrale();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_EQ(restartFrames(), 1);
    // The restart is the last frame the unit received, and it matches the three literal bytes.
    EXPECT_EQ(w.unit->receivedFrames().last(), QByteArray::fromHex("22FE21"));
}

TEST(InstallerPasswordField, MaskedDigitsOnlyAndShownWhileHeld)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    auto* edit = w.find<QLineEdit>("Edit_Haslo_Instalatora");
    // The field starts with eight digits, shown masked.
    EXPECT_EQ(edit->text(), QStringLiteral("94637310"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("123456789"));
    // The ninth typed digit is dropped: the field holds at most eight.
    EXPECT_EQ(edit->text(), QStringLiteral("12345678"));

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("12ab3-4"));
    // Letters and the dash are dropped as they are typed, leaving 1234.
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    QGuiApplication::clipboard()->setText(QStringLiteral("5x6 7y8\n90"));
    edit->end(false);
    edit->paste();
    // The pasted text keeps only its digits, 567890; with four places left, 5678 is added, giving
    // 12345678.
    EXPECT_EQ(edit->text(), QStringLiteral("12345678"));

    auto* show = w.find<QToolButton>("Button_Pokaz_Haslo_Instalatora");
    // The button is put in its down state and its signals are emitted by hand, which is what
    // holding it and letting go would do.
    show->setDown(true);
    emit show->pressed();
    // While the button is held the field shows its digits, and letting go masks them again.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    show->setDown(false);
    emit show->released();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

TEST(InstallerPasswordField, StartsFromTheIniSetting)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    const QString ini = dir.filePath("velx.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Jezyk=1 starts the window in English, and the installer value mixes a space and letters in
    // with its digits.
    file.write("[VELX]\nJezyk=1\nInstallerField=9463 12x34\n");
    file.close();
    StartupOptions startup;
    startup.iniPath = ini;
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
    // The loader gives a simulated unit, so the window starts on it without any real cable.
    startup.loadDriver = [](const device::DriverChoice&) {
        device::DriverLoad load;
        load.driver = std::make_unique<device::SimulatedCentralUnit>();
        return load;
    };
    TForm_Main window(startup);
    // Whatever the file holds, the field keeps to digits.
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Edit_Haslo_Instalatora"))->text(),
              QStringLiteral("94631234"));
}

namespace {

// The simulated unit behind a cable whose RTS calls fail.
class FailingRtsDriver : public device::Driver {
public:
    explicit FailingRtsDriver(device::SimulatorOptions options) : unit(std::move(options)) {}
    // When this is set to anything but FT_OK, setBaudRate returns it without calling the unit.
    device::FtStatus baud = device::FT_OK; // what setting the baud rate gives
    QString name() const override { return QStringLiteral("failing-rts"); }
    device::FtStatus openByDescription(const char* d, device::FtHandle* h) override { return unit.openByDescription(d, h); }
    device::FtStatus close(device::FtHandle h) override { return unit.close(h); }
    device::FtStatus read(device::FtHandle h, std::uint8_t* b, std::uint32_t n, std::uint32_t* r) override
    {
        return unit.read(h, b, n, r);
    }
    device::FtStatus write(device::FtHandle h, const std::uint8_t* b, std::uint32_t n, std::uint32_t* w) override
    {
        return unit.write(h, b, n, w);
    }
    device::FtStatus setBaudRate(device::FtHandle h, std::uint32_t rate) override
    {
        return baud != device::FT_OK ? baud : unit.setBaudRate(h, rate);
    }
    device::FtStatus setTimeouts(device::FtHandle h, std::uint32_t r, std::uint32_t w) override
    {
        return unit.setTimeouts(h, r, w);
    }
    device::FtStatus setRts(device::FtHandle) override { return device::FT_IO_ERROR; }
    device::FtStatus clrRts(device::FtHandle) override { return device::FT_IO_ERROR; }
    device::FtStatus purgeReceive(device::FtHandle h) override { return unit.purgeReceive(h); }
    // Pauses are asked of the simulated unit, so timing is the same as on the plain simulator.
    bool needsPauses() const override { return unit.needsPauses(); }

    device::SimulatedCentralUnit unit;
};

} // namespace

// In the window's interface language.
TEST(PresencePoll, RtsFailuresGoToTheStatusLineNotToABox)
{
    // The expected error text for each interface language.
    const std::pair<int, QString> cases[] = {
        {kEnglish, QStringLiteral("FT_SetRTS - General IO Error...")},
        {kGerman, QStringLiteral("FT_SetRTS - Allgemeiner E/A-Fehler...")},
    };
    for (const auto& [language, words] : cases) {
        SCOPED_TRACE(language);
        BoxRecorder boxes;
        application();
        QTemporaryDir dir;
        // The window is built on the failing driver through startupOnDriver, with an ini file in
        // the temporary folder and the case's language.
        TForm_Main window(startupOnDriver(dir.filePath("velx.ini"), language, [] {
            return std::make_unique<FailingRtsDriver>(device::SimulatorOptions{});
        }));
        pollNow(window);
        // RTS failures must not raise a message box; they are reported on the status line only.
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
        // Label_device_message carries the driver error text in the window's language.
        const QString told = window.findChild<QLabel*>(QStringLiteral("Label_device_message"))->text();
        EXPECT_TRUE(told.contains(words)) << told.toStdString();
        // The unit still answered, and the status line says so.
        EXPECT_EQ(window.statusLineKind(), StatusLineKind::ConnectedUnit);
    }
}

TEST(PresencePoll, NoTickRunsWhileDeviceWorkIsUnderWay)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    pollNow(*w.window);
    // A write shows its preview while the transfer is under way; a tick that comes then must
    // not touch the cable (here it would find the cable pulled out).
    bool asked = false;
    // The handler runs while the write is under way; inside it the cable is pulled, a tick is
    // fired by hand and events are processed, then the cable goes back.
    WritePreviewHandler previous = setWritePreviewHandler([&](const QStringList&) {
        asked = true;
        w.unit->setPlugged(false);
        w.window->Timer_USBTimer();
        QCoreApplication::processEvents();
        w.unit->setPlugged(true);
        return false;
    });
    w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    // The previous handler is put back, so later tests see the usual preview.
    setWritePreviewHandler(std::move(previous));
    EXPECT_TRUE(asked);
    // Had the tick polled, it would have found no cable and the status line would now read
    // kNoCable.
    EXPECT_TRUE(w.window->deviceSession().cablePresent());
    EXPECT_EQ(labelText(w, "Label2_status_baru"), kConnected);
}

TEST(MainWindowStartUp, DriverChoiceFromTheIniFile)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    const QString ini = dir.filePath("velx.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Driver=simulator=absent picks the built-in simulator and passes absent to it as its option.
    file.write("[VELX]\nJezyk=1\n[USB]\nDriver=simulator=absent\n");
    file.close();
    StartupOptions startup;
    startup.iniPath = ini;
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
    // No loadDriver is set, so the window picks its driver from the ini file.
    TForm_Main window(startup);
    ASSERT_FALSE(window.startupFailed());
    ASSERT_NE(window.driver(), nullptr);
    EXPECT_EQ(window.driver()->name(), QStringLiteral("simulator"));
    pollNow(window);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text(), kNoCable);
}

TEST(MainWindow, ResizableAndItsLeastSizeFitsAHalfScaledSmallScreen)
{
    // A 1600 x 1000 screen at 200 % offers 800 x 500 points, less the window manager's frame.
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    // The smallest size the window accepts is the larger, in each direction, of its minimum size
    // and its minimum size hint.
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    // With the window manager's frame allowance added, that size must fit 800 by 500 points.
    EXPECT_LE(least.width() + TForm_Main::kFrameAllowance, 800);
    EXPECT_LE(least.height() + TForm_Main::kFrameAllowance, 500);
    // A maximum above the minimum in both directions keeps the window resizable.
    EXPECT_GT(window.maximumWidth(), window.minimumWidth());
    EXPECT_GT(window.maximumHeight(), window.minimumHeight());
    // Made that small, the controls are still there to scroll to.
    window.resize(least);
    window.show();
    QCoreApplication::processEvents();
    // At the smallest size the device button and the status line are still shown.
    EXPECT_TRUE(w.find("Button_Zapisz_Dane_Podstawowe")->isVisible());
    EXPECT_TRUE(w.find("StatusLine")->isVisible());
}

TEST(PresencePoll, CableThatCannotBeConfiguredIsToldOnTheStatusLine)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    const StartupOptions startup = startupOnDriver(dir.filePath("velx.ini"), kEnglish, [] {
        auto driver = std::make_unique<FailingRtsDriver>(device::SimulatorOptions{});
        // Setting the baud rate fails as well, so the cable cannot be configured at all.
        driver->baud = device::FT_IO_ERROR;
        return driver;
    });
    TForm_Main window(startup);
    pollNow(window);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    // The baud-rate failure, like the RTS ones, is reported on the status line and never in a box.
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("Label_device_message"))
                    ->text()
                    .contains(QStringLiteral("FT_SetBaudRate - General IO Error...")));
}

TEST(MainWindowStartUp, UnknownDriverInTheIniFileIsToldAndAutoIsUsed)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    const QString ini = dir.filePath("velx.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // serial is not a driver name the window knows.
    file.write("[VELX]\nJezyk=1\n[USB]\nDriver=serial\n");
    file.close();
    StartupOptions startup;
    startup.iniPath = ini;
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
    std::optional<device::DriverChoice::Kind> chosen;
    // Records the kind of driver the window asked for, and gives a simulated unit whatever the
    // choice.
    startup.loadDriver = [&chosen](const device::DriverChoice& choice) {
        chosen = choice.kind;
        device::DriverLoad load;
        load.driver = std::make_unique<device::SimulatedCentralUnit>();
        return load;
    };
    TForm_Main window(startup);
    // The unknown value falls back to automatic choice.
    EXPECT_EQ(chosen, device::DriverChoice::Kind::Auto);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].flags, MbWarning);
    // The warning quotes the bad value and names the ini file, so the user knows what to edit.
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("\"serial\""))) << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(ini));
}

namespace {

// A simulated unit that passes for a real cable.
class RealLookingCable : public device::SimulatedCentralUnit {
public:
    RealLookingCable() : SimulatedCentralUnit(device::SimulatorOptions{}) {}
    // The name libftdi makes the window treat this simulator as a real cable: no simulator mark,
    // and the cable lock applies.
    QString name() const override { return QStringLiteral("libftdi"); }
};

// Every window built from these options uses the lock path given, so several windows can contend
// for one cable.
StartupOptions onRealLookingCable(const QString& iniPath, const QString& lockPath)
{
    StartupOptions startup;
    startup.iniPath = iniPath;
    startup.languageOverride = kEnglish;
    startup.cableLockPath = lockPath;
    startup.loadDriver = [](const device::DriverChoice&) {
        device::DriverLoad load;
        load.driver = std::make_unique<RealLookingCable>();
        return load;
    };
    return startup;
}

} // namespace

TEST(MainWindowStartUp, ASecondProgramOnTheSameCableGoesOnWithFilesOnlyOrEnds)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    const QString lock = dir.filePath("cable.lock");
    // The first window takes the cable lock without any question.
    TForm_Main first(onRealLookingCable(dir.filePath("1.ini"), lock));
    ASSERT_FALSE(first.startupFailed());
    ASSERT_NE(first.driver(), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());

    boxes.answers = {IdNo};
    // The second finds the lock taken; answering No ends its start-up.
    TForm_Main ended(onRealLookingCable(dir.filePath("2.ini"), lock));
    EXPECT_TRUE(ended.startupFailed());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("The VEL-USB cable is in use by another VELX program.")));

    boxes.answers = {IdYes};
    // Answering Yes goes on with files only: no driver, and a status line that reads as if no
    // cable were there.
    TForm_Main filesOnly(onRealLookingCable(dir.filePath("3.ini"), lock));
    EXPECT_FALSE(filesOnly.startupFailed());
    EXPECT_EQ(filesOnly.driver(), nullptr);
    filesOnly.startWithoutSplash();
    EXPECT_TRUE(waitForDevice(filesOnly));
    EXPECT_EQ(filesOnly.findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text(), kNoCable);
    boxes.boxes.clear();
    // Reading from the unit then stops at the no-cable warning.
    filesOnly.findChild<QPushButton*>(QStringLiteral("Button_Odczytaj_Dane_Podstawowe"))->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("No cable from VEL is plugged into the USB port."));
}

TEST(SimulatedUnit, NamedInTheCaptionAndOnTheStatusLineInEveryLanguageAndARealCableIsNot)
{
    BoxRecorder boxes;
    QTemporaryDir dir;
    const QString memory = dir.filePath(QStringLiteral("unit.state"));
    for (const int language : {kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        // The state= option gives the simulated unit a memory file, whose native path must appear
        // in the connection tooltip.
        WindowOnSimulator w(QStringLiteral("state=") + memory, language);
        pollNow(*w.window);
        const QString caption = shownCaption(*w.window);
        // Row 921 is the simulator mark the caption ends with, after two spaces.
        EXPECT_TRUE(caption.endsWith(QStringLiteral("  ") + uiText(language, 921))) << caption.toStdString();
        auto* connection = w.find<QLabel>("Label2_status_baru");
        EXPECT_EQ(connection->text(), uiText(language, StatusLine::kRowSimulatedUnit));
        EXPECT_TRUE(connection->toolTip().contains(QDir::toNativeSeparators(memory))) << connection->toolTip().toStdString();
    }
    // A simulated unit without a memory file says its memory goes with the program.
    {
        WindowOnSimulator w(QString(), kEnglish);
        pollNow(*w.window);
        // Without a memory file the tooltip ends with the row saying the memory goes with the
        // program.
        EXPECT_TRUE(w.find<QLabel>("Label2_status_baru")->toolTip().endsWith(uiText(kEnglish, StatusLine::kRowSimulatorNoFile)));
    }
    // Any other driver is a cable: no mark.
    application();
    // Any driver name other than the simulator's counts as a cable; failing-rts still lets the
    // unit answer.
    TForm_Main window(startupOnDriver(dir.filePath("velx.ini"), kEnglish, [] {
        return std::make_unique<FailingRtsDriver>(device::SimulatorOptions{});
    }));
    pollNow(window);
    // A cable adds no mark to the caption.
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text(),
              QStringLiteral("Connection status: Connected via a VEL-USB cable     "));
}

// At 200 % on a 1600 x 1000 screen (800 points wide) the status line holds more than fits: the
// note that ends a job ("84 texts read") must still be read, and the unit's facts give way
// with "…" rather than being cut off mid-word or pushing anything past the edge.
TEST(StatusLineRoom, ANoteIsReadInANarrowWindowAndTheUnitsFactsAreElided)
{
    BoxRecorder boxes;
    for (const int language : {kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        WindowOnSimulator w(QString(), language);
        pollNow(*w.window);
        auto* line = w.window->findChild<StatusLine*>(QStringLiteral("StatusLine"));
        ASSERT_NE(line, nullptr);
        // Service mode puts more facts on the line, making it harder for the note to fit.
        line->setServiceMode(true);
        // The window is sized to the half-scaled screen less the frame allowance.
        w.window->resize(800 - TForm_Main::kFrameAllowance, 500 - TForm_Main::kFrameAllowance);
        w.window->show();
        for (const int row : {930, 931}) { // "84 texts read", "84 texts written"
            // Rows 930 and 931 carry a placeholder for the count, filled in with 84.
            const QString note = uiText(language, row).arg(84);
            line->showNote(note);
            QCoreApplication::processEvents();
            const QLabel* shown = line->noteLabel();
            EXPECT_TRUE(shown->isVisible());
            // shownText gives what is painted, which must be the whole note, with room for its
            // full width.
            EXPECT_TRUE(StatusLine::shownText(shown) == note) << StatusLine::shownText(shown).toStdString();
            EXPECT_GE(shown->contentsRect().width(), shown->fontMetrics().horizontalAdvance(note))
                << note.toStdString() << " has " << shown->width() << " px";
        }
        // No visible part of the line may reach past its right edge.
        for (const QWidget* part : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisible()) {
                EXPECT_LE(part->geometry().right(), line->contentsRect().right()) << part->objectName().toStdString();
            }
        }
        // What does not fit ends in "…"; the whole text stays in the label and its tooltip.
        for (const QLabel* fact : {line->connectionLabel(), line->versionLabel()}) {
            SCOPED_TRACE(fact->objectName().toStdString());
            const QString whole = fact->text();
            const QString painted = StatusLine::shownText(fact);
            // Where the whole text is wider than the label, the painted text must end in an
            // ellipsis and the tooltip must hold the text, trimmed of its padding spaces.
            if (fact->fontMetrics().horizontalAdvance(whole) > fact->contentsRect().width()) {
                EXPECT_TRUE(painted.endsWith(QChar(0x2026))) << painted.toStdString();
                EXPECT_TRUE(fact->toolTip().contains(whole.trimmed())) << fact->toolTip().toStdString();
            } else {
                EXPECT_EQ(painted, whole);
            }
        }
        // The connection label must really be narrower than its text, so the elision branch above
        // runs in every language.
        const QLabel* connection = line->connectionLabel();
        EXPECT_LT(connection->width(), connection->fontMetrics().horizontalAdvance(connection->text()))
            << "the window is narrow enough that the connection words give way";
    }
}
