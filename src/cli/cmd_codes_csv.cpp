// velx-cli commands that exchange apartment codes with spreadsheets: export-codes (a settings
// file's codes as CSV) and import-codes-csv (codes from a CSV file into a settings file).

#include "cli/cli_context.h"
#include "codes/codes_csv.h"
#include "common/file_access.h"
#include "editor/settings_document.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QDir>

namespace velx::cli {

namespace {

constexpr int kImportedRow = 953; // "Codes imported: %1."

// "--language N" after the command word, as the printing commands take it.
bool takeLanguage(CliContext& context, bool* missing)
{
    const auto language = takeCommandOption(context.args, QStringLiteral("--language"), missing);
    if (!language)
        return true;
    bool ok = false;
    const int chosen = language->toInt(&ok);
    if (!ok || !isValidLanguage(chosen)) {
        context.error(QStringLiteral("No language \"%1\" (languages are 0..5).").arg(*language));
        return false;
    }
    context.language = chosen;
    return true;
}

} // namespace

int runExportCodes(CliContext& context)
{
    const QString usageText = QStringLiteral("export-codes IN.vel OUT.csv [--language N]");
    bool missing = false;
    if (!takeLanguage(context, &missing))
        return ExitUsage;
    if (missing || refuseUnknownOptions(context, context.args) || context.args.size() != 2)
        return commandUsage(context, usageText);
    const QString input = context.args[0];
    const QString output = context.args[1];
    if (refuseOutputThatIsInput(context, input, output))
        return ExitUsage;
    AppState state;
    SettingsModel model(context.language, context.codeSource);
    if (const int status = openSettingsForCommand(context, input, state, model); status != ExitOk)
        return status;
    return writeCommandOutput(context, output, codesCsv(model, context.language)) ? ExitOk : ExitFile;
}

int runImportCodesCsv(CliContext& context)
{
    const QString usageText = QStringLiteral("import-codes-csv IN.csv INTO.vel [--range FIRST-LAST]");
    bool missing = false;
    const auto range = takeCommandOption(context.args, QStringLiteral("--range"), &missing);
    if (missing || refuseUnknownOptions(context, context.args) || context.args.size() != 2)
        return commandUsage(context, usageText);
    int first = 1, last = 255;
    if (range) {
        const auto chosen = commandRange(context, *range, 1, 255);
        if (!chosen)
            return commandUsage(context, usageText);
        first = chosen->first;
        last = chosen->last;
    }
    const QString csv = context.args[0];
    const QString into = context.args[1];
    if (refuseOutputThatIsInput(context, csv, into))
        return ExitUsage;

    const FileRead file = readBoundedFile(csv, kCodesCsvReadLimit);
    if (!file.ok()) {
        context.error(readProblemText(context.language, csv, file));
        return ExitFile;
    }
    AppState state;
    SettingsModel model(context.language, context.codeSource);
    if (const int status = openSettingsForCommand(context, into, state, model); status != ExitOk)
        return status;
    const CodesCsvRead read = readCodesCsv(file.data, supportedApartments(model), first, last);
    if (!read.ok()) {
        context.error(escapedForDisplay(QDir::toNativeSeparators(csv)) + QStringLiteral(": ")
                      + codesCsvRefusalText(read.refusal, context.language));
        return ExitFile;
    }
    const int imported = applyCodes(read.codes, model);
    QString error;
    if (!saveSettings(into, state, model, &error)) {
        context.error(error);
        return ExitFile;
    }
    context.out << uiText(context.language, kImportedRow).arg(imported) << '\n';
    return ExitOk;
}

} // namespace velx::cli
