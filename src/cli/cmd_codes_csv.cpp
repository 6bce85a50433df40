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

// This row's text is filled with the count that applyCodes returns.
constexpr int kImportedRow = 953; // "Codes imported: %1."

} // namespace

int runExportCodes(CliContext& context)
{
    const char* command = "export-codes";
    bool missing = false;
    bool refusedLanguage = false;
    // The language of the column headings, here as before the command word.
    if (const auto language = takeLanguageOption(context, &missing, &refusedLanguage))
        context.language = *language;
    // This check comes before the argument count, so a bad --language ends with its own message
    // and no usage text.
    if (refusedLanguage)
        return ExitUsage;
    if (missing || refuseArguments(context, 2, 2))
        return showUsage(context, command);
    const QString input = context.args[0];
    const QString output = context.args[1];
    if (refuseOutputThatIsInput(context, {input}, output))
        return ExitUsage;
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, input, session); status != ExitOk)
        return status;
    return writeOutputFile(context, output, codesCsv(session.model(), context.language)) ? ExitOk : ExitFile;
}

int runImportCodesCsv(CliContext& context)
{
    const char* command = "import-codes-csv";
    bool missing = false;
    const auto range = takeOption(context.args, QStringLiteral("--range"), &missing);
    if (missing || refuseArguments(context, 2, 2))
        return showUsage(context, command);
    // Without --range every apartment from 1 to 255 is a candidate. With "--range 10-20",
    // readCodesCsv is limited to apartments 10 to 20.
    int first = 1, last = 255;
    if (range) {
        const auto chosen = parseRangeOption(context, *range, 1, 255);
        // parseRangeOption has already told the reason, so the usage follows as a second error
        // line.
        if (!chosen)
            return showUsage(context, command);
        first = chosen->first;
        last = chosen->last;
    }
    const QString csv = context.args[0];
    const QString into = context.args[1];
    // The CSV must not be the settings file that is about to be rewritten.
    if (refuseOutputThatIsInput(context, {csv}, into))
        return ExitUsage;

    // The CSV is read with a size cap before the settings file is opened, so an unreadable or
    // oversized CSV ends before the settings file is touched.
    const FileRead file = readBoundedFile(csv, kCodesCsvReadLimit);
    if (!file.ok()) {
        context.error(failureText(context.language, file.failure));
        return ExitFile;
    }
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, into, session); status != ExitOk)
        return status;
    const CodesCsvRead read = readCodesCsv(file.data, supportedApartments(session.model()), first, last);
    // A refused CSV is told with its path, and nothing is applied or saved.
    if (!read.ok()) {
        context.error(shownPath(csv) + QStringLiteral(": ")
                      + codesCsvRefusalText(read.refusal, context.language));
        return ExitFile;
    }
    const int imported = applyCodes(read.codes, session.model());
    // The edit is committed before the save. The save comes last, so any earlier failure leaves
    // the settings file unchanged.
    session.commitEdit();
    if (const int status = saveSettingsFile(context, into, session); status != ExitOk)
        return status;
    context.out << uiText(context.language, kImportedRow).arg(imported) << '\n';
    return ExitOk;
}

} // namespace velx::cli
