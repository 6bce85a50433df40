// The main window's device commands and the presence poll: what the window asks of the
// device thread and how it shows what came back.

#include "shell/main_window.h"

#include "common/central_versions.h"
#include "common/program_settings.h"
#include "device/job_gauge.h"
#include "device/presence_poll.h"
#include "device/transfer_prompts.h"
#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "history/edit_history.h"
#include "protocol/protocol.h"
#include "service/usb_test_page.h"
#include "shell/window_widgets.h"
#include "shell/message_box.h"
#include "shell/status_line.h"
#include "image/settings_file.h"
#include "transfer/settings_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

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
    if (!outcome.heard.isEmpty())
        appendListeningLines(outcome.heard);
    showCablePresent();
    if (outcome.rtsLevel)
        setRtsLabel(*outcome.rtsLevel);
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

void TForm_Main::showCablePresent()
{
    statusLine_->showCablePresent();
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
    versionButtons_->button(findCentralVersion(version.code)->radioItem)->setChecked(true);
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
    actRestart_->setEnabled(unit.restartAllowed);
}

void TForm_Main::setRtsLabel(bool high)
{
    statusLine_->setRts(high);
}

void TForm_Main::appendListeningLines(const QByteArray& bytes)
{
    if (usbTestPage_)
        usbTestPage_->logHeard(bytes);
}

// ---------------------------------------------------------------------------------------
// Commands on the cable

void TForm_Main::Resetuj_Centrale()
{
    if (deviceBusy() || !driver())
        return;
    pollBeforeFirstCommand();
    device_->start({DeviceJobKind::Command, false, [this]() -> DeviceWorker::Job {
        if (!device_->cablePresent()) {
            // No cable, or one that would not open at the poll just made (and why).
            const auto refusal = device_->cableRefusal();
            MessageBox(refusal ? cableRefusedText(state_.language, *refusal) : text(733), QString(), MbWarning);
            return {};
        }
        if (MessageBox(text(723), QString(), MbWarningYesNo) != IdYes) // "Restart the panel?"
            return {};
        return [](DeviceLink& link) { device::restartUnit(link.cable); };
    }, {}});
}

// ---------------------------------------------------------------------------------------
// Settings transfer

namespace {

TransferRequest makeTransferRequest(const AppState& state, const ProgramSettings& settings, bool cablePlugged,
                                    const QString& installerField, bool rtsHigh)
{
    TransferRequest request;
    request.accessPrefix = settings.accessPrefix;
    request.cablePresent = cablePlugged;
    request.installerField = installerField;
    request.serviceMode = state.serviceMode;
    request.rtsRecordedHigh = rtsHigh;
    request.confirmReads = settings.confirmReads;
    return request;
}

} // namespace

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

void TForm_Main::runTransfer(std::function<QList<TransferPass>(const TransferRequest&)> passes,
                             std::function<void(DeviceLink&, const TransferRequest&, TransferEvents&)> job,
                             std::function<void(qint64 waitedForUserMs)> done)
{
    if (!beginTransfer())
        return;
    // The prompts and the gauge live until the transfer is over.
    auto prompts = std::make_shared<TransferPrompts>(this, state_.language);
    auto gauge = std::make_shared<std::unique_ptr<JobGauge>>();
    const auto prepare = [this, passes = std::move(passes), job = std::move(job), prompts, gauge]() -> DeviceWorker::Job {
        const TransferRequest request = makeTransferRequest(state_, settings_, device_->cablePlugged(),
                                                            passwordEdit_->text(), statusLine_->rtsHigh());
        *gauge = std::make_unique<JobGauge>(gauge_, gaugeStepLabel_, state_.language, passes(request));
        prompts->showProgressOn(gauge->get());
        connect(prompts.get(), &TransferPrompts::identified, this, &TForm_Main::Opisz_Statusbar);
        connect(prompts.get(), &TransferPrompts::rtsLineDriven, this, &TForm_Main::setRtsLabel);
        // The prompts stay with this thread: the command holds them until it is over.
        return [job, request, events = prompts.get()](DeviceLink& link) { job(link, request, *events); };
    };
    device_->start({DeviceJobKind::Transfer, true, prepare, [prompts, gauge, done = std::move(done)] {
        gauge->reset(); // the bar is emptied before the results are shown
        done(prompts->waitedForUserMs());
    }});
}

void TForm_Main::readUnitSettingsForComparison(std::function<void(const ReadResult&)> done)
{
    auto read = std::make_shared<ReadResult>();
    runTransfer(settingsReadPasses, [read](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *read = velx::D1_VELX_Odczytaj_ustawienia(link.cable, link.rts, request, events);
    }, [read, done = std::move(done)](qint64) { done(*read); });
}

void TForm_Main::writeBackupToUnit(const QString& path, std::function<void()> done)
{
    constexpr int kBackupNotWholeRow = 1493;    // not a whole settings file of this program's units
    constexpr int kBackupOfOtherUnitRow = 1494; // the backup is of another generation of unit
    Failure failure;
    const auto content = readSettingsFile(path, failure);
    if (!content || checkForLoad(*content) != SettingsFileCheck::Load || content->settingsBytesPresent < kTransferredBytes) {
        MessageBox(failure ? failureText(state_.language, failure) : textNamingFile(text(kBackupNotWholeRow), path),
                   QString(), MbWarning);
        return;
    }
    WriteSafety safety = writeSafetyFor(settings_);
    safety.previewChanges = true;
    const int fileLayout = fileTableVersion(content->centralVersion);
    const QString refusal = textNamingFile(text(kBackupOfOtherUnitRow), path);
    safety.refuseUnit = [fileLayout, refusal](const device::VersionInfo& version) {
        return tableVersionFor(version.code) == fileLayout ? QString() : refusal;
    };
    std::array<std::uint8_t, kTransferredBytes> area{};
    std::copy_n(content->settings.begin(), kTransferredBytes, area.begin());
    auto written = std::make_shared<WriteResult>();
    runTransfer([safety](const TransferRequest& request) { return settingsWritePasses(request, safety); },
                [written, area, safety](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
                    *written = velx::D1_VELX_Zapisz_ustawienia(link.cable, link.rts, request, events,
                                                               [area](const device::VersionInfo&) { return area; }, safety);
                }, [this, written, done = std::move(done)](qint64) {
                    if (written->result == TransferResult::Unchanged)
                        MessageBox(unitHoldsSettingsText(state_.language), QString(), MbOk | MbIconInformation);
                    if (!written->backupPath.isEmpty())
                        showBackupPath(backupKeptText(state_.language, QDir::toNativeSeparators(written->backupPath)));
                    if (done)
                        done();
                });
}

void TForm_Main::D1_VELX_Odczytaj_ustawienia()
{
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    auto read = std::make_shared<ReadResult>();
    runTransfer(settingsReadPasses, [read](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *read = velx::D1_VELX_Odczytaj_ustawienia(link.cable, link.rts, request, events);
    }, [this, read, took](qint64 waited) {
        // Only a complete read reaches the editor (with the unit's version); after a refusal or
        // a failure it shows what it showed.
        if (read->result != TransferResult::Done)
            return;
        {
            // The unit's version and its settings are one step: an undo brings back the edits.
            const auto oneStep = history_->gather({EditKind::UnitRead});
            applyVersionAnswer(read->version);
            session_->takeRead(*read);
        }
        refreshSettingsViews();
        showCaption();
        showTookNote(780, *took, waited);
    });
}

void TForm_Main::showTookNote(int row, const QElapsedTimer& took, qint64 waitedForUserMs)
{
    // The transfer's own time: what the user spent on its questions is not counted.
    const qint64 ms = std::max<qint64>(0, took.elapsed() - waitedForUserMs);
    statusLine_->showNote(text(row).arg(QString::number(ms / 1000.0, 'f', 1)));
}

namespace {
constexpr int kBackupNoteMs = 30000; // long enough to note down where the backup went

// "~/.local/share/velx/backups/..." for a path in the home folder.
QString shortenedHomePath(const QString& path)
{
    const QString home = QDir::homePath();
    const QString shown = path.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + path.mid(home.size()) : path;
    return QDir::toNativeSeparators(shown);
}
} // namespace

void TForm_Main::D1_VELX_Zapisz_ustawienia()
{
    // Settings from a short file hold the editor's earlier values where the file ended.
    if (session_->fromShortFile()
        && MessageBox(shortSettingsWriteQuestion(state_.language, session_->settingsBytesHeld()), QString(), MbWarningYesNo)
            != IdYes)
        return;
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    // The job works on copies of the editor and the image, built for whichever unit answers.
    SettingsAreaBuilder buildArea = session_->areaForWrite();
    auto written = std::make_shared<WriteResult>();
    WriteSafety safety = writeSafetyFor(settings_);
    safety.previewChanges = true; // the preview's Write button is the write's question
    runTransfer([safety](const TransferRequest& request) { return settingsWritePasses(request, safety); },
                [written, buildArea, safety](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *written = velx::D1_VELX_Zapisz_ustawienia(link.cable, link.rts, request, events, buildArea, safety);
    }, [this, written, took](qint64 waited) { showWriteOutcome(*written, *took, waited); });
}

void TForm_Main::showWriteOutcome(const WriteResult& written, const QElapsedTimer& took, qint64 waited)
{
    // Once the unit took the blocks, the editor follows the unit's version as the blocks did.
    if (written.passedGate) {
        applyVersionAnswer(written.version);
        session_->commitEdit();
    }
    if (written.result == TransferResult::Done)
        showTookNote(781, took, waited);
    if (written.result == TransferResult::Unchanged)
        MessageBox(unitHoldsSettingsText(state_.language), QString(), MbOk | MbIconInformation);
    // Where the unit's earlier settings are, whatever became of the write.
    // The status line has room for the file's name; the whole path is the note's tooltip.
    if (!written.backupPath.isEmpty()) {
        const QString tookNote = statusLine_->noteLabel()->text();
        statusLine_->showNote(
            (backupKeptText(state_.language, QFileInfo(written.backupPath).fileName()) + QStringLiteral("  ") + tookNote)
                .trimmed(),
            kBackupNoteMs);
        statusLine_->noteLabel()->setToolTip(backupKeptText(state_.language, shortenedHomePath(written.backupPath)));
        showBackupPath(backupKeptText(state_.language, QDir::toNativeSeparators(written.backupPath)));
    }
}

// The whole path of the last backup (of settings or texts), under the progress bar, to be
// selected and copied; it stays until the next write.
void TForm_Main::showBackupPath(const QString& note)
{
    if (!backupPathLabel_) {
        backupPathLabel_ = new QLabel(deviceGroup_);
        backupPathLabel_->setObjectName(QStringLiteral("Label_Kopia_zapasowa"));
        backupPathLabel_->setTextFormat(Qt::PlainText);
        backupPathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        backupPathLabel_->setWordWrap(true);
        backupPathLabel_->setFont(cableNoteLabel_->font());
        if (auto* grid = qobject_cast<QGridLayout*>(deviceGroup_->layout()))
            grid->addWidget(backupPathLabel_, grid->rowCount(), 0, 1, 2);
    }
    backupPathLabel_->setText(note);
    backupPathLabel_->setToolTip(backupPathLabel_->text());
    backupPathLabel_->show();
}

} // namespace velx
