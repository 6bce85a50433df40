// The service tools in the main window, offscreen, against the simulated central unit: the
// administrator login, the USB test console with its rename dialog, and the Info windows.

#include "gui/shell/gui_test_support.h"
#include "service/service_commands.h"
#include "common/screen_fit.h"
#include "shell/screen_room.h"
#include "shell/window_widgets.h"

#include "editor/settings_model.h"

#include "service/admin_window.h"
#include "service_tools/info_texts.h"
#include "service/info_windows.h"
#include "service/rename_dialog.h"
#include "service/usb_test_page.h"
#include "session/admin_login.h"
#include "shell/splash_window.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

namespace velx::testing {
namespace {

// Drives the main window's service tools offscreen against the simulated central unit and checks
// what the user would see and what ends up in the ini file. The helpers at the top build the
// pieces the tests share. quickServiceHash writes an ini line holding a hash with few rounds, so
// logins stay fast. login types a password, clicks Login and blocks until the worker-thread check
// reports back. Console bundles a started window, a finished device exchange and a service login,
// so each console test begins on a usable page. Several tests use a zero-delay timer to act inside
// a modal dialog while the call that opened it is still blocked.
constexpr int kQuickRounds = 10000;

// velx.ini lines that replace the service password with "servis" (few rounds: a fast test).
QString quickServiceHash(const QString& password = QStringLiteral("servis"))
{
    // Uses a literal salt and kQuickRounds, so the hash is the same on every run and costs far
    // less than a real one; callers can append more ini lines after this section.
    return QStringLiteral("[Admin]\nServiceHash=%1\n")
        .arg(hashPasswordWithSalt(password, QByteArray("0123456789abcdef"), kQuickRounds));
}

// Types the password, clicks Login and waits for the check, which runs on a worker thread.
void login(WindowOnSimulator& w, const QString& password)
{
    // The field is looked up by object name each time, so a renamed widget fails the ASSERT here
    // rather than crashing later.
    auto* field = w.window->serviceCommands().adminWindow()->findChild<QLineEdit*>(QStringLiteral("Edit_Haslo_Administratora"));
    ASSERT_NE(field, nullptr);
    field->setText(password);
    // The spy is armed before the click, so a fast check that signals at once is still recorded.
    QSignalSpy checked(w.window->serviceCommands().adminWindow(), &TForm_Admin::loginChecked);
    w.window->serviceCommands().adminWindow()->BitBtn_ZalogujClick();
    // Twenty seconds leaves room for the slow-hash tests below, where a single check takes a
    // noticeable moment.
    ASSERT_TRUE(checked.wait(20000));
    // After every check the field must be empty, whether the password was right or wrong, so no
    // password lingers in the widget.
    EXPECT_TRUE(field->text().isEmpty());
}

QString iniText(const WindowOnSimulator& w)
{
    QFile file(w.iniPath);
    // An unreadable or missing file yields an empty string, so contains() checks on it simply fail
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList memoLines(const WindowOnSimulator& w)
{
    return w.find<QPlainTextEdit>("D1_Memo_USB_Test_1")->toPlainText().split(QLatin1Char('\n'));
}

// A service login with a quick hash and a started window: the console's page is usable.
struct Console {
    // The quick hash comes first and any extra lines follow it, so every Console logs in with
    // "servis" whatever section the caller adds.
    explicit Console(const QString& simulator = {}, const QString& iniLines = {})
        : w(simulator, kEnglish, {}, quickServiceHash() + iniLines)
    {
        // Order matters: the window starts, the device exchange finishes, then login, and only
        // then is the page pointer taken.
        w.window->startWithoutSplash();
        EXPECT_TRUE(waitForDevice(*w.window));
        login(w, QStringLiteral("servis"));
        page = w.window->serviceCommands().usbTestPage();
    }
    // Entries are chosen by position, so the numbers in the tests are combo indexes and not the
    // texts shown.
    void choose(const char* name, int index) { w.find<QComboBox>(name)->setCurrentIndex(index); }
    WindowOnSimulator w;
    UsbTestPage* page = nullptr;
};

// ---------------------------------------------------------------------------------------
// Login

TEST(AdminLogin, ServicePasswordShowsTheServicePagesAndAWrongOneHidesThem)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    auto* pages = w.find<QTabWidget>("PageControl");
    // Setting the version before login lets the test prove that neither a right nor a wrong
    // password resets it.
    w.window->settingsSession().setCentralVersion(53); // as after a unit of that version answered
    pages->setCurrentIndex(1);

    // A correct service login shows tabs 2 and 3 and jumps back to tab 0, even though tab 1 was
    // current.
    login(w, QStringLiteral("t842"));
    EXPECT_TRUE(w.window->state().serviceMode);
    EXPECT_TRUE(pages->isTabVisible(2));
    EXPECT_TRUE(pages->isTabVisible(3));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 53);
    EXPECT_TRUE(boxes.boxes.empty());

    // The same letters in a different case are rejected, so the check is case-sensitive: service
    // mode ends, the tabs hide again and exactly one error box appears.
    login(w, QStringLiteral("T842"));
    EXPECT_FALSE(w.window->state().serviceMode);
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(pages->isTabVisible(3));
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 53);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Wrong password!"));
    EXPECT_EQ(boxes.boxes[0].flags, MbError);
}

TEST(AdminLogin, HighlightAndLogoutPasswords)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    auto* field = w.find<QLineEdit>("Edit_Haslo_Instalatora");
    login(w, QStringLiteral("elun6"));
    // This password only paints the installer field green; it does not enter service mode.
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_FALSE(w.window->state().serviceMode);
    // The second password restores the field's normal background, and neither one raises a message
    // box.
    login(w, QStringLiteral("Mapa71"));
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(AdminLogin, EnterCancelsAndChangesNothing)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Admin* dialog = w.window->serviceCommands().adminWindow();
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Haslo_Administratora"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // The field is a masked entry capped at twelve characters.
    EXPECT_EQ(field->maxLength(), 12);
    bool sawDialog = false;
    // Action_Opcje_AdminExecute blocks in the dialog's modal loop, so this zero-delay timer is
    // what runs inside that loop while the dialog is open.
    QTimer::singleShot(0, dialog, [&] {
        sawDialog = dialog->isVisible();
        field->setText(QStringLiteral("t842"));
        // Return in the field closes the dialog without logging in, even with the correct service
        // password typed.
        QTest::keyClick(field, Qt::Key_Return);
    });
    w.window->serviceCommands().Action_Opcje_AdminExecute();
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(w.window->state().serviceMode);
    EXPECT_FALSE(w.find<QTabWidget>("PageControl")->isTabVisible(3));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(AdminLogin, AHashReplacedInTheIniIsHonouredAndNoPasswordIsStored)
{
    BoxRecorder boxes;
    WindowOnSimulator w({}, kEnglish, {}, quickServiceHash());
    login(w, QStringLiteral("servis"));
    EXPECT_TRUE(w.window->state().serviceMode);
    // Saving the USB settings rewrites the ini, so the scan below sees a freshly written file and
    // not only the seeded lines.
    w.window->serviceCommands().usbTestPage()->Zapisz_Ustawienia_USB_Test_do_INI();
    const QString ini = iniText(w);
    EXPECT_TRUE(ini.contains(QStringLiteral("[USB Test]")));
    // Each password known to these tests must be absent in clear text; the stream message names
    // the one that leaked.
    for (const char* password : {"t842", "Mapa71", "9463", "elun6", "servis"})
        EXPECT_FALSE(ini.contains(QString::fromLatin1(password))) << password;
}

// The most rounds a hash may ask for take a noticeable moment on each login: the window
// keeps running its event loop (and painting) meanwhile, with a busy cursor.
TEST(AdminLogin, TheCheckRunsBesideTheWindowsEventLoop)
{
    BoxRecorder boxes;
    // 600000 rounds makes the check slow enough for the event loop to turn many times before it
    // finishes.
    const QString slowHash = hashPasswordWithSalt(QStringLiteral("servis"), QByteArray("0123456789abcdef"), 600000);
    ASSERT_FALSE(slowHash.isEmpty());
    WindowOnSimulator w({}, kEnglish, {}, QStringLiteral("[Admin]\nServiceHash=%1\n").arg(slowHash));
    TForm_Admin* dialog = w.window->serviceCommands().adminWindow();
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Haslo_Administratora"));
    field->setText(QStringLiteral("servis"));

    int ticks = 0;
    QTimer ticker;
    // A zero-interval timer fires once per event-loop turn, so ticks counts how often the loop
    // ran.
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    QSignalSpy checked(dialog, &TForm_Admin::loginChecked);
    dialog->BitBtn_ZalogujClick();
    // Taken right after the click, so only turns that happened during the check are counted.
    const int ticksWhenClicked = ticks;
    // Sampled while the check is still running; it must be the wait cursor at that moment.
    const bool busyShown = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // If the signal already fired before this line, wait() would block for a second one, so an
    // existing recording is accepted first.
    ASSERT_TRUE(!checked.isEmpty() || checked.wait(20000));
    ticker.stop();

    EXPECT_TRUE(busyShown);
    // The override cursor must be removed once the check has reported.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // More than ten turns during the check shows the window kept processing events instead of
    // blocking on the hash.
    EXPECT_GT(ticks - ticksWhenClicked, 10) << "the event loop stood still during the check";
    // The signal's first argument carries the outcome; a correct service password must give
    // LoginOutcome::Service.
    EXPECT_EQ(checked.at(0).at(0).value<LoginOutcome>(), LoginOutcome::Service);
    EXPECT_TRUE(w.window->state().serviceMode);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Escape (or closing) during the check waits for it, logs nobody in and leaves nothing behind;
// so does closing the main window.
TEST(AdminLogin, EscapeOrClosingDuringTheCheckWaitsAndLogsNobodyIn)
{
    const QString slowHash = hashPasswordWithSalt(QStringLiteral("servis"), QByteArray("0123456789abcdef"), 600000);
    ASSERT_FALSE(slowHash.isEmpty());
    // Runs once with Escape in the dialog and once with the main window destroyed mid-check; each
    // pass builds its own window and box recorder.
    for (const bool closeMainWindow : {false, true}) {
        SCOPED_TRACE(closeMainWindow ? "main window destroyed" : "Escape");
        BoxRecorder boxes;
        WindowOnSimulator w({}, kEnglish, {}, QStringLiteral("[Admin]\nServiceHash=%1\n").arg(slowHash));
        TForm_Admin* dialog = w.window->serviceCommands().adminWindow();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Haslo_Administratora"));
        QSignalSpy checked(dialog, &TForm_Admin::loginChecked);
        QTimer::singleShot(0, dialog, [&] {
            field->setText(QStringLiteral("servis"));
            dialog->BitBtn_ZalogujClick();
            // The check must still be running right after the click, otherwise Escape or the reset
            // would not interrupt anything.
            EXPECT_TRUE(dialog->checking());
            if (closeMainWindow)
                w.window.reset();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        w.window->serviceCommands().Action_Opcje_AdminExecute();
        // After a reset the window is gone, so its state can only be checked in the Escape pass.
        if (!closeMainWindow) {
            EXPECT_FALSE(dialog->checking());
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_FALSE(w.window->state().serviceMode);
        }
        QTest::qWait(50); // a finish that was already on its way must not land
        // In both passes loginChecked must never fire, so an abandoned check reports nothing.
        EXPECT_EQ(checked.count(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// ---------------------------------------------------------------------------------------
// USB test console

TEST(UsbTestConsole, VersionQueryIsLoggedWithItsByteAndSavedToTheIni)
{
    BoxRecorder boxes;
    Console c;
    // Index 31 in the order combo and index 1 in the address combo; the first two bytes of the
    // frame below carry exactly these numbers.
    c.choose("D1_ComboBox_USB_Test_Rozkaz_1", 31);
    c.choose("D1_ComboBox_USB_Test_Adres_1", 1);
    c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_1")->click();
    // The click only queues the exchange; waiting lets the reply reach the console before it is
    // read.
    EXPECT_TRUE(waitForDevice(*c.w.window));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(c.w.unit->receivedFrames().last(), QByteArray::fromHex("1F0121"));
    const QStringList lines = memoLines(c.w);
    ASSERT_GE(lines.size(), 3);
    // The console writes the request line first, then the reply as a character and as its integer
    // value, then a blank line.
    EXPECT_EQ(lines[0], QStringLiteral("Order: 31, Address: 1"));
    EXPECT_EQ(lines[1], QStringLiteral("Char: \u02C7    Int.: 161 ")); // 161 is a caron in Windows-1250
    EXPECT_EQ(lines[2], QString());
    const IniFile ini = IniFile::load(c.w.iniPath);
    // Sending also saves the row: 8r_n holds the order index, 8a_n the address index and 8c_n the
    // button caption.
    EXPECT_EQ(ini.value(QStringLiteral("USB Test"), QStringLiteral("8r_1")), QStringLiteral("31"));
    EXPECT_EQ(ini.value(QStringLiteral("USB Test"), QStringLiteral("8a_1")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("USB Test"), QStringLiteral("8c_1")), QStringLiteral("Wy\u015blij"));
    // The device session must be unlocked once the exchange ends, or the next send would be
    // blocked.
    EXPECT_FALSE(c.w.window->deviceSession().locked());
}

TEST(UsbTestConsole, ZeroByteIsABlankAndANumber)
{
    BoxRecorder boxes;
    // The simulator option makes the unit answer this query with a zero byte.
    Console c(QStringLiteral("build=0"));
    c.choose("D1_ComboBox_USB_Test_Rozkaz_2", 16);
    c.choose("D1_ComboBox_USB_Test_Adres_2", 1);
    // Row 2 is sent through the shared click handler, which takes the row number as its argument.
    c.page->D1_Button_USB_Test_Wyslij_1Click(2);
    EXPECT_TRUE(waitForDevice(*c.w.window));
    // A zero byte is shown as blank space in the Char column but still as 0 in the Int column.
    EXPECT_EQ(memoLines(c.w).value(1), QStringLiteral("Char:      Int.: 0 "));
}

TEST(UsbTestConsole, RowsComeFromTheIniWithDefaultsForMissingKeys)
{
    // Only row 4 is seeded; its address 300 lies outside the combo's range.
    Console c({}, QStringLiteral("[USB Test]\n8r_4=86\n8a_4=300\n8c_4=Blok\n"));
    EXPECT_EQ(c.w.find<QComboBox>("D1_ComboBox_USB_Test_Rozkaz_4")->currentIndex(), 86);
    // The out-of-range address falls back to index 0, while the valid order and caption are taken
    // as written.
    EXPECT_EQ(c.w.find<QComboBox>("D1_ComboBox_USB_Test_Adres_4")->currentIndex(), 0);
    EXPECT_EQ(c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_4")->text(), QStringLiteral("Blok"));
    // Rows without keys, here the first and the last, default to index 0 and the caption "Wyślij".
    for (const char* row : {"1", "10"}) {
        EXPECT_EQ(c.w.window->findChild<QComboBox*>(QStringLiteral("D1_ComboBox_USB_Test_Rozkaz_") + row)->currentIndex(), 0);
        EXPECT_EQ(c.w.window->findChild<QPushButton*>(QStringLiteral("D1_Button_USB_Test_Wyslij_") + row)->text(),
                  QStringLiteral("Wy\u015blij"));
    }
}

TEST(UsbTestConsole, RenameCancelledChangesNothingAndAcceptedIsSaved)
{
    Console c;
    // Saving first gives a baseline already in saved form, so the byte comparison after a
    // cancelled rename can only differ if the cancel wrote something.
    c.page->Zapisz_Ustawienia_USB_Test_do_INI();
    const QByteArray before = iniText(c.w).toUtf8();
    auto* button = c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_3");
    TForm_Zmiana_Nazwy_Przycisku* dialog = c.page->renameDialog();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("D1_Edit_Nazwa_Przycisku"));
    EXPECT_EQ(name->maxLength(), 30);
    const auto renameWith = [&](const char* buttonName) {
        // Opening the context menu for row 3 tags the rename dialog with that row; the menu is
        // closed and its action triggered directly below.
        c.page->D1_Button_USB_Test_Wyslij_1ContextPopup(3, QPoint(10, 10));
        c.page->popupMenu()->close();
        EXPECT_EQ(dialog->buttonTag, 3);
        // Triggering the action runs the rename dialog modally, so this timer acts inside it: it
        // checks the field starts with the current caption, types the new one and presses the
        // chosen button.
        QTimer::singleShot(0, dialog, [&, buttonName] {
            EXPECT_EQ(name->text(), button->text());
            name->setText(QStringLiteral("Wersja"));
            dialog->findChild<QPushButton*>(QString::fromLatin1(buttonName))->click();
        });
        c.page->popupMenu()->findChild<QAction*>(QStringLiteral("Zmien_nazwe"))->trigger();
    };
    renameWith("D1_Button_Anuluj_zmiane_nazwy_przycisku");
    EXPECT_EQ(button->text(), QStringLiteral("Wy\u015blij"));
    // Cancel leaves both the caption and the ini file byte for byte as they were.
    EXPECT_EQ(iniText(c.w).toUtf8(), before);

    renameWith("D1_Button_Zatwierdz_zmiane_nazwy_przycisku");
    EXPECT_EQ(button->text(), QStringLiteral("Wersja"));
    // Accept updates the caption and saves it at once under the row's 8c key.
    EXPECT_EQ(IniFile::load(c.w.iniPath).value(QStringLiteral("USB Test"), QStringLiteral("8c_3")), QStringLiteral("Wersja"));
}

TEST(UsbTestConsole, EightByteTestWritesTheBlock)
{
    BoxRecorder boxes;
    Console c;
    c.choose("D1_ComboBox_USB_Test_Adres_dla_8_bajtow", 7);
    for (int i = 1; i <= 8; ++i)
        c.w.window->findChild<QComboBox*>(QStringLiteral("D1_ComboBox_USB_Test_Wartosc_%1").arg(i))->setCurrentIndex(i * 30);
    c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_8_bajtow")->click();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    EXPECT_TRUE(boxes.boxes.empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.w.unit->settings()[std::size_t(56 + i)], (i + 1) * 30);
    EXPECT_EQ(memoLines(c.w).value(0), QStringLiteral("Confirmation of receipt of data by VELX"));

    // With acknowledgement off, the same block send must end in one transmission-error box.
    c.w.unit->setDataAcknowledge(false);
    c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_8_bajtow")->click();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Transmission error occurred!\nFailure to confirm receipt of data by VELX"));
}

TEST(UsbTestConsole, TextTestForTheAdditionalLanguageGoesToAddress128)
{
    BoxRecorder boxes;
    Console c;
    // Language index 1 is the additional language, whose text number 0 is sent to address 128.
    c.choose("D1_ComboBox_USB_Test_Wybor_Jezyka", 1);
    c.choose("D1_ComboBox_USB_Test_Nr_tekstu", 0);
    c.w.find<QLineEdit>("D1_ComboBox_USB_Test_Tekst")->setText(QStringLiteral("Żuk"));
    c.w.find<QPushButton>("D1_Button_USB_Test_Wyslij_Tekst")->click();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    EXPECT_TRUE(boxes.boxes.empty());
    // The unit keeps texts in six-byte slots, so slot 128 starts at byte 128 * 6 = 768.
    const auto* text = reinterpret_cast<const char*>(c.w.unit->texts().data()) + 128 * 6;
    // The three letters are right-aligned in the slot behind three spaces, and the first one is
    // stored as the single byte shown.
    EXPECT_EQ(QByteArray(text, 6), QByteArray("   \xAFuk"));
    EXPECT_EQ(memoLines(c.w).value(0), QStringLiteral("Order: 88, Address: 128"));
    EXPECT_TRUE(memoLines(c.w).contains(QStringLiteral("Confirmation of receipt of data by VELX")));
}

TEST(UsbTestConsole, WithoutTheCableSendsAreRefusedButTheRowsAreSaved)
{
    BoxRecorder boxes;
    // The simulator option leaves the unit absent, so no cable is found.
    Console c(QStringLiteral("absent"));
    c.choose("D1_ComboBox_USB_Test_Rozkaz_5", 31);
    c.page->D1_Button_USB_Test_Wyslij_1Click(5);
    EXPECT_TRUE(waitForDevice(*c.w.window));
    c.page->D1_Button_USB_Test_Wyslij_8_bajtowClick();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    c.page->D1_Button_USB_Test_Wyslij_TekstClick();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    // Each of the three sends is refused with its own box and the same text.
    EXPECT_EQ(boxes.texts(), QStringList(3, QStringLiteral("There is no connected device VELX")));
    // Nothing reaches the unit and the console stays empty, yet the row chosen before the refused
    // send is still saved.
    EXPECT_TRUE(c.w.unit->receivedFrames().isEmpty());
    EXPECT_TRUE(c.w.find<QPlainTextEdit>("D1_Memo_USB_Test_1")->toPlainText().isEmpty());
    EXPECT_EQ(IniFile::load(c.w.iniPath).value(QStringLiteral("USB Test"), QStringLiteral("8r_5")), QStringLiteral("31"));
    EXPECT_FALSE(c.w.window->deviceSession().locked());
}

TEST(UsbTestConsole, ListeningSwitchesAndEndsWithServiceMode)
{
    BoxRecorder boxes;
    Console c;
    auto* on = c.w.find<QPushButton>("D1_Button_USB_Test_Wlacz_Nasluchiwanie_USB");
    auto* off = c.w.find<QPushButton>("D1_Button_USB_Test_Wylacz_Nasluchiwanie_USB");
    auto* panel = c.w.find<QWidget>("D1_Panel_USB_Test_Nasluchiwanie_USB");
    // The panel's colour before listening starts, kept to prove it returns afterwards.
    const QColor red = panel->palette().color(QPalette::Window);
    on->click();
    EXPECT_TRUE(c.w.window->deviceSession().listening());
    EXPECT_FALSE(on->isEnabled());
    EXPECT_TRUE(off->isEnabled());
    // While listening, the panel turns green and only the off button is enabled.
    EXPECT_EQ(panel->palette().color(QPalette::Window).green(), 200);
    c.w.find<QTabWidget>("PageControl")->setCurrentIndex(0);
    // Switching to another tab does not stop listening.
    EXPECT_TRUE(c.w.window->deviceSession().listening());

    // Heard bytes are logged under a heading; CR and LF show as blanks in Char, and Int lists
    // every byte value: 79 and 75 for O and K, then 13 and 10.
    c.page->logHeard(QByteArray("OK\r\n", 4));
    EXPECT_EQ(memoLines(c.w).mid(0, 2),
              (QStringList{QStringLiteral("Received from the device:"), QStringLiteral("Char: OK      Int.: 79 75 13 10 ")}));

    // Logging in with this password ends service mode, which also stops listening and restores the
    // panel's colour.
    login(c.w, QStringLiteral("9463"));
    EXPECT_FALSE(c.w.window->deviceSession().listening());
    EXPECT_EQ(panel->palette().color(QPalette::Window), red);
}

TEST(UsbTestConsole, RtsButtonsDriveTheLine)
{
    Console c;
    auto* raise = c.w.find<QPushButton>("Button_wlaczRTS");
    auto* lower = c.w.find<QPushButton>("Button_wylaczRTS");
    // Raising the line renames its button and disables it, leaving only the lower button enabled.
    raise->click();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    EXPECT_TRUE(c.w.unit->rtsHigh());
    EXPECT_EQ(raise->text(), QStringLiteral("RTS ustawiony"));
    EXPECT_FALSE(raise->isEnabled());
    EXPECT_TRUE(lower->isEnabled());
    // Lowering works the same way in reverse and clears the line on the unit.
    lower->click();
    EXPECT_TRUE(waitForDevice(*c.w.window));
    EXPECT_FALSE(c.w.unit->rtsHigh());
    EXPECT_EQ(lower->text(), QStringLiteral("RTS skasowany"));
    EXPECT_FALSE(lower->isEnabled());
}

// ---------------------------------------------------------------------------------------
// Info windows

TEST(InfoWindows, LanguageRules)
{
    application();
    {
        // This window is built with 5 as its third argument, and language 5 is then prepared
        // directly.
        WindowOnSimulator slovak({}, kEnglish, 5);
        slovak.window->serviceCommands().cableInfoWindow()->prepare(5);
        EXPECT_EQ(slovak.window->serviceCommands().cableInfoWindow()->visibleText()->objectName(), QStringLiteral("Memo2"));
        slovak.window->serviceCommands().aboutWindow()->prepare(5);
        // For language 5 the cable window shows Memo2 and the About window shows picture 0.
        EXPECT_EQ(slovak.window->serviceCommands().aboutWindow()->visiblePicture(), 0);
    }
    WindowOnSimulator w;
    const struct {
        int language;
        const char* memo;
        int picture;
    } cases[] = {{0, "Memo1", 1}, {1, "Memo2", 2}, {2, "Memo3", 3}};
    for (const auto& c : cases) {
        w.window->serviceCommands().cableInfoWindow()->prepare(c.language);
        EXPECT_EQ(w.window->serviceCommands().cableInfoWindow()->visibleText()->objectName(), QString::fromLatin1(c.memo));
        w.window->serviceCommands().aboutWindow()->prepare(c.language);
        EXPECT_EQ(w.window->serviceCommands().aboutWindow()->visiblePicture(), c.picture);
    }
}

TEST(InfoWindows, SplashShowsThePictureOfTheLanguageAboveEverything)
{
    application();
    // Languages 3 and 5 have no picture of their own and fall back to picture 3.
    for (const auto& [language, picture] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 3}, std::pair{5, 3}}) {
        TForm_Splash splash(language);
        EXPECT_EQ(splash.visiblePicture(), picture) << language;
        // The picture on top is drawn and covers the whole window.
        const auto* shown = splash.findChild<QLabel*>(QStringLiteral("Image%1").arg(picture));
        ASSERT_NE(shown, nullptr);
        // Picture and window share the size 452 x 401, so the shown picture covers the whole
        // frameless, always-on-top window.
        EXPECT_EQ(shown->pixmap().deviceIndependentSize().toSize(), QSize(452, 401)) << language;
        EXPECT_EQ(splash.size(), QSize(452, 401));
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    }
}

TEST(InfoWindows, MenuItemsOpenTheWindowsModally)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Three Info items and the admin login item, each of which must be enabled and open a modal
    // window.
    for (const char* action : {"OUSB1", "Dodatkowe1", "Onas1", "Action_Opcje_Admin"}) {
        QAction* item = w.window->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        EXPECT_TRUE(item->isEnabled()) << action;
        QWidget* shown = nullptr;
        // The timer runs inside the modal loop that the trigger enters; rejecting the dialog lets
        // trigger() return.
        QTimer::singleShot(0, w.window.get(), [&] {
            shown = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
        });
        item->trigger();
        // A null pointer means nothing modal was open when the timer fired.
        EXPECT_NE(shown, nullptr) << action;
    }
}

TEST(InfoWindows, PrintingFollowsTheDialog)
{
    application();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("help.pdf"));
    bool confirm = false;
    // The handler stands in for the print dialog: it routes output to a PDF and answers with
    // confirm.
    const PrintDialogHandler previous = setPrintDialogHandler([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return confirm;
    });
    TForm_Help help;
    const SettingsModel model(0);
    help.prepare(0, model);
    help.Button_drukujClick();
    // A refused dialog must print nothing, so no file appears.
    EXPECT_FALSE(QFile::exists(pdf));
    confirm = true;
    help.Button_drukujClick();
    // Once confirmed, a file over 1000 bytes shows real content was printed.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    setPrintDialogHandler(previous);
}

TEST(InfoWindows, AboutLinksOpenOnlyThroughTheDesktop)
{
    application();
    QList<QUrl> opened;
    // The opener records each URL instead of starting a browser and reports success.
    const LinkOpener previous = setLinkOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    TAbout about;
    about.prepare(0);
    // Clicking the home, support and mail labels must go through the opener, in that order.
    for (const char* name : {"Label6", "Label_wsparcie", "Label3"}) {
        auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
        QTest::mouseClick(label, Qt::LeftButton);
    }
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], service::homePage());
    EXPECT_EQ(opened[1], service::supportSite(0));
    // The mail label opens a mailto URL whose path is the support address for language 0.
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[2].path(), service::supportAddress(0));
    // openLink refuses a file URL without ever calling the opener, so the count stays at three.
    EXPECT_FALSE(openLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_EQ(opened.size(), 3);

    TForm_Help help;
    // Emitting linkActivated directly stands in for a click on the manual link in the help window.
    emit help.findChild<QLabel*>(QStringLiteral("Label_Instrukcja"))->linkActivated(service::manualsPage().toString());
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[3], service::manualsPage());
    setLinkOpener(previous);
}

TEST(InfoWindows, AboutOkBoxLightsUpUnderTheMouseAndCloses)
{
    application();
    TAbout about;
    about.prepare(1);
    auto* box = about.findChild<QWidget*>(QStringLiteral("GroupBox1"));
    auto* label = about.findChild<QLabel*>(QStringLiteral("Label_OK"));
    auto* home = about.findChild<QLabel*>(QStringLiteral("Label6"));
    // Enter and Leave are sent directly, so no real mouse movement is needed offscreen.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &enter);
    // The OK box turns light green under the mouse and back to white when it leaves.
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0xB4, 0xDC, 0x46));
    QApplication::sendEvent(box, &leave);
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::white));
    QApplication::sendEvent(home, &enter);
    // The home link's text colour changes the same way, returning to dark grey on leave.
    EXPECT_EQ(home->palette().color(QPalette::WindowText), QColor(0xB4, 0xDC, 0x46));
    QApplication::sendEvent(home, &leave);
    EXPECT_EQ(home->palette().color(QPalette::WindowText), QColor(0x50, 0x50, 0x50));
    about.show();
    // Clicking the OK label closes the window with the Accepted result.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}


TEST(AdminLogin, ServiceModeIsShownOnTheStatusLineAndEndsWithLogOut)
{
    BoxRecorder boxes;
    // The check is repeated in each of the three interface languages, each in a new window.
    for (const int language : {kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        WindowOnSimulator w(QString(), language);
        auto* label = w.find<QLabel>("Label_tryb_serwisowy");
        auto* logOut = w.window->findChild<QAction*>(QStringLiteral("Action_Wyloguj"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(logOut, nullptr);
        // Before login the status label is hidden and the log-out action cannot be seen.
        EXPECT_TRUE(label->isHidden());
        EXPECT_FALSE(logOut->isVisible());

        login(w, QStringLiteral("t842"));
        EXPECT_FALSE(label->isHidden());
        // Both texts come from the language's UI text table; the action's text is compared after
        // withoutMnemonic.
        EXPECT_EQ(label->text(), uiText(language, 927));
        EXPECT_TRUE(logOut->isVisible());
        EXPECT_EQ(withoutMnemonic(logOut->text()), uiText(language, 926));

        // Logging out ends service mode, hides tab 2 and hides the label and the action again.
        logOut->trigger();
        EXPECT_FALSE(w.window->state().serviceMode);
        EXPECT_FALSE(w.find<QTabWidget>("PageControl")->isTabVisible(2));
        EXPECT_TRUE(label->isHidden());
        EXPECT_FALSE(logOut->isVisible());
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(InfoWindows, EachFitsASmallScreen)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    const QRect room(0, 0, 800, 470); // 1600 x 1000 at 200 %, less a panel
    // Every dialog is measured against this reduced room instead of the real screen.
    setAvailableRoomOverride(room);
    // The guard resets the room override even when an ASSERT below ends the test early.
    const auto restore = qScopeGuard([] { setAvailableRoomOverride(std::nullopt); });
    for (const char* action : {"OUSB1", "Dodatkowe1", "Onas1", "Action_Opcje_Admin"}) {
        QRect shown; // the frame as the window system gave it
        QTimer::singleShot(0, w.window.get(), [&] {
            // The frame is read inside the modal loop, before rejecting, while the dialog is still
            // placed.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->frameGeometry();
                dialog->reject();
            }
        });
        w.window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        // An invalid rectangle means no modal dialog was found, so the ASSERT stops the loop
        // there.
        ASSERT_TRUE(shown.isValid()) << action;
        // Each dialog's whole frame must lie inside the room; on failure, the message prints its
        // position and size.
        EXPECT_TRUE(room.contains(shown))
            << action << " " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
}

} // namespace
} // namespace velx::testing
