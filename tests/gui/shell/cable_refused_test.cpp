// A cable that is plugged in but will not open (no permission, held by another program) is
// told on the status line as such, with what to do, never as "no cable".

#include "gui/shell/gui_test_support.h"

#include "sim/simulated_unit.h"
#include "ui_language/interface_strings.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace velx;
using namespace velx::testing;

namespace {

// The simulated unit behind a cable that this user may not open.
class RefusingDriver : public device::SimulatedCentralUnit {
public:
    device::FtStatus openByDescription(const char*, device::FtHandle* handle) override
    {
        *handle = nullptr;
        return device::FT_DEVICE_NOT_OPENED;
    }
    device::OpenRefusal lastOpenRefusal() const override { return device::OpenRefusal::NoPermission; }
};

} // namespace

TEST(PresencePoll, ACableThatWillNotOpenIsToldAsSuchOnTheStatusLine)
{
    BoxRecorder boxes;
    application();
    QTemporaryDir dir;
    TForm_Main window(startupOnDriver(dir.filePath("velx.ini"), kEnglish, [] { return std::make_unique<RefusingDriver>(); }));
    pollNow(window);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    const QString connection = window.findChild<QLabel*>(QStringLiteral("Label2_status_baru"))->text();
    EXPECT_EQ(connection, uiText(kEnglish, 932)) << connection.toStdString();
    EXPECT_NE(connection, uiText(kEnglish, 771));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("Label_device_message"))
                    ->text()
                    .startsWith(QStringLiteral("No permission to use the USB device")));
    EXPECT_FALSE(window.deviceSession().cablePresent());
}
