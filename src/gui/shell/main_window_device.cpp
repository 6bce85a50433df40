// The main window's side of the presence poll and of the short device commands: what the
// poll found and the unit that answered, shown; the restart; the start of every transfer.

#include "shell/main_window.h"
#include "shell/main_menus.h"

#include "common/central_versions.h"
#include "device/presence_poll.h"
#include "protocol/protocol.h"
#include "service/service_commands.h"
#include "shell/message_box.h"
#include "shell/status_line.h"
#include "shell/top_row.h"
#include "ui_language/result_words.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QTimer>

namespace velx {

// ---------------------------------------------------------------------------------------
// Presence poll

// One tick of the presence timer: the poll is posted and its outcome shown when it comes back.
void TForm_Main::Timer_USBTimer()
{
    device_->pollNow();
}

// The device session has taken the poll's findings (cable, refusal, probe); the window shows them.
void TForm_Main::applyPoll(const PollOutcome& outcome, const QStringList& rtsReports)
{
    polledOnce_ = true;
    if (!outcome.opened) {
        showNoCable();
        if (outcome.refused)
            statusLine_->showCableRefused(cableRefusalRow(outcome.refusal));
        return;
    }
    if (UsbTestPage* console = serviceCommands_->usbTestPage(); console && !outcome.heard.isEmpty())
        console->logHeard(outcome.heard);
    statusLine_->showCablePresent();
    if (outcome.rtsLevel)
        statusLine_->setRts(*outcome.rtsLevel);
    // What the cable and driver reported goes to the status line: a box every tick would never
    // end. A probe's report replaces the last one; an ordinary tick only adds news.
    if (outcome.probed || !rtsReports.isEmpty())
        statusLine_->showDeviceMessages(rtsReports);
    if (outcome.probed) {
        const device::VersionInfo& version = outcome.probe.version;
        applyVersionAnswer(version);
        // A supported version's choice has just applied the interface strings.
        if (version.supported)
            showUnitStatus(outcome.unit);
    }
}

void TForm_Main::showNoCable()
{
    statusLineKind_ = StatusLineKind::SupportedVersions;
    statusLine_->showNoCable();
}

// What the version query changes when the unit answered: the radio group follows the unit
// (and its handler sets the central version code), then the build code is taken.
void TForm_Main::applyVersionAnswer(const device::VersionInfo& version)
{
    session_->setMasterSlaveMarker(version.masterSlaveMarker);
    if (!version.supported)
        return;
    state_.buildCode = 0;
    state_.versionText = version.versionText;
    topRow_->versionButtons()->button(findCentralVersion(version.code)->radioItem)->setChecked(true);
    RadioGroup_jaka_centralaClick();
    state_.buildCode = version.build;
}

void TForm_Main::Opisz_Statusbar(const device::UnitStatus& unit)
{
    Ustaw_WJ_na_komponentach();
    showUnitStatus(unit);
}

void TForm_Main::showUnitStatus(const device::UnitStatus& unit)
{
    statusLineKind_ = StatusLineKind::ConnectedUnit;
    statusLine_->showUnit(unit);
    actions().restart->setEnabled(unit.restartAllowed);
}

// ---------------------------------------------------------------------------------------
// Commands on the cable

// A device command given during the splash or before the first poll: the splash goes and the
// poll runs first, so that the command knows whether the cable is there.
void TForm_Main::pollBeforeFirstCommand()
{
    if (timerSplash_->isActive())
        Timer_SplashTimer();
    else if (!polledOnce_)
        Timer_USBTimer();
}

// The start of every transfer: without a cable for this program or while the link is busy
// nothing starts; the device session then locks the window and lets the poll under way come
// back (it may have found the cable plugged in or pulled out) before the job is built.
bool TForm_Main::beginTransfer()
{
    if (withoutCable_)
        MessageBox(text(733), QString(), MbWarning); // no cable for this program
    if (deviceBusy() || !driver())
        return false;
    pollBeforeFirstCommand();
    return true;
}

} // namespace velx
