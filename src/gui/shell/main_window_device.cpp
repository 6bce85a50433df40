// The main window's device commands and the presence poll: what the window asks of the
// device thread and how it shows what came back.

#include "shell/main_window.h"

#include "codes/code_table.h"
#include "common/central_versions.h"
#include "common/ini_file.h"
#include "common/program_settings.h"
#include "device/job_gauge.h"
#include "device/presence_poll.h"
#include "device/transfer_prompts.h"
#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "protocol/protocol.h"
#include "service/usb_test_page.h"
#include "shell/window_widgets.h"
#include "shell/message_box.h"
#include "shell/standard_dialog_language.h"
#include "shell/page_control.h"
#include "shell/splash_window.h"
#include "shell/status_line.h"
#include "transfer/settings_backup.h"
#include "ui_language/interface_strings.h"
#include "ui_language/language_setting.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeData>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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
    state_.masterSlaveMarker = version.masterSlaveMarker;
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
        applyVersionAnswer(read->version);
        takeSettingsFromUnit(*read, state_, *model_);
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
    if (state_.settingsFromShortFile()
        && MessageBox(shortSettingsWriteQuestion(state_.language, state_.settingsBytesHeld), QString(), MbWarningYesNo)
            != IdYes)
        return;
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    // The job works on copies of the editor and the image, built for whichever unit answers.
    SettingsAreaBuilder buildArea = [model = *model_, image = state_.image](const device::VersionInfo& version) mutable {
        model.applyVersionRules(version.code);
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, version.code, version.masterSlaveMarker);
        return transferAreaOf(image);
    };
    auto written = std::make_shared<WriteResult>();
    const WriteSafety safety = writeSafetyFor(settings_);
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
        model_->D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(state_.image, state_.centralVersionCode,
                                                             state_.masterSlaveMarker);
    }
    if (written.result == TransferResult::Done)
        showTookNote(781, took, waited);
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
