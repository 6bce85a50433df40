// The window's settings transfers with the unit (see settings_transfer_commands.h).

#include "settings/settings_transfer_commands.h"

#include "common/central_versions.h"
#include "common/program_settings.h"
#include "device/job_gauge.h"
#include "device/transfer_prompts.h"
#include "history/edit_history.h"
#include "image/settings_file.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/status_line.h"
#include "shell/top_row.h"
#include "transfer/settings_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace velx {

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

void SettingsTransferCommands::runTransfer(std::function<QList<TransferPass>(const TransferRequest&)> passes,
                                           std::function<void(DeviceLink&, const TransferRequest&, TransferEvents&)> job,
                                           std::function<void(qint64 waitedForUserMs)> done)
{
    if (!window_.beginTransfer())
        return;
    // The prompts and the gauge live until the transfer is over.
    auto prompts = std::make_shared<TransferPrompts>(&window_, language());
    auto gauge = std::make_shared<std::unique_ptr<JobGauge>>();
    const auto prepare = [this, passes = std::move(passes), job = std::move(job), prompts, gauge]() -> DeviceWorker::Job {
        const TopRow& top = *window_.topRow();
        const TransferRequest request = makeTransferRequest(window_.state(), window_.programSettings(),
                                                            window_.deviceSession().cablePlugged(),
                                                            top.passwordEdit()->text(), window_.statusLine()->rtsHigh());
        *gauge = std::make_unique<JobGauge>(top.gauge(), top.gaugeStepLabel(), language(), passes(request));
        prompts->showProgressOn(gauge->get());
        QObject::connect(prompts.get(), &TransferPrompts::identified, &window_, &TForm_Main::Opisz_Statusbar);
        QObject::connect(prompts.get(), &TransferPrompts::rtsLineDriven, window_.statusLine(), &StatusLine::setRts);
        // The prompts stay with this thread: the command holds them until it is over.
        return [job, request, events = prompts.get()](DeviceLink& link) { job(link, request, *events); };
    };
    window_.deviceSession().start({DeviceJobKind::Transfer, true, prepare, [prompts, gauge, done = std::move(done)] {
        gauge->reset(); // the bar is emptied before the results are shown
        done(prompts->waitedForUserMs());
    }});
}

void SettingsTransferCommands::readUnitSettingsForComparison(std::function<void(const ReadResult&)> done)
{
    auto read = std::make_shared<ReadResult>();
    runTransfer(settingsReadPasses, [read](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *read = velx::D1_VELX_Odczytaj_ustawienia(link.cable, link.rts, request, events);
    }, [read, done = std::move(done)](qint64) { done(*read); });
}

void SettingsTransferCommands::writeBackupToUnit(const QString& path, std::function<void()> done)
{
    constexpr int kBackupNotWholeRow = 1493;    // not a whole settings file of this program's units
    constexpr int kBackupOfOtherUnitRow = 1494; // the backup is of another generation of unit
    Failure failure;
    const auto content = readSettingsFile(path, failure);
    if (!content || checkForLoad(*content) != SettingsFileCheck::Load || content->settingsBytesPresent < kTransferredBytes) {
        MessageBox(failure ? failureText(language(), failure) : textNamingFile(text(kBackupNotWholeRow), path),
                   QString(), MbWarning);
        return;
    }
    WriteSafety safety = writeSafetyFor(window_.programSettings());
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
                        MessageBox(unitHoldsSettingsText(language()), QString(), MbOk | MbIconInformation);
                    if (!written->backupPath.isEmpty())
                        window_.topRow()->showBackupPath(backupKeptText(language(), QDir::toNativeSeparators(written->backupPath)));
                    if (done)
                        done();
                });
}

void SettingsTransferCommands::D1_VELX_Odczytaj_ustawienia()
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
            const auto oneStep = window_.editHistory().gather({EditKind::UnitRead});
            window_.applyVersionAnswer(read->version);
            window_.settingsSession().takeRead(*read);
        }
        window_.refreshSettingsViews();
        window_.showCaption();
        showTookNote(780, *took, waited);
    });
}

void SettingsTransferCommands::showTookNote(int row, const QElapsedTimer& took, qint64 waitedForUserMs)
{
    // The transfer's own time: what the user spent on its questions is not counted.
    const qint64 ms = std::max<qint64>(0, took.elapsed() - waitedForUserMs);
    window_.statusLine()->showNote(text(row).arg(QString::number(ms / 1000.0, 'f', 1)));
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

void SettingsTransferCommands::D1_VELX_Zapisz_ustawienia()
{
    // Settings from a short file hold the editor's earlier values where the file ended.
    if (window_.settingsSession().fromShortFile()
        && MessageBox(shortSettingsWriteQuestion(language(), window_.settingsSession().settingsBytesHeld()), QString(), MbWarningYesNo)
            != IdYes)
        return;
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    // The job works on copies of the editor and the image, built for whichever unit answers.
    SettingsAreaBuilder buildArea = window_.settingsSession().areaForWrite();
    auto written = std::make_shared<WriteResult>();
    WriteSafety safety = writeSafetyFor(window_.programSettings());
    safety.previewChanges = true; // the preview's Write button is the write's question
    runTransfer([safety](const TransferRequest& request) { return settingsWritePasses(request, safety); },
                [written, buildArea, safety](DeviceLink& link, const TransferRequest& request, TransferEvents& events) {
        *written = velx::D1_VELX_Zapisz_ustawienia(link.cable, link.rts, request, events, buildArea, safety);
    }, [this, written, took](qint64 waited) { showWriteOutcome(*written, *took, waited); });
}

void SettingsTransferCommands::showWriteOutcome(const WriteResult& written, const QElapsedTimer& took, qint64 waited)
{
    // Once the unit took the blocks, the editor follows the unit's version as the blocks did.
    if (written.passedGate) {
        window_.applyVersionAnswer(written.version);
        window_.settingsSession().commitEdit();
    }
    if (written.result == TransferResult::Done)
        showTookNote(781, took, waited);
    if (written.result == TransferResult::Unchanged)
        MessageBox(unitHoldsSettingsText(language()), QString(), MbOk | MbIconInformation);
    // Where the unit's earlier settings are, whatever became of the write.
    // The status line has room for the file's name; the whole path is the note's tooltip.
    if (!written.backupPath.isEmpty()) {
        const QString tookNote = window_.statusLine()->noteLabel()->text();
        window_.statusLine()->showNote(
            (backupKeptText(language(), QFileInfo(written.backupPath).fileName()) + QStringLiteral("  ") + tookNote)
                .trimmed(),
            kBackupNoteMs);
        window_.statusLine()->noteLabel()->setToolTip(backupKeptText(language(), shortenedHomePath(written.backupPath)));
        window_.topRow()->showBackupPath(backupKeptText(language(), QDir::toNativeSeparators(written.backupPath)));
    }
}

QString SettingsTransferCommands::text(int row) const
{
    return window_.text(row);
}

int SettingsTransferCommands::language() const
{
    return window_.state().language;
}

} // namespace velx
