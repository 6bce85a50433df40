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
#include "protocol/protocol.h"
#include "service/usb_test_page.h"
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
// Device work on the device thread

void TForm_Main::runDeviceJob(DeviceJobKind kind, DeviceWorker::Job job)
{
    device_->run(kind, std::move(job), state_.locked);
    if (closeRequested_) {
        closeRequested_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// ---------------------------------------------------------------------------------------
// Presence poll

void TForm_Main::Timer_USBTimer()
{
    startPoll();
    if (device_)
        device_->waitForPoll();
}

void TForm_Main::startPoll()
{
    // One poll at a time, never during other device work, and without a driver never.
    if (!device_ || device_->busy() || device_->pollUnderWay())
        return;
    const bool probe = !state_.versionProbed;
    device_->startPoll({probe, state_.listening});
    // A unit that is slow to answer the version query keeps the probe going for seconds:
    // the pointer says so, unless the answer comes at once.
    if (probe)
        QTimer::singleShot(kProbeCursorDelayMs, this, [this] {
            if (device_->pollUnderWay() && !state_.versionProbed)
                showProbeCursor(true);
        });
}

void TForm_Main::showProbeCursor(bool on)
{
    if (on == probeCursor_)
        return;
    probeCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm_Main::applyPoll(const PollOutcome& outcome, const QStringList& rtsReports)
{
    polledOnce_ = true;
    showProbeCursor(false);
    if (!outcome.opened) {
        showNoCable();
        if (outcome.refused) {
            state_.cableRefusal = outcome.refusal;
            statusLine_->showCableRefused(cableRefusalRow(outcome.refusal));
        }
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
        state_.versionProbed = true;
    }
}

void TForm_Main::showNoCable()
{
    state_.cablePresent = false;
    state_.cableRefusal.reset();
    state_.versionProbed = false;
    state_.statusLineKind = StatusLineKind::SupportedVersions;
    statusLine_->showNoCable();
}

void TForm_Main::showCablePresent()
{
    state_.cablePresent = true;
    state_.cableRefusal.reset();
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
    state_.statusLineKind = StatusLineKind::ConnectedUnit;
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
    if (deviceBusy() || !device_)
        return;
    pollBeforeFirstCommand();
    if (!state_.cablePresent) {
        // No cable, or one that would not open at the poll just made (and why).
        MessageBox(state_.cableRefusal ? cableRefusedText(state_.language, *state_.cableRefusal) : text(733), QString(),
                   MbWarning);
        return;
    }
    if (MessageBox(text(723), QString(), MbWarningYesNo) != IdYes) // "Restart the panel?"
        return;
    runDeviceJob(DeviceJobKind::Command, [](DeviceLink& link) { device::restartUnit(link.cable); });
}

// ---------------------------------------------------------------------------------------
// Settings transfer

namespace {

TransferRequest makeTransferRequest(const AppState& state, const ProgramSettings& settings,
                                    const QString& installerField, bool rtsHigh)
{
    TransferRequest request;
    request.accessPrefix = settings.accessPrefix;
    request.cablePresent = state.cablePlugged();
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
// nothing starts; otherwise the window locks and the poll under way finishes (it may have found
// the cable plugged in or pulled out).
bool TForm_Main::beginTransfer()
{
    if (withoutCable_)
        MessageBox(text(733), QString(), MbWarning); // no cable for this program
    if (deviceBusy() || !device_)
        return false;
    pollBeforeFirstCommand();
    D1_Blokada(true, true);
    device_->waitForPoll();
    return true;
}

qint64 TForm_Main::runTransfer(const std::function<QList<TransferPass>(const TransferRequest&)>& passes,
                               const std::function<void(DeviceLink&, const TransferRequest&, TransferEvents&)>& job)
{
    if (!beginTransfer())
        return 0;
    const TransferRequest request = makeTransferRequest(state_, settings_, passwordEdit_->text(),
                                                        statusLine_->rtsHigh());
    TransferPrompts prompts(this, state_.language);
    JobGauge gauge(gauge_, gaugeStepLabel_, state_.language, passes(request));
    prompts.showProgressOn(&gauge);
    connect(&prompts, &TransferPrompts::identified, this, &TForm_Main::Opisz_Statusbar);
    connect(&prompts, &TransferPrompts::rtsLineDriven, this, &TForm_Main::setRtsLabel);
    runDeviceJob(DeviceJobKind::Transfer,
                 [&job, request, &prompts](DeviceLink& link) { job(link, request, prompts); });
    QCoreApplication::processEvents();
    D1_Blokada(false, false);
    return prompts.waitedForUserMs();
}

ReadResult TForm_Main::readUnitSettingsForComparison()
{
    auto read = std::make_shared<ReadResult>();
    read->result = TransferResult::NoCable; // when the transfer cannot begin
    runTransfer(settingsReadPasses, [read](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *read = velx::D1_VELX_Odczytaj_ustawienia(link.cable, link.rts, request, events);
    });
    return *read;
}

void TForm_Main::writeBackupToUnit(const QString& path)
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
                });
    if (written->result == TransferResult::Unchanged)
        MessageBox(unitHoldsSettingsText(state_.language), QString(), MbOk | MbIconInformation);
    if (!written->backupPath.isEmpty())
        showBackupPath(backupKeptText(state_.language, QDir::toNativeSeparators(written->backupPath)));
}

void TForm_Main::D1_VELX_Odczytaj_ustawienia()
{
    QElapsedTimer took;
    took.start();
    auto read = std::make_shared<ReadResult>();
    const qint64 waited = runTransfer(settingsReadPasses, [read](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *read = velx::D1_VELX_Odczytaj_ustawienia(link.cable, link.rts, request, events);
    });
    // Only a complete read reaches the editor (with the unit's version); after a refusal or
    // a failure it shows what it showed.
    if (read->result == TransferResult::Done) {
        applyVersionAnswer(read->version);
        session_->takeRead(*read);
        refreshSettingsViews();
        showCaption();
        showTookNote(780, took, waited);
    }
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
    QElapsedTimer took;
    took.start();
    // The job works on copies of the editor and the image, built for whichever unit answers.
    SettingsAreaBuilder buildArea = session_->areaForWrite();
    auto written = std::make_shared<WriteResult>();
    WriteSafety safety = writeSafetyFor(settings_);
    safety.previewChanges = true; // the preview's Write button is the write's question
    const qint64 waited = runTransfer([safety](const TransferRequest& request) { return settingsWritePasses(request, safety); },
                                      [written, buildArea, safety](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *written = velx::D1_VELX_Zapisz_ustawienia(link.cable, link.rts, request, events, buildArea, safety);
    });
    // Once the unit took the blocks, the editor follows the unit's version as the blocks did.
    if (written->passedGate) {
        applyVersionAnswer(written->version);
        session_->commitEdit();
    }
    if (written->result == TransferResult::Done)
        showTookNote(781, took, waited);
    if (written->result == TransferResult::Unchanged)
        MessageBox(unitHoldsSettingsText(state_.language), QString(), MbOk | MbIconInformation);
    // Where the unit's earlier settings are, whatever became of the write.
    // The status line has room for the file's name; the whole path is the note's tooltip.
    if (!written->backupPath.isEmpty()) {
        const QString tookNote = statusLine_->noteLabel()->text();
        statusLine_->showNote(
            (backupKeptText(state_.language, QFileInfo(written->backupPath).fileName()) + QStringLiteral("  ") + tookNote)
                .trimmed(),
            kBackupNoteMs);
        statusLine_->noteLabel()->setToolTip(backupKeptText(state_.language, shortenedHomePath(written->backupPath)));
        showBackupPath(backupKeptText(state_.language, QDir::toNativeSeparators(written->backupPath)));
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
