// Device commands of the main window run without holding its thread: the handler starts the
// job and returns, the window paints while it runs, what the job found is shown when it ends,
// and what the user does meanwhile (another command, closing the window) waits for it or is
// refused.

#include "gui/shell/gui_test_support.h"
#include "texts/texts_commands.h"

#include "editor/settings_model.h"
#include "protocol/protocol.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace velx;
using namespace velx::testing;

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void putCode(device::SimulatedCentralUnit& unit, int apartment, int high, int low)
{
    unit.settings()[static_cast<std::size_t>(2 * apartment)] = static_cast<std::uint8_t>(high);
    unit.settings()[static_cast<std::size_t>(2 * apartment + 1)] = static_cast<std::uint8_t>(low);
}

} // namespace

TEST(DeviceCommands, AReadReturnsAtOnceAndItsResultIsShownWhenTheJobEnds)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    pollNow(*w.window);
    putCode(*w.unit, 5, 12, 34);
    auto* gauge = w.find<QProgressBar>("Gauge_VELX");
    PaintCounter painted(gauge);
    QSignalSpy finished(&w.window->deviceSession(), &DeviceSession::commandFinished);

    w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();

    // Back from the handler with the job under way: locked, nothing taken over yet.
    EXPECT_TRUE(w.window->deviceBusy());
    EXPECT_TRUE(w.window->deviceSession().locked());
    EXPECT_FALSE(w.find("Button_Odczytaj_Dane_Podstawowe")->isEnabled());
    EXPECT_NE(w.window->settingsModel().code(5), QStringLiteral("1234"));
    EXPECT_EQ(finished.count(), 0);

    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_GT(painted.paints, 0); // the bar was painted while the job ran
    EXPECT_EQ(w.window->settingsModel().code(5), QStringLiteral("1234"));
    EXPECT_FALSE(w.window->deviceSession().locked());
    EXPECT_TRUE(w.find("Button_Odczytaj_Dane_Podstawowe")->isEnabled());
    EXPECT_EQ(gauge->value(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
}

TEST(DeviceCommands, ASecondCommandWhileOneRunsIsRefused)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    pollNow(*w.window);
    putCode(*w.unit, 5, 12, 34);
    QSignalSpy finished(&w.window->deviceSession(), &DeviceSession::commandFinished);
    w.window->D1_VELX_Odczytaj_ustawienia();
    ASSERT_TRUE(w.window->deviceBusy());

    // Neither asks its question (write, restart) nor sends anything.
    w.window->D1_VELX_Zapisz_ustawienia();
    w.window->Resetuj_Centrale();
    w.window->textsCommands().D1_VELX_Zapisz_teksty();
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();

    ASSERT_TRUE(waitForDevice(*w.window));
    EXPECT_EQ(finished.count(), 1); // the read alone
    EXPECT_EQ(w.window->settingsModel().code(5), QStringLiteral("1234"));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.framesWith(device::CmdWriteBlock), 0);
    EXPECT_EQ(w.framesWith(device::CmdWriteText), 0);

    // Once it is over, the next command runs.
    w.window->Resetuj_Centrale();
    ASSERT_TRUE(waitForDevice(*w.window));
    EXPECT_EQ(boxes.texts(), QStringList{uiText(kEnglish, 723)});
}

TEST(DeviceCommands, ClosingDuringAReadEndsAfterIt)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    w.window->show();
    pollNow(*w.window);
    putCode(*w.unit, 5, 12, 34);
    w.window->D1_VELX_Odczytaj_ustawienia();

    EXPECT_FALSE(w.window->close()); // refused for now: the read goes on
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());

    // The read ends and is shown; then the close is asked again: the settings just read are
    // not saved yet, and the user discards them.
    boxes.answers = {IdNo};
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.window->isVisible(); }, 60000));
    EXPECT_EQ(w.window->settingsModel().code(5), QStringLiteral("1234"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Save the changes to the settings?")});
    EXPECT_FALSE(w.window->deviceBusy());
}
