// The main window's commands of the display texts tab: the text transfer with the unit, the
// texts files and the .txt export. The tab itself is a view over the text table
// (texts/texts_tab.h); the transfers and the files are the core's.

#include "shell/main_window.h"
#include "compare/write_preview_dialog.h"
#include "history/edit_history.h"

#include "device/job_gauge.h"

#include "shell/message_box.h"
#include "shell/page_control.h"
#include "editor/settings_document.h"
#include "shell/status_line.h"
#include "texts/texts_file.h"
#include "texts/texts_tab.h"
#include "transfer/text_transfer.h"
#include "transfer/texts_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace velx {

// The tab is made the first time service mode shows it (most runs never need it). It shows
// the text table as it stands: empty from start-up, since the image starts with every text
// slot empty, exactly as the clear buttons leave it.
TextsTab* TForm_Main::ensureTextsTab()
{
    if (textsTab_)
        return textsTab_;
    auto* page = pageControl_->mainPage(PageControlWidget::kTextsPage);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    textsTab_ = new TextsTab(state_, texts_, page);
    layout->addWidget(textsTab_);
    connect(this, &TForm_Main::interfaceStringsApplied, textsTab_, &TextsTab::applyInterfaceStrings);
    connect(textsTab_, &TextsTab::readRequested, this, &TForm_Main::Action_VELX_odczytaj_teksty);
    connect(textsTab_, &TextsTab::writeRequested, this, &TForm_Main::Action_VELX_zapisz_teksty);
    connect(textsTab_, &TextsTab::openRequested, this, &TForm_Main::Action_Plik_Otworz_teksty);
    connect(textsTab_, &TextsTab::saveRequested, this, &TForm_Main::Action_Plik_Zapisz_jako_teksty);
    connect(textsTab_, &TextsTab::exportRequested, this, &TForm_Main::Action_Plik_Eksport_teksty);
    connect(textsTab_, &TextsTab::textsEdited, history_, &EditHistory::record);
    textsTab_->applyInterfaceStrings();
    textsTab_->D1_Jezyki_z_Tablicy_do_Pol();
    return textsTab_;
}

bool TForm_Main::textsUnsaved() const
{
    return textsTab_ && texts_.hasUnsavedChanges();
}

bool TForm_Main::hasUnsavedWork() const
{
    return (files_ && files_->hasUnsavedChanges()) || textsUnsaved();
}

bool TForm_Main::askToKeepTexts()
{
    if (!textsUnsaved())
        return true;
    switch (MessageBox(text(919), QString(), MbSaveChanges)) {
    case IdYes:
        Action_Plik_Zapisz_jako_teksty();
        return !textsUnsaved();
    case IdNo: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------
// Text transfer

// What the job works on and what it found, shared by the job and its end.
struct TextTransferWork {
    TextTransferRequest request;
    std::array<quint8, kTextAreaBytes> table{};
    std::unique_ptr<JobGauge> gauge;
    TextTransferEvents events;
    std::optional<device::UnitStatus> unit;
    TextReadResult read;
    SafeTextWriteResult written;
    // A cable that is there but would not open: why, as the cable saw it.
    std::optional<device::OpenRefusal> refusal;
};


void TForm_Main::Action_VELX_odczytaj_teksty()
{
    if (state_.deviceNumber == 1)
        D1_VELX_Odczytaj_teksty();
}

void TForm_Main::Action_VELX_zapisz_teksty()
{
    if (state_.deviceNumber == 1)
        D1_VELX_Zapisz_teksty();
}

void TForm_Main::D1_VELX_Odczytaj_teksty()
{
    runTextTransfer(false);
}

void TForm_Main::D1_VELX_Zapisz_teksty()
{
    runTextTransfer(true);
}

// The transfer runs on the device thread with the window locked; the progress bar moves and
// the window paints meanwhile. The table is changed only by a read that went through.
void TForm_Main::runTextTransfer(bool writing)
{
    // Texts a short file did not hold would reach the unit as they stand in the table.
    if (const int held = texts_.textBytesHeld(); writing && held < kTextAreaBytes) {
        const QString question = shortTextsFileText(state_.language, QDir::toNativeSeparators(texts_.fileName()), held)
                                 + QLatin1Char('\n') + text(909);
        if (MessageBox(question, QString(), MbWarningYesNo) != IdYes)
            return;
    }
    TextTransferRequest request = ensureTextsTab()->transferRequest();
    int count = 0;
    for (int number = 0; number < kTextsPerLanguage; ++number)
        count += request.takesPart(number) ? 1 : 0;
    if (!beginTransfer())
        return;

    auto work = std::make_shared<TextTransferWork>();
    work->request = std::move(request);
    std::ranges::copy(texts_.textArea(), work->table.begin());
    // A write keeps the unit's texts first and checks them after, as a settings write does.
    TextWriteSafety safety = textWriteSafetyFor(settings_);
    // The write's question: the texts it will change, shown once the unit's texts are read.
    safety.confirmChanges = [this, language = state_.language](const QList<TextChange>& changes) {
        return confirmWritePreviewOnThreadOf(this, textChangeLines(changes, language), language);
    };

    const auto prepare = [this, work, writing, safety]() -> DeviceWorker::Job {
        TextTransferWork& w = *work;
        w.request.cablePresent = device_->cablePlugged();
        w.request.confirmReads = settings_.confirmReads;
        w.gauge = std::make_unique<JobGauge>(ensureTextsTab()->gauge(), ensureTextsTab()->gaugeStepLabel(),
                                             state_.language, writing ? textWritePasses(1, safety) : textReadPasses());
        JobGauge* gauge = w.gauge.get();
        w.events.progress = [gauge](int position) { gauge->progress(position); };
        w.events.stepBegins = [gauge](TransferStep step) { gauge->stepBegins(step); };
        // The status line is refreshed for a unit it does not show yet (its serial number is
        // read then); for the unit the presence poll identified, the texts follow the version
        // query at once.
        const bool unitShown = statusLineKind_ == StatusLineKind::ConnectedUnit;
        const int shownCode = session_->centralVersionCode();
        const int shownBuild = state_.buildCode;
        TextTransferWork* job = &w; // held by the command until the job is over
        w.events.identified = [job, unitShown, shownCode, shownBuild](device::Cable& cable,
                                                                     const device::VersionInfo& version) {
            if (!unitShown || version.code != shownCode || version.build != shownBuild)
                job->unit = device::describeUnit(cable, version);
        };
        return [job, writing, safety](DeviceLink& link) {
            if (writing)
                job->written = writeTextsSafely(link.cable, job->table, job->request, {job->request.language},
                                                job->events, safety);
            else
                job->read = velx::D1_VELX_Odczytaj_teksty(link.cable, job->table, job->request, job->events);
            const TextTransferResult result = writing ? job->written.result : job->read.result;
            if (result == TextTransferResult::OpenFailed && link.cable.refusedLastOpen())
                job->refusal = link.cable.lastOpenRefusal();
        };
    };
    device_->start({DeviceJobKind::Transfer, true, prepare, [this, work, writing, count] {
        work->gauge.reset(); // the bar is emptied before the results are shown
        showTextTransferOutcome(*work, writing, count);
    }});
}

void TForm_Main::showTextTransferOutcome(const TextTransferWork& work, bool writing, int count)
{
    const TextTransferResult result = writing ? work.written.result : work.read.result;
    const device::VersionInfo& version = writing ? work.written.version : work.read.version;
    if (version.supported) {
        applyVersionAnswer(version); // which applies the interface strings
        if (work.unit)
            showUnitStatus(*work.unit);
    }
    if (writing && work.written.problem != TextWriteProblem::None) {
        MessageBox(safeTextWriteProblemText(state_.language, work.written), QString(), MbError);
    } else if (work.refusal) {
        MessageBox(cableRefusedText(state_.language, *work.refusal), QString(), MbWarning);
    } else if (const QList<int> rows = textTransferMessageRows(result, writing); !rows.isEmpty()) {
        QStringList lines;
        for (int row : rows)
            lines << text(row);
        MessageBox(lines.join(QLatin1Char('\n')), QString(),
                   result == TextTransferResult::TextFailed ? MbError : MbWarning);
    }
    if (!writing && result == TextTransferResult::Done) {
        texts_.takeRead(work.read.textArea);
        history_->record({EditKind::TextRead}); // an undo brings back the texts it replaced
        ensureTextsTab()->D1_Jezyki_z_Tablicy_do_Pol();
        showCaption();
        statusLine_->showNote(text(930).arg(count)); // "84 texts read"
    } else if (writing && result == TextTransferResult::Done && !work.written.declined) {
        texts_.takeWritten(); // the unit holds them now
        showCaption();
        if (work.written.unchanged)
            MessageBox(unitHoldsTextsText(state_.language), QString(), MbOk | MbIconInformation);
        else
            statusLine_->showNote(text(931).arg(work.written.textsWritten)); // "12 texts written"
    }
    // Where the unit's earlier texts are, whatever became of the write: whole, to be copied.
    if (writing && !work.written.backupPath.isEmpty())
        showBackupPath(textsBackupKeptText(state_.language, QDir::toNativeSeparators(work.written.backupPath)));
}

// ---------------------------------------------------------------------------------------
// Texts files and the .txt export

void TForm_Main::Action_Plik_Zapisz_jako_teksty()
{
    const QString path = files_->pickFile(true, text(684), text(685), QStringLiteral("vej"));
    if (!path.isEmpty())
        Zapis_jezykow_do_pliku(path);
}

void TForm_Main::Action_Plik_Otworz_teksty()
{
    const QString path = files_->pickFile(false, text(683), text(685), QStringLiteral("vej"));
    if (!path.isEmpty())
        Odczyt_jezykow_z_pliku(path);
}

void TForm_Main::Action_Plik_Eksport_teksty()
{
    const QString path = files_->pickFile(true, text(686), text(687), QStringLiteral("txt"));
    if (!path.isEmpty())
        Eksport_jezykow_do_pliku(path);
}

// The texts file takes the central version of the settings.
void TForm_Main::Zapis_jezykow_do_pliku(const QString& path)
{
    if (state_.deviceNumber != 1)
        return;
    if (const Failure failed = texts_.save(path, session_->centralVersionCode()))
        MessageBox(fileNotWrittenText(state_.language, failed), QString(), MbError);
    else
        showCaption();
}

void TForm_Main::Odczyt_jezykow_z_pliku(const QString& path)
{
    if (state_.deviceNumber != 1)
        return;
    const TextsOpenOutcome outcome = texts_.open(path, LineBreaks::Refuse);
    switch (outcome.status) {
    case TextsOpenOutcome::Status::Failed:
        MessageBox(failureText(state_.language, outcome.failure), QString(), MbError);
        return;
    case TextsOpenOutcome::Status::Refused:
        MessageBox(textNamingFile(text(outcome.messageRow), path), QString(), MbWarning);
        return;
    case TextsOpenOutcome::Status::Loaded:
        break;
    }
    history_->record({EditKind::TextsOpen});
    ensureTextsTab()->D1_Jezyki_z_Tablicy_do_Pol();
    showCaption();
    if (outcome.shortFile())
        MessageBox(text(900).arg(QDir::toNativeSeparators(path)).arg(outcome.textBytesHeld).arg(kTextAreaBytes),
                   QString(), MbWarning);
}

void TForm_Main::Eksport_jezykow_do_pliku(const QString& path)
{
    if (state_.deviceNumber != 1)
        return;
    if (const Failure failed = texts_.exportListing(path, state_.language))
        MessageBox(fileNotWrittenText(state_.language, failed), QString(), MbError);
}

} // namespace velx
