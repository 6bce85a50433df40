// The window's commands of the display texts tab (see texts_commands.h).

#include "texts/texts_commands.h"

#include "compare/write_preview_dialog.h"
#include "history/edit_history.h"

#include "device/job_gauge.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/page_control.h"
#include "shell/top_row.h"
#include "texts/texts_tab.h"
#include "transfer/text_transfer.h"
#include "transfer/texts_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace velx {

// The tab is made the first time service mode shows it (most runs never need it). It shows
// the text table as it stands: empty from start-up, since the image starts with every text
// slot empty, exactly as the clear buttons leave it.
TextsTab* TextsCommands::ensureTab()
{
    if (tab_)
        return tab_;
    auto* page = window_.pageControl()->mainPage(PageControlWidget::kTextsPage);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    tab_ = new TextsTab(window_.state(), window_.textsSession(), page);
    layout->addWidget(tab_);
    QObject::connect(&window_, &TForm_Main::interfaceStringsApplied, tab_, &TextsTab::applyInterfaceStrings);
    QObject::connect(tab_, &TextsTab::readRequested, tab_, [this] { Action_VELX_odczytaj_teksty(); });
    QObject::connect(tab_, &TextsTab::writeRequested, tab_, [this] { Action_VELX_zapisz_teksty(); });
    QObject::connect(tab_, &TextsTab::openRequested, tab_, [this] { Action_Plik_Otworz_teksty(); });
    QObject::connect(tab_, &TextsTab::saveRequested, tab_, [this] { Action_Plik_Zapisz_jako_teksty(); });
    QObject::connect(tab_, &TextsTab::exportRequested, tab_, [this] { Action_Plik_Eksport_teksty(); });
    QObject::connect(tab_, &TextsTab::textsEdited, &window_.editHistory(), &EditHistory::record);
    tab_->applyInterfaceStrings();
    tab_->D1_Jezyki_z_Tablicy_do_Pol();
    return tab_;
}

QString TextsCommands::text(int row) const
{
    return window_.text(row);
}

int TextsCommands::language() const
{
    return window_.state().language;
}

bool TextsCommands::unsaved() const
{
    return tab_ && window_.textsSession().hasUnsavedChanges();
}

bool TextsCommands::askToKeep()
{
    if (!unsaved())
        return true;
    switch (MessageBox(text(919), QString(), MbSaveChanges)) {
    case IdYes:
        Action_Plik_Zapisz_jako_teksty();
        return !unsaved();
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


void TextsCommands::Action_VELX_odczytaj_teksty()
{
    if (window_.state().deviceNumber == 1)
        D1_VELX_Odczytaj_teksty();
}

void TextsCommands::Action_VELX_zapisz_teksty()
{
    if (window_.state().deviceNumber == 1)
        D1_VELX_Zapisz_teksty();
}

void TextsCommands::runTransfer(bool writing)
{
    // Texts a short file did not hold would reach the unit as they stand in the table.
    if (const int held = window_.textsSession().textBytesHeld(); writing && held < kTextAreaBytes) {
        const QString question = shortTextsFileText(language(), QDir::toNativeSeparators(window_.textsSession().fileName()), held)
                                 + QLatin1Char('\n') + text(909);
        if (MessageBox(question, QString(), MbWarningYesNo) != IdYes)
            return;
    }
    TextTransferRequest request = ensureTab()->transferRequest();
    int count = 0;
    for (int number = 0; number < kTextsPerLanguage; ++number)
        count += request.takesPart(number) ? 1 : 0;
    if (!window_.beginTransfer())
        return;

    auto work = std::make_shared<TextTransferWork>();
    work->request = std::move(request);
    std::ranges::copy(window_.textsSession().textArea(), work->table.begin());
    // A write keeps the unit's texts first and checks them after, as a settings write does.
    TextWriteSafety safety = textWriteSafetyFor(window_.programSettings());
    // The write's question: the texts it will change, shown once the unit's texts are read.
    safety.confirmChanges = [this, language = language()](const QList<TextChange>& changes) {
        return confirmWritePreviewOnThreadOf(&window_, textChangeLines(changes, language), language);
    };

    const auto prepare = [this, work, writing, safety]() -> DeviceWorker::Job {
        TextTransferWork& w = *work;
        w.request.cablePresent = window_.deviceSession().cablePlugged();
        w.request.confirmReads = window_.programSettings().confirmReads;
        w.gauge = std::make_unique<JobGauge>(ensureTab()->gauge(), ensureTab()->gaugeStepLabel(),
                                             language(), writing ? textWritePasses(1, safety) : textReadPasses());
        JobGauge* gauge = w.gauge.get();
        w.events.progress = [gauge](int position) { gauge->progress(position); };
        w.events.stepBegins = [gauge](TransferStep step) { gauge->stepBegins(step); };
        // The status line is refreshed for a unit it does not show yet (its serial number is
        // read then); for the unit the presence poll identified, the texts follow the version
        // query at once.
        const bool unitShown = window_.statusLineKind() == StatusLineKind::ConnectedUnit;
        const int shownCode = window_.settingsSession().centralVersionCode();
        const int shownBuild = window_.state().buildCode;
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
    window_.deviceSession().start({DeviceJobKind::Transfer, true, prepare, [this, work, writing, count] {
        work->gauge.reset(); // the bar is emptied before the results are shown
        showOutcome(*work, writing, count);
    }});
}

void TextsCommands::showOutcome(const TextTransferWork& work, bool writing, int count)
{
    const TextTransferResult result = writing ? work.written.result : work.read.result;
    const device::VersionInfo& version = writing ? work.written.version : work.read.version;
    if (version.supported) {
        window_.applyVersionAnswer(version); // which applies the interface strings
        if (work.unit)
            window_.showUnitStatus(*work.unit);
    }
    if (writing && work.written.problem != TextWriteProblem::None) {
        MessageBox(safeTextWriteProblemText(language(), work.written), QString(), MbError);
    } else if (work.refusal) {
        MessageBox(cableRefusedText(language(), *work.refusal), QString(), MbWarning);
    } else if (const QList<int> rows = textTransferMessageRows(result, writing); !rows.isEmpty()) {
        QStringList lines;
        for (int row : rows)
            lines << text(row);
        MessageBox(lines.join(QLatin1Char('\n')), QString(),
                   result == TextTransferResult::TextFailed ? MbError : MbWarning);
    }
    if (!writing && result == TextTransferResult::Done) {
        window_.textsSession().takeRead(work.read.textArea);
        window_.editHistory().record({EditKind::TextRead}); // an undo brings back the texts it replaced
        ensureTab()->D1_Jezyki_z_Tablicy_do_Pol();
        window_.showCaption();
        window_.showStatusNote(text(930).arg(count)); // "84 texts read"
    } else if (writing && result == TextTransferResult::Done && !work.written.declined) {
        window_.textsSession().takeWritten(); // the unit holds them now
        window_.showCaption();
        if (work.written.unchanged)
            MessageBox(unitHoldsTextsText(language()), QString(), MbOk | MbIconInformation);
        else
            window_.showStatusNote(text(931).arg(work.written.textsWritten)); // "12 texts written"
    }
    // Where the unit's earlier texts are, whatever became of the write: whole, to be copied.
    if (writing && !work.written.backupPath.isEmpty())
        window_.topRow()->showBackupPath(textsBackupKeptText(language(), QDir::toNativeSeparators(work.written.backupPath)));
}

// ---------------------------------------------------------------------------------------
// Texts files and the .txt export

void TextsCommands::Action_Plik_Zapisz_jako_teksty()
{
    const QString path = window_.pickFile(true, text(684), text(685), QStringLiteral("vej"));
    if (!path.isEmpty())
        Zapis_jezykow_do_pliku(path);
}

void TextsCommands::Action_Plik_Otworz_teksty()
{
    const QString path = window_.pickFile(false, text(683), text(685), QStringLiteral("vej"));
    if (!path.isEmpty())
        Odczyt_jezykow_z_pliku(path);
}

void TextsCommands::Action_Plik_Eksport_teksty()
{
    const QString path = window_.pickFile(true, text(686), text(687), QStringLiteral("txt"));
    if (!path.isEmpty())
        Eksport_jezykow_do_pliku(path);
}

// The texts file takes the central version of the settings.
void TextsCommands::Zapis_jezykow_do_pliku(const QString& path)
{
    if (window_.state().deviceNumber != 1)
        return;
    if (const Failure failed = window_.textsSession().save(path, window_.settingsSession().centralVersionCode()))
        MessageBox(fileNotWrittenText(language(), failed), QString(), MbError);
    else
        window_.showCaption();
}

void TextsCommands::Odczyt_jezykow_z_pliku(const QString& path)
{
    if (window_.state().deviceNumber != 1)
        return;
    const TextsOpenOutcome outcome = window_.textsSession().open(path, LineBreaks::Refuse);
    switch (outcome.status) {
    case TextsOpenOutcome::Status::Failed:
        MessageBox(failureText(language(), outcome.failure), QString(), MbError);
        return;
    case TextsOpenOutcome::Status::Refused:
        MessageBox(textNamingFile(text(outcome.messageRow), path), QString(), MbWarning);
        return;
    case TextsOpenOutcome::Status::Loaded:
        break;
    }
    window_.editHistory().record({EditKind::TextsOpen});
    ensureTab()->D1_Jezyki_z_Tablicy_do_Pol();
    window_.showCaption();
    if (outcome.shortFile())
        MessageBox(text(900).arg(QDir::toNativeSeparators(path)).arg(outcome.textBytesHeld).arg(kTextAreaBytes),
                   QString(), MbWarning);
}

void TextsCommands::Eksport_jezykow_do_pliku(const QString& path)
{
    if (window_.state().deviceNumber != 1)
        return;
    if (const Failure failed = window_.textsSession().exportListing(path, language()))
        MessageBox(fileNotWrittenText(language(), failed), QString(), MbError);
}

} // namespace velx
