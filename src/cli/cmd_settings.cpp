// velx-cli commands on settings: new, read-settings, write-settings, restore-backup,
// export-json, import-json, diff, import-codes.

#include "cli/cli_context.h"
#include "cli/terminal.h"
#include "cli/terminal_text.h"
#include "common/central_versions.h"
#include "common/file_access.h"
#include "common/whole_file_writer.h"
#include "link/cable.h"
#include "sim/simulator_options.h"
#include "link/rts_module.h"
#include "editor/settings_document.h"
#include "editor/settings_json.h"
#include "transfer/image_transfer.h"
#include "transfer/settings_backup.h"
#include "transfer/write_preview.h"
#include "image/settings_file.h"
#include "ui_language/change_words.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

namespace velx::cli {

namespace {

// A file's load as messages on stderr: ExitOk, or the failure told.
int reportFileOutcome(CliContext& context, const QString& path, const OpenOutcome& outcome)
{
    switch (outcome.status) {
    case OpenOutcome::Status::Loaded:
        return ExitOk;
    case OpenOutcome::Status::Refused: {
        // A text that ends in a colon is followed by the file's name; others follow it.
        const QString why = context.text(outcome.messageRow);
        context.error(why.endsWith(QLatin1Char(':')) ? why + QLatin1Char(' ') + shownPath(path)
                                                     : shownPath(path) + QStringLiteral(": ") + why);
        return ExitFile;
    }
    case OpenOutcome::Status::Failed:
        context.error(failureText(context.language, outcome.failure));
        return ExitFile;
    }
    return ExitFile;
}

} // namespace

// Opens a settings file as the Open command does, as if the version group had been set to the
// file's generation first (a v5.2 file as v5.3); prints what went wrong, and how much of the
// settings area a short file held.
int openSettingsFile(CliContext& context, const QString& path, SettingsSession& session)
{
    const OpenOutcome outcome = session.open(path, OpenPolicy::TakeFileVersion);
    if (outcome.oldLayout)
        context.error(context.text(775));
    if (outcome.shortFile())
        context.error(shortSettingsFileReadText(context.language, path, outcome.settingsBytesHeld));
    return reportFileOutcome(context, path, outcome);
}

int saveSettingsFile(CliContext& context, const QString& path, SettingsSession& session)
{
    if (const Failure failed = session.save(path)) {
        context.error(failureText(context.language, failed));
        return ExitFile;
    }
    return ExitOk;
}

namespace {

// Messages of a transfer as lines on stderr; progress as one updated line on a terminal.
class CliTransferEvents : public TransferEvents {
public:
    CliTransferEvents(CliContext& context, AppState& state, SettingsSession* session, const QString& verb)
        : context_(context), state_(state), session_(session), progress_(context, verb, kTransferredBlocks)
    {
    }

    void tell(const TransferMessage& message) override
    {
        progress_.end();
        context_.error(transferMessageText(context_.language, message));
    }
    bool confirmOverwrite() override { return true; } // asked before the transfer started
    bool confirmChanges(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                        std::span<const std::uint8_t, kTransferredBytes> toWrite,
                        const device::VersionInfo& version) override
    {
        progress_.end();
        return !confirmWrite || confirmWrite(unitHolds, toWrite, version);
    }
    // Shown the changes before the first block is sent; empty: write.
    std::function<bool(std::span<const std::uint8_t, kTransferredBytes>, std::span<const std::uint8_t, kTransferredBytes>,
                       const device::VersionInfo&)>
        confirmWrite;
    void progress(int position) override { progress_.show(position); }
    void unitIdentified(device::Cable&, const device::VersionInfo& version) override
    {
        state_.buildCode = version.build;
        state_.versionText = version.versionText;
        if (session_)
            session_->setMasterSlaveMarker(version.masterSlaveMarker);
    }
    void rtsDriven(bool) override {}
    void backupKept(const QString& path) override
    {
        progress_.end();
        context_.error(backupKeptText(context_.language, shownPath(path)));
    }

private:
    CliContext& context_;
    AppState& state_;
    SettingsSession* session_; // the settings a read goes into; none for a write
    ProgressLine progress_;
};

TransferRequest transferRequest(const CliContext& context, const QString& installerField)
{
    TransferRequest request;
    request.cablePresent = true; // the transfer opens the cable itself and reports 732 if it cannot
    request.installerField = installerField;
    request.accessPrefix = context.settings.accessPrefix;
    request.confirmReads = context.settings.confirmReads;
    request.rtsUnknown = true; // each run starts without knowing the line, as `info` does
    return request;
}

// The write's safeguards as velx.ini has them, less those turned off on the command line.
WriteSafety takeWriteSafety(CliContext& context)
{
    WriteSafety safety = writeSafetyFor(context.settings);
    if (takeFlag(context.args, QStringLiteral("--no-backup")))
        safety.keepBackup = {};
    if (takeFlag(context.args, QStringLiteral("--no-verify")))
        safety.verify = false;
    return safety;
}

QString overwriteQuestion(const CliContext& context);
constexpr int kDryRunRow = 1472;

// Runs a write whose confirmation has been given; says where the backup went and whether the
// unit holds what was sent.
// How a write that previews its changes goes on after listing them.
enum class AfterPreview { Write, Ask, DryRun };

int writeToUnit(CliContext& context, AppState& state, const QString& field, const SettingsAreaBuilder& buildArea,
                const WriteSafety& safety, AfterPreview afterPreview = AfterPreview::Write)
{
    auto driver = context.loadDriver();
    if (!driver)
        return ExitDevice;
    device::Cable cable(*driver);
    cable.reportError = [&](const Failure& failure) { context.error(failure); };
    device::RtsModule rts(*driver);
    rts.reportError = [&](const Failure& failure) { context.error(failure); };
    WriteResult written;
    {
        CliTransferEvents events(context, state, nullptr, context.text(1422));
        // The list goes to stderr, so that the one question (or --dry-run) follows it.
        events.confirmWrite = [&](std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                                  std::span<const std::uint8_t, kTransferredBytes> toWrite,
                                  const device::VersionInfo& version) {
            const WritePreview preview = previewSettingsWrite(unitHolds, toWrite, version.code, context.language);
            context.error(context.text(kWritePreviewIntroRow));
            for (const QString& line : settingsChangeLines(preview.changes, context.language, preview.unshownBytes))
                context.error(escapedForDisplay(line));
            switch (afterPreview) {
            case AfterPreview::Write: return true;
            case AfterPreview::Ask: return askYesNo(context, overwriteQuestion(context));
            case AfterPreview::DryRun: context.error(context.text(kDryRunRow)); return false;
            }
            return false;
        };
        written = D1_VELX_Zapisz_ustawienia(cable, rts, transferRequest(context, field), events, buildArea, safety);
    }
    if (written.result == TransferResult::Unchanged)
        context.error(unitHoldsSettingsText(context.language));
    if (written.verified)
        context.error(context.text(877) + QLatin1Char('\n') + unitKeptBytesText(context.language));
    switch (written.result) {
    case TransferResult::Done:
    case TransferResult::Unchanged:
    case TransferResult::Declined: return ExitOk;
    default: return ExitDevice;
    }
}

// What a write of all settings into the unit asks, and what it says without a terminal to
// ask on.
QString overwriteQuestion(const CliContext& context)
{
    return context.text(725) + QLatin1Char('\n') + context.text(726);
}

QString overwriteRefusal(const CliContext& context, const char* command)
{
    return context.text(1421).arg(QLatin1String(command));
}

std::optional<QJsonObject> loadJson(CliContext& context, const QString& path)
{
    const FileRead read = readBoundedFile(path, kJsonReadLimit);
    if (!read.ok()) {
        context.error(failureText(context.language, read.failure));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(read.data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        context.error(notASettingsDocumentText(context.language, path, parseError.errorString(), parseError.offset));
        return std::nullopt;
    }
    return document.object();
}

// Lines "path: a -> b" for every leaf that differs.
void diffJson(const QJsonValue& a, const QJsonValue& b, const QString& path, QStringList& lines)
{
    if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        QStringList keys = oa.keys();
        for (const QString& key : ob.keys())
            if (!keys.contains(key))
                keys.append(key);
        for (const QString& key : keys)
            diffJson(oa.value(key), ob.value(key), path.isEmpty() ? key : path + QLatin1Char('.') + key, lines);
        return;
    }
    if (a.isArray() && b.isArray() && a.toArray().size() == b.toArray().size()) {
        const QJsonArray aa = a.toArray(), ab = b.toArray();
        for (int i = 0; i < aa.size(); ++i)
            diffJson(aa[i], ab[i], QStringLiteral("%1[%2]").arg(path).arg(i), lines);
        return;
    }
    if (a == b)
        return;
    const auto show = [](const QJsonValue& v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    lines << QStringLiteral("%1: %2 -> %3").arg(path, show(a), show(b));
}

} // namespace

int runNew(CliContext& context)
{
    bool missing = false;
    const auto central = takeOption(context.args, QStringLiteral("--central"), &missing);
    const char* command = "new";
    if (missing || refuseArguments(context, 1, 1))
        return showUsage(context, command);
    if (refuseOutputThatIsInput(context, QStringList{}, context.args.first()))
        return ExitUsage;
    SettingsSession session(context.language, context.codeSource);
    if (central) {
        bool ok = false;
        const int code = central->toInt(&ok);
        if (!ok || !isCentralVersionCode(code))
            return showUsage(context, command);
        session.setCentralVersion(code);
    }
    return saveSettingsFile(context, context.args.first(), session);
}

int runReadSettings(CliContext& context)
{
    bool missing = false;
    const QString field = takeOption(context.args, QStringLiteral("--password"), &missing)
                              .value_or(context.settings.installerField);
    if (missing || refuseArguments(context, 1, 1))
        return showUsage(context, "read-settings");
    if (refuseOutputThatIsInput(context, QStringList{}, context.args.first()))
        return ExitUsage;
    if (const Failure refusal = outputRefusal(context.args.first())) {
        context.error(failureText(context.language, refusal)); // found before the unit is read, not after
        return ExitFile;
    }

    auto driver = context.loadDriver();
    if (!driver)
        return ExitDevice;
    AppState state;
    state.language = context.language;
    SettingsSession session(context.language, context.codeSource);
    device::Cable cable(*driver);
    cable.reportError = [&](const Failure& failure) { context.error(failure); };
    device::RtsModule rts(*driver);
    rts.reportError = [&](const Failure& failure) { context.error(failure); };
    ReadResult read;
    {
        CliTransferEvents events(context, state, &session, context.text(1423));
        read = D1_VELX_Odczytaj_ustawienia(cable, rts, transferRequest(context, field), events);
    }
    if (read.result != TransferResult::Done)
        return ExitDevice;
    session.takeRead(read);
    return saveSettingsFile(context, context.args.first(), session);
}

int runWriteSettings(CliContext& context)
{
    bool missing = false;
    const QString field = takeOption(context.args, QStringLiteral("--password"), &missing)
                              .value_or(context.settings.installerField);
    const bool yes = takeFlag(context.args, QStringLiteral("--yes"));
    const bool acceptShort = takeFlag(context.args, QStringLiteral("--accept-short"));
    const bool dryRun = takeFlag(context.args, QStringLiteral("--dry-run"));
    WriteSafety safety = takeWriteSafety(context);
    safety.previewChanges = true;
    if (missing || refuseArguments(context, 1, 1))
        return showUsage(context, "write-settings");

    AppState state;
    state.language = context.language;
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, context.args.first(), session); status != ExitOk)
        return status;
    // A short file would give the unit new-settings values (zero codes, a changed installer
    // password) where the file ended: only on request.
    if (session.fromShortFile() && !acceptShort) {
        context.error(context.text(1424).arg(shownPath(context.args.first())));
        return ExitFile;
    }

    // The question follows the list of changes; without a terminal to ask on, --yes or
    // --dry-run is needed before the unit is even read.
    if (!yes && !dryRun && !isTerminal(stdin)) {
        context.error(overwriteRefusal(context, "write-settings"));
        return ExitUsage;
    }
    const AfterPreview after = dryRun ? AfterPreview::DryRun : yes ? AfterPreview::Write : AfterPreview::Ask;
    return writeToUnit(context, state, field, session.areaForWrite(), safety, after);
}

int printBackups(CliContext& context, const QStringList& backups, const QString& folder, int noneRow)
{
    if (backups.isEmpty())
        context.error(context.text(noneRow) + QLatin1Char(' ') + shownPath(folder));
    for (const QString& path : backups)
        context.out << shownPath(path) << '\n';
    context.out.flush();
    return ExitOk;
}

QString backupNamed(const QString& given, const QString& folder)
{
    const QString inFolder = QDir(folder).filePath(given);
    return !QFileInfo::exists(given) && QFileInfo::exists(inFolder) ? inFolder : given;
}

// Without a file: the backups, newest first. With one (a path, or a name in the backup
// folder): its blocks 0..127 go back into the unit byte for byte, after the same safeguards
// as any write, and only into a unit of the generation the backup was taken from.
int runRestoreBackup(CliContext& context)
{
    bool missing = false;
    const QString field = takeOption(context.args, QStringLiteral("--password"), &missing)
                              .value_or(context.settings.installerField);
    const bool yes = takeFlag(context.args, QStringLiteral("--yes"));
    const WriteSafety safetyFromOptions = takeWriteSafety(context);
    if (missing || refuseArguments(context, 0, 1))
        return showUsage(context, "restore-backup");
    const QString folder = settingsBackupFolder(context.settings);
    if (context.args.isEmpty())
        return printBackups(context, listSettingsBackups(folder), folder, 878);

    const QString path = backupNamed(context.args.first(), folder);
    Failure failure;
    const auto content = readSettingsFile(path, failure);
    if (!content) {
        context.error(failureText(context.language, failure));
        return ExitFile;
    }
    if (checkForLoad(*content) != SettingsFileCheck::Load || content->settingsBytesPresent < kTransferredBytes) {
        context.error(context.text(1425).arg(shownPath(path)));
        return ExitFile;
    }
    if (int status = ExitOk; !confirmedWrite(context, yes, overwriteRefusal(context, "restore-backup"), overwriteQuestion(context), &status))
        return status;

    WriteSafety safety = safetyFromOptions;
    const int fileLayout = fileTableVersion(content->centralVersion);
    safety.refuseUnit = [&](const device::VersionInfo& version) {
        if (tableVersionFor(version.code) == fileLayout)
            return QString();
        return context.text(1426).arg(shownPath(path), QString::number(content->centralVersion),
                                      QString::number(version.code));
    };
    const auto buildArea = [&](const device::VersionInfo&) {
        std::array<std::uint8_t, kTransferredBytes> area{};
        std::copy_n(content->settings.begin(), kTransferredBytes, area.begin());
        return area;
    };
    AppState state;
    state.language = context.language;
    return writeToUnit(context, state, field, buildArea, safety);
}

int runExportJson(CliContext& context)
{
    if (refuseArguments(context, 1, 2))
        return showUsage(context, "export-json");
    if (context.args.size() == 2 && refuseOutputThatIsInput(context, {context.args[0]}, context.args[1]))
        return ExitUsage;
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, context.args.first(), session); status != ExitOk)
        return status;
    // The version the settings were loaded for: a v5.2 file is taken as v5.3, as the settings
    // file it would be saved as says, so that import-json takes the document back.
    const QByteArray json =
        QJsonDocument(settingsToJson(session.model(), session.centralVersionCode())).toJson(QJsonDocument::Indented);
    if (context.args.size() == 2)
        return writeOutputFile(context, context.args[1], json) ? ExitOk : ExitFile;
    context.out << QString::fromUtf8(jsonWithControlsEscaped(json));
    context.out.flush();
    return ExitOk;
}

int runImportJson(CliContext& context)
{
    if (refuseArguments(context, 2, 2))
        return showUsage(context, "import-json");
    if (refuseOutputThatIsInput(context, {context.args[0]}, context.args[1]))
        return ExitUsage;
    const auto document = loadJson(context, context.args[0]);
    if (!document)
        return ExitFile;
    SettingsSession session(context.language, context.codeSource);
    JsonImportError error;
    if (!session.importJson(*document, &error)) {
        context.error(QStringLiteral("%1: %2").arg(shownPath(context.args[0]), jsonImportErrorText(context.language, error)));
        return ExitFile;
    }
    return saveSettingsFile(context, context.args[1], session);
}

int runDiff(CliContext& context)
{
    const bool jsonPaths = takeFlag(context.args, QStringLiteral("--json-paths"));
    if (refuseArguments(context, 2, 2))
        return showUsage(context, "diff");
    QJsonObject documents[2];
    std::optional<SettingsModel> models[2];
    for (int i = 0; i < 2; ++i) {
        SettingsSession session(context.language, context.codeSource);
        if (const int status = openSettingsFile(context, context.args[i], session); status != ExitOk)
            return status;
        documents[i] = settingsToJson(session.model(), session.centralVersionCode());
        models[i] = session.model();
    }
    QStringList lines;
    if (jsonPaths)
        diffJson(documents[0], documents[1], QString(), lines);
    else
        lines = settingsChangeLines(settingsChanges(*models[0], *models[1]), context.language);
    // The file header's central version is no field of the editor: a line of its own.
    if (!jsonPaths && documents[0].value(QLatin1String("central_version")) != documents[1].value(QLatin1String("central_version")))
        lines.prepend(centralVersionChangeText(documents[0].value(QLatin1String("central_version")).toInt(),
                                               documents[1].value(QLatin1String("central_version")).toInt(),
                                               context.language));
    // Values from the files, shown on one line each whatever they hold.
    for (const QString& line : lines)
        context.out << escapedForDisplay(line) << '\n';
    context.out.flush();
    return lines.isEmpty() ? ExitOk : 1;
}

int runImportCodes(CliContext& context)
{
    bool missing = false;
    const auto range = takeOption(context.args, QStringLiteral("--range"), &missing);
    const char* command = "import-codes";
    if (missing || !range || refuseArguments(context, 2, 2))
        return showUsage(context, command);
    const auto chosen = parseRangeOption(context, *range, 1, 255);
    if (!chosen)
        return showUsage(context, command);
    const int first = chosen->first;
    const int last = chosen->last;

    SettingsSession session(context.language, context.codeSource);
    const QString into = context.args[1];
    // The file keeps its version, except that a v5.2 file is written as v5.3 (its header then
    // says 53), as the window saves a v5.2 file it opened; openSettingsFile has said so on stderr.
    if (const int status = openSettingsFile(context, into, session); status != ExitOk)
        return status;
    if (const int status = reportFileOutcome(context, context.args[0], session.importCodes(context.args[0], first, last));
        status != ExitOk)
        return status;
    return saveSettingsFile(context, into, session);
}

} // namespace velx::cli
