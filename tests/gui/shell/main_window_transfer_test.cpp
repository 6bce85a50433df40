// Reading and writing the unit's settings from the main window, and the settings file
// commands, against the simulated central unit.

#include "gui/shell/gui_test_support.h"
#include "ui_language/result_words.h"

#include "editor/settings_json.h"
#include "editor/settings_model.h"
#include "image/config_image.h"
#include "image/settings_file.h"

#include <QDir>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

using namespace velx;
using namespace velx::testing;

namespace {

// Apartment n's code lives in image bytes 2n and 2n+1, two digits each.
void putCode(device::SimulatedCentralUnit& unit, int apartment, int high, int low)
{
    // For example, putCode(unit, 5, 12, 34) stores 12 in byte 10 and 34 in byte 11, which a read
    // shows as code "1234" for apartment 5. Apartment 255 reaches bytes 510 and 511.
    unit.settings()[static_cast<std::size_t>(2 * apartment)] = static_cast<std::uint8_t>(high);
    unit.settings()[static_cast<std::size_t>(2 * apartment + 1)] = static_cast<std::uint8_t>(low);
}

// The buttons start the transfer; these wait until it is over and its results are shown.
void clickRead(const WindowOnSimulator& w)
{
    w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();
    // EXPECT rather than ASSERT: a transfer that never ends is recorded as a failure, and the
    // calling test still goes on to check the boxes and the model.
    EXPECT_TRUE(waitForDevice(*w.window));
}

void clickWrite(const WindowOnSimulator& w)
{
    w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so size and content checks fail plainly
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SettingsTransfer, ReadFillsTheModelWhileTheWindowKeepsRunning)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Two apartments at opposite ends of the range (5 and 255), so a read that stopped early or
    // shifted bytes would miss one of the codes.
    putCode(*w.unit, 5, 12, 34);
    putCode(*w.unit, 255, 98, 76);
    // The poll finds the cable; without it the read would be refused with the no-cable box.
    pollNow(*w.window);
    ASSERT_TRUE(w.window->deviceSession().cablePresent());

    // The user-interface thread keeps handling its events (painting, timers) during the read.
    int ticks = 0;
    // The ticker counts event-loop turns on this thread. A count above zero after the read shows
    // the loop kept running while the read was in progress.
    QTimer ticker;
    ticker.setInterval(0); // fires whenever this thread turns its event loop
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    std::vector<int> progress;
    QObject::connect(w.find<QProgressBar>("Gauge_VELX"), &QProgressBar::valueChanged,
                     [&](int value) { progress.push_back(value); });
    bool modelChanged = false;
    QObject::connect(w.window.get(), &TForm_Main::settingsModelChanged, [&] { modelChanged = true; });

    // clickRead returns only once the transfer is over, so every progress value and the model
    // signal have been collected by the next line.
    clickRead(w);
    ticker.stop();

    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.window->settingsModel().code(5), QStringLiteral("1234"));
    EXPECT_EQ(w.window->settingsModel().code(255), QStringLiteral("9876"));
    EXPECT_TRUE(modelChanged);
    EXPECT_GT(ticks, 0);
    ASSERT_FALSE(progress.empty());
    // The largest value seen equals the bar's maximum, so the bar did fill completely. The next
    // check shows it is reset to 0 once the results are shown.
    EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), w.find<QProgressBar>("Gauge_VELX")->maximum());
    EXPECT_EQ(w.find<QProgressBar>("Gauge_VELX")->value(), 0);
    // After the read the lock is released, the transfer group is enabled again and no override
    // cursor is left set.
    EXPECT_FALSE(w.window->deviceSession().locked());
    EXPECT_TRUE(w.find("GroupBox_Zapisz_Odczyt_VELX")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SettingsTransfer, WriteSendsTheModelIntoTheUnitsStateFile)
{
    BoxRecorder boxes;
    QTemporaryDir stateDir;
    const QString statePath = stateDir.filePath("unit.bin");
    WindowOnSimulator w(QStringLiteral("state=") + statePath);
    pollNow(*w.window);
    // setCode returns whether the code was accepted; an accepted "4321" for apartment 7 is what
    // the write must carry.
    ASSERT_TRUE(w.window->settingsModel().setCode(7, QStringLiteral("4321")));

    clickWrite(w);

    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes[0].caption, BoxRecorder::kPreviewCaption); // the preview is the one question
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Apartment 7, Access code: ")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral(" → 4321")))
        << boxes.boxes[0].text.toStdString();
    // The unit holds exactly what the editor-to-image pass makes of the model.
    ConfigImage expected;
    // The model's own editor-to-image pass builds the reference image, so the test does not
    // hard-code the layout of the 1024 bytes.
    w.window->settingsModel().D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(expected, 60);
    const QByteArray state = readFile(statePath);
    ASSERT_GE(state.size(), 1024);
    EXPECT_EQ(state.left(1024), QByteArray(reinterpret_cast<const char*>(expected.bytes().data()), 1024));
    // Apartment 7's code "4321" lands in bytes 2*7 = 14 and 15 as 43 and 21, as putCode describes.
    EXPECT_EQ(static_cast<std::uint8_t>(state.at(14)), 43);
    EXPECT_EQ(static_cast<std::uint8_t>(state.at(15)), 21);
    // The end of the write, then the 128 blocks read back for the check.
    const QList<QByteArray> frames = w.unit->receivedFrames();
    ASSERT_GT(frames.size(), 128);
    // Index size-129 is the last frame before the 128 check reads, so it is the frame that closes
    // the write.
    EXPECT_EQ(frames[frames.size() - 129], QByteArray::fromHex("220124"));
    EXPECT_FALSE(w.window->deviceSession().locked());
}

TEST(SettingsTransfer, OneBarPerJobWithItsStepNamed)
{
    BoxRecorder boxes;
    WindowOnSimulator w; // reads are confirmed (a second pass), writes kept and checked
    pollNow(*w.window);
    auto* bar = w.find<QProgressBar>("Gauge_VELX");
    auto* step = w.find<QLabel>("Label_Krok_VELX");
    ASSERT_NE(step, nullptr);
    {
        // GaugeWatch records the bar and step label over one job; expectOneFilling checks that the
        // job filled the bar once rather than restarting it per step.
        GaugeWatch read(bar, step);
        clickRead(w);
        read.expectOneFilling();
        // A read runs two passes of 128 blocks, so the bar's maximum is 256.
        EXPECT_EQ(bar->maximum(), 2 * 128);
        // The last, empty step is the label cleared when the job ends, which also leaves it hidden
        // at the end.
        EXPECT_EQ(read.steps, (std::vector<QString>{"Reading", QString()}));
    }
    {
        GaugeWatch write(bar, step);
        clickWrite(w);
        EXPECT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString(); // the question
        write.expectOneFilling();
        EXPECT_EQ(bar->maximum(), 4 * 128); // backup read twice, write, check
        EXPECT_EQ(write.steps, (std::vector<QString>{"Backup", "Writing", "Checking", QString()}));
    }
    EXPECT_TRUE(step->isHidden());
}

TEST(SettingsTransfer, WriteAnsweredNoSendsNothing)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    pollNow(*w.window);
    const auto unitHolds = w.unit->settings();
    // The recorded box answers No. The one box shown is the preview question, and the unit's
    // settings were still read to build it.
    boxes.answers = {IdNo};
    clickWrite(w);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // The unit's settings were read for the preview; no block was sent.
    EXPECT_EQ(boxes.previews.size(), 1u);
    for (const QByteArray& frame : w.unit->receivedFrames())
        EXPECT_FALSE(frame.startsWith('\x56')) << frame.toHex(' ').toStdString();
    EXPECT_TRUE(w.unit->settings() == unitHolds);
}

TEST(SettingsTransfer, RefusalsLeaveTheModelAlone)
{
    struct Case {
        const char* options;
        QString field;
        bool poll;
        QString message;
        int flags;
    };
    // The first two fields keep one half of the working "94637310" and change the other half. The
    // last two use the working field with an absent cable or a unit reporting version 99.
    const Case cases[] = {
        {"", "94630000", true, "Installer password is incorrect!", 48},
        {"", "12347310", true, "Installer password is incorrect!", 48},
        {"absent", "94637310", true, "No cable from VEL is plugged into the USB port.", 48},
        {"version=99", "94637310", true,
         "Connected device is not VELX intercom or is not responding!\n\nPlease check the software version - tab \"Info\"",
         48},
    };
    // Each case builds its own recorder and window, so boxes and model state from one case cannot
    // leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + std::string(" ") + c.field.toStdString());
        BoxRecorder boxes;
        WindowOnSimulator w(QString::fromLatin1(c.options));
        putCode(*w.unit, 3, 11, 22);
        if (c.poll)
            pollNow(*w.window);
        w.find<QLineEdit>("Edit_Haslo_Instalatora")->setText(c.field);
        // The code is taken after the poll and before the read. The refused read must leave this
        // exact value, not the 1122 the unit holds.
        const QString before = w.window->settingsModel().code(3);
        clickRead(w);
        ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].flags, c.flags);
        EXPECT_EQ(w.window->settingsModel().code(3), before);
        EXPECT_FALSE(w.window->deviceSession().locked());
    }
}

TEST(SettingsTransfer, ServiceModeReadsWithoutTheInstallerPassword)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    putCode(*w.unit, 3, 11, 22);
    pollNow(*w.window);
    // The flag is set straight in the window's state. The field "1" would be refused without it,
    // so an empty box list and code "1122" show that service mode skips the check.
    w.window->state().serviceMode = true;
    w.find<QLineEdit>("Edit_Haslo_Instalatora")->setText(QStringLiteral("1"));
    clickRead(w);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(w.window->settingsModel().code(3), QStringLiteral("1122"));
}

TEST(SettingsTransfer, AccessPrefixComesFromTheIniFile)
{
    BoxRecorder boxes;
    // Empty options, English, nothing for the third argument and an ini text. The prefix 1357
    // comes from the ini file, and the field is filled from its InstallerField line.
    WindowOnSimulator w(QString(), kEnglish, {}, QStringLiteral("AccessPrefix=1357\nInstallerField=13577310\n"));
    putCode(*w.unit, 3, 11, 22);
    pollNow(*w.window);
    EXPECT_EQ(w.find<QLineEdit>("Edit_Haslo_Instalatora")->text(), QStringLiteral("13577310"));
    clickRead(w);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.window->settingsModel().code(3), QStringLiteral("1122"));

    // The usual prefix is no longer the right one.
    w.find<QLineEdit>("Edit_Haslo_Instalatora")->setText(QStringLiteral("94637310"));
    clickRead(w);
    // With a prefix from the ini file, the usual field is refused just like a wrong one.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Installer password is incorrect!")});
}

TEST(SettingsTransfer, UnitThatStopsAnsweringLeavesTheModelUnchanged)
{
    BoxRecorder boxes;
    // The poll takes 3 frames (version, build, serial number), the read's opening 4 more
    // (version, build, serial number for the status line, installer password); then blocks
    // 0..39 are answered and 40 is not.
    WindowOnSimulator w(QStringLiteral("silent-after=47"));
    putCode(*w.unit, 3, 11, 22);
    pollNow(*w.window);
    const QString before = w.window->settingsModel().code(3);
    clickRead(w);

    // The error for block 40 is shown four times, then once the closing transmission error. Only
    // the closing box carries flags 16; the repeats carry 0.
    const QStringList expected = {
        "VELX central reading error!40", "VELX central reading error!40", "VELX central reading error!40",
        "VELX central reading error!40", "Transmission error occurred!\nData were not readed from VELX.",
    };
    EXPECT_EQ(boxes.texts(), expected);
    ASSERT_EQ(boxes.boxes.size(), 5u);
    EXPECT_EQ(boxes.boxes[0].flags, 0);
    EXPECT_EQ(boxes.boxes[4].flags, 16);
    EXPECT_EQ(w.window->settingsModel().code(3), before);
    // The bar is reset to 0 and the lock released even when the read failed part-way.
    EXPECT_EQ(w.find<QProgressBar>("Gauge_VELX")->value(), 0);
    EXPECT_FALSE(w.window->deviceSession().locked());
}

TEST(SettingsFiles, SaveAsOpenAndNew)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    const QString path = w.dir.filePath("house.vel");
    std::vector<std::pair<bool, QString>> dialogs;
    // answer is captured by reference, so clearing it later makes the same handler act as a
    // cancelled dialog.
    QString answer = path;
    window.setFileDialogHandler([&](bool save, const QString& title, const QString& filter, const QString& folder) {
        dialogs.emplace_back(save, title);
        EXPECT_EQ(filter, QStringLiteral("Intercom VELX (*.vel)"));
        // The first dialog starts in the user's documents, the next ones where the last file was.
        EXPECT_EQ(folder, dialogs.size() == 1 ? documentsFolder() : w.dir.path());
        return answer;
    });

    window.settingsModel().setCode(9, QStringLiteral("5555"));
    window.settingsModel().setDescription(QStringLiteral("Staircase B"));
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].first);
    EXPECT_EQ(dialogs[0].second, QStringLiteral("Save intercom VELX settings as..."));
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  house.vel  [simulated unit]"));
    // A saved file has exactly kSettingsFileSize bytes, and saving raises no box.
    EXPECT_EQ(readFile(path).size(), kSettingsFileSize);
    EXPECT_TRUE(boxes.boxes.empty());

    window.findChild<QAction*>(QStringLiteral("Action_Plik_Nowe_ustawienia"))->trigger();
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  [simulated unit]"));
    // New resets the model, drops the file name and removes it from the caption. Reopening
    // house.vel must then bring back both the code and the description.
    EXPECT_NE(window.settingsModel().code(9), QStringLiteral("5555"));
    EXPECT_TRUE(window.settingsSession().fileName().isEmpty());

    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(dialogs[1].first);
    EXPECT_EQ(dialogs[1].second, QStringLiteral("Open saved intercom VELX settings"));
    EXPECT_EQ(window.settingsModel().code(9), QStringLiteral("5555"));
    EXPECT_EQ(window.settingsModel().description(), QStringLiteral("Staircase B"));
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  house.vel  [simulated unit]"));
    EXPECT_TRUE(boxes.boxes.empty());

    // A cancelled dialog changes nothing.
    answer.clear();
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  ::  house.vel  [simulated unit]"));
}

TEST(SettingsFiles, SaveAsksBeforeOverwriting)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    const QString path = w.dir.filePath("site.vel");
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();
    // The first Save As creates site.vel without asking, since no file is named yet. The plain
    // Save below does ask, because the file now exists.
    const QByteArray saved = readFile(path);
    ASSERT_FALSE(saved.isEmpty());

    window.settingsModel().setCode(1, QStringLiteral("1111"));
    boxes.answers = {IdNo};
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_ustawienia"))->trigger();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Are you sure you want to overwrite the file site.vel?"));
    // With No the file keeps its bytes. With Yes the new code 1111 for apartment 1 makes its
    // content differ.
    EXPECT_EQ(boxes.boxes[0].flags, 36);
    EXPECT_EQ(readFile(path), saved);

    boxes.answers = {IdYes};
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_ustawienia"))->trigger();
    EXPECT_NE(readFile(path), saved);
}

TEST(SettingsFiles, FailuresAreReportedAndChangeNothing)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;

    // A file for another device.
    const QString otherDevice = w.dir.filePath("other.vel");
    {
        std::array<std::uint8_t, kSettingsAreaBytes> area{};
        // A settings file for version 161 with an all-zero area is written first, and the call is
        // expected to return false. Then the four bytes from offset 4 become 2,0,0,0, which makes
        // it a file for another device.
        ASSERT_FALSE(writeSettingsFile(otherDevice, 161, QByteArray(), area));
        QFile file(otherDevice);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(4);
        const char two[4] = {2, 0, 0, 0};
        file.write(two, 4);
    }
    const QString missing = w.dir.filePath("missing.vel");
    // The folder does not exist, so Save As to this path must fail.
    const QString unwritable = w.dir.filePath("no-such-folder/out.vel");

    window.settingsModel().setCode(4, QStringLiteral("4444"));
    QString answer;
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return answer; });

    // Each Open first asks about the unsaved edit: it is discarded (then not loaded either).
    boxes.answers = {IdNo, IdNo};
    answer = otherDevice;
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    answer = missing;
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    answer = unwritable;
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();

    const QString saveQuestion = QStringLiteral("Save the changes to the settings?");
    // Five boxes: question, another device, question, missing file, unwritable path.
    ASSERT_EQ(boxes.boxes.size(), 5u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes[0].text, saveQuestion);
    EXPECT_EQ(boxes.boxes[2].text, saveQuestion);
    // Index 2 is erased before index 0 so the first erase does not shift the box to be removed
    // next. The three error boxes are then at 0, 1 and 2.
    boxes.boxes.erase(boxes.boxes.begin() + 2);
    boxes.boxes.erase(boxes.boxes.begin());
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Settings file can not be read, because it is intended for another "
                                                  "device.\n") + QDir::toNativeSeparators(otherDevice));
    EXPECT_EQ(boxes.boxes[0].flags, 48);
    EXPECT_TRUE(boxes.boxes[1].text.contains(QStringLiteral("missing.vel"))) << boxes.boxes[1].text.toStdString();
    EXPECT_EQ(boxes.boxes[1].flags, 16);
    EXPECT_TRUE(boxes.boxes[2].text.contains(QStringLiteral("out.vel"))) << boxes.boxes[2].text.toStdString();
    EXPECT_EQ(boxes.boxes[2].flags, 16);
    // None of the failures touched the model, the caption or the session's file name.
    EXPECT_EQ(window.settingsModel().code(4), QStringLiteral("4444"));
    EXPECT_EQ(shownCaption(window), QStringLiteral("VELX v3.12  [simulated unit]"));
    EXPECT_TRUE(window.settingsSession().fileName().isEmpty());
}

namespace {

// What the editor shows and the version it is set for: everything a read that did not go
// through must leave as it was.
struct EditorSnapshot {
    // -1 means no version radio was checked; snapshot only overwrites it for a checked item.
    int radioItem = -1;
    int centralVersion = 0;
    // The whole model as JSON for the current version code, so any changed field shows up in the
    // defaulted comparison.
    QJsonObject settings;
    std::vector<int> captions;
    std::vector<bool> enabled;
    // The defaulted equality compares every field, including the caption rows and enabled flags.
    bool operator==(const EditorSnapshot&) const = default;
};

EditorSnapshot snapshot(const WindowOnSimulator& w)
{
    EditorSnapshot s;
    const SettingsModel& model = w.window->settingsModel();
    // Four radio items; in the tests below item 0 goes with version 53 and item 3 with 161.
    for (int item = 0; item < 4; ++item)
        if (w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item).toLatin1().constData())
                ->isChecked())
            s.radioItem = item;
    s.centralVersion = w.window->settingsSession().centralVersionCode();
    s.settings = settingsToJson(model, s.centralVersion);
    // Options 1 to 16 each contribute the caption row the model gives them.
    for (int option = 1; option <= 16; ++option)
        s.captions.push_back(model.optionCaptionRow(option));
    for (int list = 0; list < kSettingsListCount; ++list)
        s.enabled.push_back(model.listEnabled(static_cast<SettingsList>(list)));
    return s;
}

void chooseVersionItem(const WindowOnSimulator& w, int item)
{
    // click() checks the radio as a user would and triggers the window's version change. Setting
    // the checked state directly would not go through that path.
    w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item).toLatin1().constData())->click();
}

} // namespace

TEST(SettingsTransfer, ReadThatDoesNotGoThroughLeavesVersionAndCaptionsAsTheyWere)
{
    // A 5.3 unit: the plug-in probe sets the editor to 53; the user then picks 610/617. A
    // refused read, or one that fails part-way, must not take the unit's version over.
    struct Case {
        const char* options;
        const char* field;
    };
    const Case cases[] = {
        {"version=53", "94630000"},                 // wrong installer password
        {"version=53,silent-after=15", "94637310"}, // the unit stops answering at block 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        BoxRecorder boxes;
        WindowOnSimulator w(QString::fromLatin1(c.options));
        pollNow(*w.window);
        ASSERT_EQ(w.window->settingsSession().centralVersionCode(), 53);
        // Item 3 sets the editor to 161, and the snapshot below is taken with that choice.
        chooseVersionItem(w, 3);
        w.find<QLineEdit>("Edit_Haslo_Instalatora")->setText(QString::fromLatin1(c.field));
        const EditorSnapshot before = snapshot(w);
        ASSERT_EQ(before.radioItem, 3);

        clickRead(w);

        EXPECT_FALSE(boxes.boxes.empty());
        EXPECT_TRUE(snapshot(w) == before);
        // After the failed read the session still holds the user's 161 rather than the unit's 53,
        // and the whole editor snapshot is unchanged.
        EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 161);
    }
}

TEST(SettingsTransfer, CompleteReadTakesTheUnitsVersion)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("version=53"));
    pollNow(*w.window);
    chooseVersionItem(w, 3);
    clickRead(w);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    // After a complete read, the radio moves back to item 0 and the version code to the unit's 53.
    EXPECT_EQ(snapshot(w).radioItem, 0);
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 53);
}

TEST(SettingsFiles, NewSetsVersion161Everywhere)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    chooseVersionItem(w, 0); // 53/55
    ASSERT_EQ(window.settingsSession().centralVersionCode(), 53);

    // Choosing item 0 counts as a change, so New asks about saving; No lets New go on.
    boxes.answers = {IdNo}; // the changed version is not to be saved
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Nowe_ustawienia"))->trigger();
    // New resets both the radio (item 3) and the session version to 161.
    EXPECT_EQ(snapshot(w).radioItem, 3);
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 161);

    const QString path = w.dir.filePath("new.vel");
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();
    Failure error;
    const auto content = readSettingsFile(path, error);
    ASSERT_TRUE(content.has_value()) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(content->centralVersion, 161);
    // The bytes follow 161's rules: the same as a fresh model's pass for 161.
    ConfigImage expected;
    SettingsModel fresh(kEnglish);
    fresh.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(expected, 161);
    // Only the first 1024 bytes are compared with a fresh model's pass for 161; the file carries
    // the same version in its header.
    EXPECT_TRUE(std::equal(content->settings.begin(), content->settings.begin() + 1024, expected.bytes().begin()));
}

TEST(MainWindowLock, InputFileCommandsAndLanguageWaitOutTheTransfer)
{
    // While a transfer runs (here: while its preview is open), clicks on the window
    // are dropped rather than replayed afterwards, and New and the language menu are refused.
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    pollNow(*w.window);
    w.window->settingsModel().setCode(6, QStringLiteral("6666"));
    auto* radio53 = w.find<QRadioButton>("RadioGroup_jaka_centrala_item_0");
    ASSERT_TRUE(radio53->isVisible());
    bool asked = false;
    // The handler runs while the write holds the lock. It posts a press and release on the 53
    // radio, triggers New and asks for German. It returns false, so nothing is written.
    setWritePreviewHandler([&](const QStringList&) {
        asked = true;
        EXPECT_TRUE(w.window->deviceSession().locked());
        const QPointF centre = QRectF(radio53->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(radio53, new QMouseEvent(type, centre, radio53->mapToGlobal(centre),
                                                                 Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                 Qt::NoModifier));
        w.window->findChild<QAction*>(QStringLiteral("Action_Plik_Nowe_ustawienia"))->trigger();
        w.window->changeInterfaceLanguage(kGerman);
        return false;
    });
    clickWrite(w);
    // Handling pending events after the write shows the posted clicks were dropped rather than
    // queued. The radio stays unchecked, the version stays 161, code 6 is kept and the language is
    // still English.
    QCoreApplication::processEvents();
    ASSERT_TRUE(asked);
    EXPECT_FALSE(radio53->isChecked());
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 161);
    EXPECT_EQ(w.window->settingsModel().code(6), QStringLiteral("6666"));
    EXPECT_EQ(w.window->state().language, kEnglish);

    // Unlocked, the same click acts.
    const QPointF centre = QRectF(radio53->rect()).center();
    // The same posted press and release, now with the lock released, check the radio and set
    // version 53.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(radio53, new QMouseEvent(type, centre, radio53->mapToGlobal(centre), Qt::LeftButton,
                                                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                             Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_TRUE(radio53->isChecked());
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 53);
}

TEST(SettingsTransfer, StateFileTheSimulatedUnitCannotWriteIsShown)
{
    BoxRecorder boxes;
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the simulated unit cannot write its state file.
    const QString state = dir.filePath(QStringLiteral("missing/unit.bin"));
    WindowOnSimulator w(QStringLiteral("state=") + state);
    pollNow(*w.window);
    clickWrite(w);
    // The unit's own problem, once, and then the failed write as usual.
    int named = 0;
    // Each box is counted if it names the state path with the error flag; exactly one such box is
    // allowed.
    for (const ShownBox& box : boxes.boxes)
        named += box.text.contains(state) && box.flags == MbError;
    EXPECT_EQ(named, 1) << boxes.texts().join('|').toStdString();
    // The last box is the usual report of a write that did not complete.
    EXPECT_TRUE(boxes.texts().last().contains(QStringLiteral("Data were not saved in 100% to VELX.")))
        << boxes.texts().join('|').toStdString();
}

TEST(SettingsTransfer, ReadClickedDuringTheSplashPollsFirst)
{
    // The first poll runs after the splash; a read asked for before must not be told that
    // there is no cable, and no box may hide under the splash: it closes first.
    BoxRecorder boxes;
    WindowOnSimulator w;
    putCode(*w.unit, 3, 11, 22);
    w.window->show();
    // The splash is up and the first poll has not run, so the cable is not yet known when the read
    // is clicked.
    w.window->showSplashAndStart();
    ASSERT_TRUE(w.window->splashShown());
    clickRead(w);
    // No box and code "1122" show that the read ran the poll itself. The splash is closed by the
    // time the read is over.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(w.window->splashShown());
    EXPECT_EQ(w.window->settingsModel().code(3), QStringLiteral("1122"));
}

// A short file is told after it is opened, and its settings reach the unit only when the
// user says so.
TEST(SettingsFiles, ShortFileIsToldAndAskedAboutBeforeWriting)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    pollNow(window);
    const QString whole = w.dir.filePath("whole.vel");
    const QString cut = w.dir.filePath("cut.vel");
    // Saving goes to whole.vel and opening to cut.vel, which holds only the first 64 bytes of
    // whole.vel.
    window.setFileDialogHandler([&](bool save, const QString&, const QString&, const QString&) {
        return save ? whole : cut;
    });
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(readFile(whole).left(64));
    out.close();

    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes[0].flags, 48);
    EXPECT_TRUE(boxes.boxes[0].text.contains("cut.vel")) << boxes.boxes[0].text.toStdString();
    // The warning names the file and the share it held.
    EXPECT_TRUE(boxes.boxes[0].text.contains("1 of the 2048")) << boxes.boxes[0].text.toStdString();

    const int framesBefore = static_cast<int>(w.unit->receivedFrames().size());
    // The write first asks about the short file (flags 52). No stops it before any frame is sent,
    // which the unchanged frame count shows.
    boxes.answers = {IdNo};
    clickWrite(w);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].flags, 52);
    EXPECT_TRUE(boxes.boxes[1].text.contains("short file")) << boxes.boxes[1].text.toStdString();
    EXPECT_EQ(static_cast<int>(w.unit->receivedFrames().size()), framesBefore);

    // Opening the whole file again: the write asks only its usual question.
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return whole; });
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Otworz_ustawienia"))->trigger();
    boxes.answers = {IdNo};
    // Reopening the complete file clears the short-file state. The write's only box is the
    // preview, answered No.
    clickWrite(w);
    ASSERT_EQ(boxes.boxes.size(), 3u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.boxes[2].caption, BoxRecorder::kPreviewCaption);
}


TEST(TransferNotes, TheTimeOfAWriteLeavesOutTheQuestionAndTheBackupIsShownWhole)
{
    WindowOnSimulator w;
    // The window starts without the splash, and the test waits for the start-up device work to
    // finish before sizing and showing it.
    w.window->startWithoutSplash();
    EXPECT_TRUE(waitForDevice(*w.window));
    w.window->resize(w.window->firstWindowSize());
    w.window->show();
    pollNow(*w.window);
    constexpr int kAnswerMs = 1500; // the user thinks before answering the write's preview
    int questions = 0;
    // Yes/no boxes are counted and answered Yes, others get OK. The preview handler counts too and
    // sleeps kAnswerMs, so the user's thinking time is part of the measured total.
    MessageBoxHandler previous = setMessageBoxHandler([&](const QString&, const QString&, int flags) {
        if ((flags & 0x0F) == MbYesNo)
            ++questions;
        return static_cast<int>((flags & 0x0F) == MbYesNo ? IdYes : IdOk);
    });
    WritePreviewHandler previousPreview = setWritePreviewHandler([&](const QStringList&) {
        ++questions;
        QThread::msleep(kAnswerMs);
        return true;
    });
    // Flipping bits of byte 10 makes the unit differ from the editor. Otherwise the write would
    // find nothing to change and show no preview.
    w.unit->settings()[10] ^= 0x11; // something for the write to change
    QElapsedTimer all;
    all.start();
    w.window->D1_VELX_Zapisz_ustawienia();
    EXPECT_TRUE(waitForDevice(*w.window));
    const qint64 totalMs = all.elapsed();
    setMessageBoxHandler(std::move(previous));
    setWritePreviewHandler(std::move(previousPreview));
    // Only one question came up: the preview.
    ASSERT_EQ(questions, 1);

    const QString note = w.find<QLabel>("Label_komunikat")->text();
    const QRegularExpressionMatch seconds = QRegularExpression(QStringLiteral("\\(([0-9.]+) s\\)")).match(note);
    ASSERT_TRUE(seconds.hasMatch()) << note.toStdString();
    // The shown seconds must fit within the total minus the preview's 1500 ms, plus 100 ms of
    // slack. So the time spent on the question is left out.
    EXPECT_LE(seconds.captured(1).toDouble() * 1000, totalMs - kAnswerMs + 100) << note.toStdString();
    // The backup's whole path, to be selected and copied, under the progress bar.
    auto* backup = w.find<QLabel>("Label_Kopia_zapasowa");
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The backup lies under XDG_DATA_HOME. The label shows that path in native separators, and it
    // can be selected.
    EXPECT_TRUE(backup->text().contains(QDir::toNativeSeparators(QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")))))
        << backup->text().toStdString();
    // Laid out at once, all its lines in sight.
    QCoreApplication::processEvents();
    EXPECT_TRUE(backup->isVisible());
    // After one pass of the event loop the label is visible. It is at least as tall as its wrapped
    // text needs, and so is its parent for its own content.
    EXPECT_GE(backup->height(), backup->heightForWidth(backup->width()));
    EXPECT_GE(backup->parentWidget()->height(), backup->parentWidget()->minimumSizeHint().height());
}

// The write's one question is its preview: what the unit holds against what the write would
// send, in the editor's terms; Cancel sends no block, and a unit that already holds the
// settings is told so and not written to.
TEST(WritePreview, ListsExactlyTheChangedFieldsAndCancelWritesNothing)
{
    WindowOnSimulator w;
    // Calling the USB timer's slot directly runs the poll.
    w.window->Timer_USBTimer();
    {
        BoxRecorder boxes; // the unit first takes the editor's settings as they are
        // The first write lets the unit take the editor's settings. The preview after this one
        // then lists only the two edits made below.
        clickWrite(w);
        ASSERT_EQ(boxes.previews.size(), 1u) << boxes.texts().join('|').toStdString();
    }
    const auto unitHolds = w.unit->settings();
    SettingsModel& model = w.window->settingsModel();
    const QString oldCode = model.code(33);
    ASSERT_TRUE(model.setCode(33, QStringLiteral("1234")));
    model.setRingingValue(255, RingingColumn::Rings, 5);

    // ModalDriver runs one queued action for each WritePreviewDialog shown and counts the dialogs
    // in shown.
    ModalDriver preview(QStringLiteral("WritePreviewDialog"));
    QStringList shown;
    preview.actions.push_back([&](QDialog& dialog) {
        shown = static_cast<WritePreviewDialog&>(dialog).shownChanges();
        dialog.findChild<QPushButton*>(QStringLiteral("WritePreviewCancel"))->click();
    });
    clickWrite(w);
    EXPECT_EQ(preview.shown, 1);
    // Exactly the two changed fields are listed, each as old value → new value. Cancel leaves the
    // unit's settings as they were and releases the lock.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Settings: Apartment 33, Access code: %1 → 1234").arg(oldCode),
                                  QStringLiteral("Settings part 2: Apartment 255, Rings number: 2 → 5")}));
    EXPECT_TRUE(w.unit->settings() == unitHolds);
    EXPECT_FALSE(w.window->deviceSession().locked());

    preview.actions.push_back([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("WritePreviewWrite"))->click();
    });
    clickWrite(w);
    EXPECT_EQ(preview.shown, 2);
    // Pressing Write lets the block sends through, so the unit's settings now differ from the copy
    // taken before.
    EXPECT_FALSE(w.unit->settings() == unitHolds);

    // Nothing left to change: no preview, a word that the unit holds the settings already.
    BoxRecorder boxes;
    clickWrite(w);
    // With nothing left to change, no preview opens. preview.shown stays at 2, and the only box is
    // the note that the unit already holds these settings.
    EXPECT_EQ(preview.shown, 2);
    EXPECT_TRUE(boxes.previews.empty());
    EXPECT_EQ(boxes.texts(), QStringList{"The unit already holds these settings. Nothing was written."});
}
