// velx-cli commands on the unit's display texts: read-texts, write-texts, export-texts,
// texts-json, import-texts-json.

#include "cli/cli_context.h"
#include "cli/terminal.h"
#include "cli/terminal_text.h"
#include "common/file_access.h"
#include "common/windows1250.h"
#include "editor/settings_document.h"
#include "session/texts_session.h"
#include "image/settings_file.h"
#include "link/cable.h"
#include "texts/texts_file.h"
#include "texts/texts_json.h"
#include "transfer/settings_backup.h"
#include "transfer/text_transfer.h"
#include "transfer/texts_backup.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"
#include "ui_language/interface_strings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <optional>
#include <string>

namespace velx::cli {

namespace {

// Opens a texts file into `texts` as the texts tab does. ExitOk, or the failure told. A short
// file is told, unless the caller takes the outcome (`opened`) to tell it itself.
int openTexts(CliContext& context, const QString& path, TextsSession& texts, LineBreaks lineBreaks,
              TextsOpenOutcome* opened = nullptr)
{
    const TextsOpenOutcome outcome = texts.open(path, lineBreaks);
    switch (outcome.status) {
    case TextsOpenOutcome::Status::Failed:
        context.error(failureText(context.language, outcome.failure));
        return ExitFile;
    case TextsOpenOutcome::Status::Refused:
        if (const auto slot = outcome.lineBreakSlot) {
            context.error(context.text(outcome.messageRow) + QLatin1Char(' ') + shownPath(path)
                          + QLatin1Char(' ')
                          + context.text(1450).arg(context.text(341), context.text(342 + *slot / kTextsPerLanguage),
                                                   QString::number(*slot % kTextsPerLanguage)));
        } else if (outcome.messageRow == kSettingsFileNotTextsRow) {
            context.error(context.text(outcome.messageRow) + QLatin1Char(' ') + shownPath(path));
        } else {
            context.error(shownPath(path) + QStringLiteral(": ") + context.text(outcome.messageRow));
        }
        return ExitFile;
    case TextsOpenOutcome::Status::Loaded:
        break;
    }
    if (opened)
        *opened = outcome;
    else if (outcome.shortFile())
        context.error(context.text(900).arg(shownPath(path)).arg(outcome.textBytesHeld).arg(kTextAreaBytes));
    return ExitOk;
}

// The languages and text numbers a transfer takes: "--language 0|1|both", "--range F-T".
struct TextSelection {
    QList<int> languages{0, 1};
    int from = 0;
    int to = kTextsPerLanguage - 1;
};

std::optional<TextSelection> takeSelection(CliContext& context, bool* missing)
{
    TextSelection selection;
    if (const auto language = takeOption(context.args, QStringLiteral("--language"), missing)) {
        if (*language == QLatin1String("0") || *language == QLatin1String("1"))
            selection.languages = {language->toInt()};
        else if (*language != QLatin1String("both")) {
            context.error(context.text(1432));
            return std::nullopt;
        }
    }
    if (const auto range = takeOption(context.args, QStringLiteral("--range"), missing)) {
        const auto chosen = parseRangeOption(context, *range, 0, kTextsPerLanguage - 1);
        if (!chosen)
            return std::nullopt;
        selection.from = chosen->first;
        selection.to = chosen->last;
    }
    return selection;
}

// Text transfers are service work: the service password (salted hash, as the administrator
// login checks it) from --service-password, or from standard input with "-".
bool servicePasswordGiven(CliContext& context, const std::optional<QString>& option)
{
    QString typed;
    if (option && *option == QLatin1String(kStandardInputName)) {
        if (isTerminal(stdin))
            context.err << context.text(1433) << Qt::flush;
        std::string line;
        if (readSecretLine(&line)) {
            const std::optional<QString> text = typedText(context, line);
            if (!text)
                return false;
            typed = *text;
        }
    } else if (option) {
        typed = *option;
    }
    if (!typed.isEmpty() && isServicePassword(typed, context.adminHashes))
        return true;
    context.error(context.text(480));
    return false;
}

void tellResult(CliContext& context, TextTransferResult result, bool writing, int failedText, int language)
{
    QStringList lines;
    for (int row : textTransferMessageRows(result, writing))
        lines << context.text(row);
    if (lines.isEmpty())
        return;
    if (failedText >= 0)
        lines << QStringLiteral("(%1 %2, text %3)").arg(context.text(341), context.text(342 + language)).arg(failedText);
    context.error(lines.join(QLatin1Char('\n')));
}

} // namespace

int runReadTexts(CliContext& context)
{
    bool missing = false;
    const auto password = takeOption(context.args, QStringLiteral("--service-password"), &missing);
    const auto selection = takeSelection(context, &missing);
    const char* command = "read-texts";
    if (!selection || missing || refuseArguments(context, 1, 1))
        return showUsage(context, command);
    const QString out = context.args.first();
    if (const Failure refusal = outputRefusal(out)) {
        context.error(failureText(context.language, refusal));
        return ExitFile;
    }
    if (refuseOutputThatIsInput(context, QStringList{}, out))
        return ExitUsage;
    // Texts read into an existing texts file replace only those read: the file's other texts
    // stay (a later write of the file must not blank the unit's other texts).
    TextsSession texts;
    if (QFileInfo::exists(out)) {
        if (const int status = openTexts(context, out, texts, LineBreaks::Take); status != ExitOk)
            return status;
    }
    if (!servicePasswordGiven(context, password))
        return ExitDevice;

    auto driver = context.loadDriver();
    if (!driver)
        return ExitDevice;
    device::Cable cable(*driver);
    cable.reportError = [&](const Failure& failure) { context.error(failure); };
    int centralVersion = 0;
    for (int language : selection->languages) {
        ProgressLine line(context, context.text(1434), kTextsPerLanguage);
        TextTransferEvents events;
        events.progress = [&line](int position) { line.show(position); };
        const TextTransferRequest request{.language = language, .from = selection->from, .to = selection->to,
                                           .confirmReads = context.settings.confirmReads, .rtsUnknown = true};
        const TextReadResult read = D1_VELX_Odczytaj_teksty(cable, texts.textArea(), request, events);
        if (read.result != TextTransferResult::Done) {
            tellResult(context, read.result, false, read.failedText, language);
            return ExitDevice;
        }
        texts.takeRead(read.textArea);
        centralVersion = read.version.code;
    }
    if (const Failure failed = texts.save(context.args.first(), centralVersion)) {
        context.error(failureText(context.language, failed));
        return ExitFile;
    }
    return ExitOk;
}

namespace {

// Writes the texts of `texts` that `selection` names, with the safeguards of velx.ini less
// those turned off on the command line; says where the backup went and what the check found.
constexpr int kTextsDryRunRow = 1472;

// What a texts write does after listing the texts it will change on stderr.
enum class AfterTextsPreview { Write, Ask, DryRun };

int writeTextsToUnit(CliContext& context, const TextsSession& texts, const TextSelection& selection,
                     const TextWriteSafety& safety, AfterTextsPreview afterPreview)
{
    auto driver = context.loadDriver();
    if (!driver)
        return ExitDevice;
    device::Cable cable(*driver);
    cable.reportError = [&](const Failure& failure) { context.error(failure); };
    ProgressLine line(context, QStringLiteral("Text"), kTextsPerLanguage);
    TextTransferEvents events;
    events.progress = [&line](int position) { line.show(position); };
    TextWriteSafety told = safety;
    told.backupKept = [&](const QString& path) {
        line.end();
        context.error(textsBackupKeptText(context.language, shownPath(path)));
    };
    told.confirmChanges = [&](const QList<TextChange>& changes) {
        line.end();
        context.error(context.text(kWritePreviewIntroRow));
        for (const QString& text : textChangeLines(changes, context.language))
            context.error(escapedForDisplay(text));
        switch (afterPreview) {
        case AfterTextsPreview::Write: return true;
        case AfterTextsPreview::Ask: return askYesNo(context, context.text(1436));
        case AfterTextsPreview::DryRun: context.error(context.text(kTextsDryRunRow)); return false;
        }
        return false;
    };
    TextTransferRequest request{.from = selection.from, .to = selection.to,
                                .confirmReads = context.settings.confirmReads, .rtsUnknown = true};
    const SafeTextWriteResult written =
        writeTextsSafely(cable, texts.textArea(), request, selection.languages, events, told);
    line.end();
    if (written.problem != TextWriteProblem::None) {
        context.error(safeTextWriteProblemText(context.language, written));
        return ExitDevice;
    }
    if (written.result != TextTransferResult::Done) {
        tellResult(context, written.result, true, written.failedText, std::max(written.failedLanguage, 0));
        return ExitDevice;
    }
    if (written.unchanged)
        context.error(unitHoldsTextsText(context.language));
    if (written.verified)
        context.error(context.text(906));
    return ExitOk;
}

// The safeguards from velx.ini, less those turned off on the command line.
TextWriteSafety takeTextWriteSafety(CliContext& context)
{
    TextWriteSafety safety = textWriteSafetyFor(context.settings);
    if (takeFlag(context.args, QStringLiteral("--no-backup")))
        safety.keepBackup = {};
    if (takeFlag(context.args, QStringLiteral("--no-verify")))
        safety.verify = false;
    return safety;
}

// How write-texts and restore-texts were asked to write a texts file.
struct TextsFileWrite {
    const char* command;
    std::optional<QString> password;
    bool yes = false;
    bool acceptShort = false;
    bool dryRun = false;
    // A backup holds the unit's own texts and goes back exactly; a file to be written is
    // refused when a text holds a line break.
    bool refuseLineBreaks = true;
};

// Opens the texts file `path` and writes the texts `selection` names into the unit, after the
// checks both commands make: a short file only with --accept-short (its missing texts would
// reach the unit empty), the service password, and the user's yes.
int writeTextsFileToUnit(CliContext& context, const QString& path, const TextSelection& selection,
                         const TextWriteSafety& safety, const TextsFileWrite& write)
{
    TextsSession texts;
    TextsOpenOutcome opened;
    if (const int status = openTexts(context, path, texts, write.refuseLineBreaks ? LineBreaks::Refuse : LineBreaks::Take,
                                     &opened);
        status != ExitOk)
        return status;
    if (const int held = opened.textBytesHeld; held < kTextAreaBytes) {
        const QString shortText = shortTextsFileText(context.language, shownPath(path), held);
        if (!write.acceptShort) {
            context.error(shortText + QLatin1Char(' ') + context.text(910));
            return ExitFile;
        }
        context.error(shortText);
    }
    if (!servicePasswordGiven(context, write.password))
        return ExitDevice;
    // The question follows the list of texts that change; without a terminal to ask on, --yes
    // or --dry-run is needed before the unit is even read.
    if (!write.yes && !write.dryRun && !isTerminal(stdin)) {
        context.error(context.text(1435).arg(QString::fromLatin1(write.command)));
        return ExitUsage;
    }
    const AfterTextsPreview after =
        write.dryRun ? AfterTextsPreview::DryRun : write.yes ? AfterTextsPreview::Write : AfterTextsPreview::Ask;
    return writeTextsToUnit(context, texts, selection, safety, after);
}

} // namespace

int runWriteTexts(CliContext& context)
{
    bool missing = false;
    const auto password = takeOption(context.args, QStringLiteral("--service-password"), &missing);
    const bool yes = takeFlag(context.args, QStringLiteral("--yes"));
    const bool acceptShort = takeFlag(context.args, QStringLiteral("--accept-short"));
    const bool dryRun = takeFlag(context.args, QStringLiteral("--dry-run"));
    const TextWriteSafety safety = takeTextWriteSafety(context);
    const auto selection = takeSelection(context, &missing);
    const char* command = "write-texts";
    if (!selection || missing || refuseArguments(context, 1, 1))
        return showUsage(context, command);
    if (password && *password == QLatin1String(kStandardInputName) && !yes && !dryRun) {
        context.error(context.text(1437));
        return ExitUsage;
    }
    const TextsFileWrite write{
        .command = "write-texts", .password = password, .yes = yes, .acceptShort = acceptShort, .dryRun = dryRun};
    return writeTextsFileToUnit(context, context.args.first(), *selection, safety, write);
}

// Without a file: the text backups, newest first. With one (a path, or a name in the backup
// folder): all its texts go back into the unit, with the safeguards of any text write.
int runRestoreTexts(CliContext& context)
{
    bool missing = false;
    const auto password = takeOption(context.args, QStringLiteral("--service-password"), &missing);
    const bool yes = takeFlag(context.args, QStringLiteral("--yes"));
    const bool acceptShort = takeFlag(context.args, QStringLiteral("--accept-short"));
    const TextWriteSafety safety = takeTextWriteSafety(context);
    if (missing || refuseArguments(context, 0, 1))
        return showUsage(context, "restore-texts");
    const QString folder = settingsBackupFolder(context.settings);
    if (context.args.isEmpty())
        return printBackups(context, listTextsBackups(folder), folder, 907);
    const TextsFileWrite write{.command = "restore-texts", .password = password, .yes = yes, .acceptShort = acceptShort,
                               .refuseLineBreaks = false};
    return writeTextsFileToUnit(context, backupNamed(context.args.first(), folder), TextSelection{}, safety, write);
}

int runExportTexts(CliContext& context)
{
    bool missing = false;
    bool refused = false;
    const int language = takeLanguageOption(context, &missing, &refused).value_or(context.language);
    const char* command = "export-texts";
    if (refused)
        return showUsage(context, command);
    if (missing || refuseArguments(context, 1, 2))
        return showUsage(context, command);
    if (context.args.size() == 2 && refuseOutputThatIsInput(context, {context.args[0]}, context.args[1]))
        return ExitUsage;
    TextsSession texts;
    if (const int status = openTexts(context, context.args.first(), texts, LineBreaks::Take); status != ExitOk)
        return status;
    if (context.args.size() == 2) {
        if (const Failure failed = texts.exportListing(context.args[1], language)) {
            context.error(failureText(context.language, failed));
            return ExitFile;
        }
        return ExitOk;
    }
    const QByteArray listing = textsListing(language, texts.textArea());
    // On standard output the listing is text in the terminal's encoding (not Windows-1250)
    // with plain line ends.
    context.out << decodeWindows1250(listing).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ExitOk;
}

int runTextsJson(CliContext& context)
{
    if (refuseArguments(context, 1, 2))
        return showUsage(context, "texts-json");
    if (context.args.size() == 2 && refuseOutputThatIsInput(context, {context.args[0]}, context.args[1]))
        return ExitUsage;
    TextsSession texts;
    TextsOpenOutcome opened;
    if (const int status = openTexts(context, context.args.first(), texts, LineBreaks::Take, &opened); status != ExitOk)
        return status;
    if (opened.shortFile())
        context.error(context.text(900).arg(shownPath(context.args.first())).arg(opened.textBytesHeld).arg(kTextAreaBytes));
    const QByteArray json =
        QJsonDocument(textsToJson(opened.centralVersion, texts.textArea())).toJson(QJsonDocument::Indented);
    if (context.args.size() == 2)
        return writeOutputFile(context, context.args[1], json) ? ExitOk : ExitFile;
    context.out << QString::fromUtf8(jsonWithControlsEscaped(json));
    return ExitOk;
}

int runImportTextsJson(CliContext& context)
{
    if (refuseArguments(context, 2, 2))
        return showUsage(context, "import-texts-json");
    if (refuseOutputThatIsInput(context, {context.args[0]}, context.args[1]))
        return ExitUsage;
    const FileRead read = readBoundedFile(context.args[0], kJsonReadLimit);
    if (!read.ok()) {
        context.error(failureText(context.language, read.failure));
        return ExitFile;
    }
    JsonImportError problem;
    const auto imported = textsFromJsonBytes(read.data, &problem);
    if (!imported) {
        context.error(shownPath(context.args[0]) + QStringLiteral(": ") + jsonImportErrorText(context.language, problem));
        return ExitFile;
    }
    TextsSession texts;
    texts.takeImported(imported->textArea);
    if (const Failure failed = texts.save(context.args[1], imported->centralVersion)) {
        context.error(failureText(context.language, failed));
        return ExitFile;
    }
    return ExitOk;
}

} // namespace velx::cli
