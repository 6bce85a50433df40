// velx-cli commands that print: cards (a sheet of ten name cards), code-sheet (the whole
// code table), both as PDF files drawn as the name cards window prints them, and report (the
// configuration report, as File > Print configuration prints it).

#include "cli/cli_context.h"
#include "codes/name_card_sheets.h"
#include "print/report_painter.h"
#include "print/report_pdf.h"
#include "report/configuration_report.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

namespace velx::cli {

namespace {

struct SheetArguments {
    QString input;
    QString pdf;
    QString address;
    std::optional<QString> from;
};

// Takes the common arguments; nothing when the command goes on, else how it ends (a usage
// error already told, or the help shown).
std::optional<int> takeSheetArguments(CliContext& context, const char* command, bool withFrom, SheetArguments* out)
{
    bool missing = false;
    const auto pdf = takeOption(context.args, QStringLiteral("--pdf"), &missing);
    const auto address = takeOption(context.args, QStringLiteral("--address"), &missing);
    // The language of the printed texts, here as before the command word.
    bool refusedLanguage = false;
    const auto language = takeLanguageOption(context, &missing, &refusedLanguage);
    if (withFrom)
        out->from = takeOption(context.args, QStringLiteral("--from"), &missing);
    if (missing || !pdf || (withFrom && !out->from) || refuseArguments(context, 1, 1) || pdf->isEmpty())
        return showUsage(context, command);
    if (refusedLanguage)
        return ExitUsage;
    if (language)
        context.language = *language;
    out->input = context.args[0];
    out->pdf = *pdf;
    if (refuseOutputThatIsInput(context, {out->input}, out->pdf))
        return ExitUsage;
    // The window's address field holds at most 40 characters; the sheets show no more.
    out->address = address.value_or(QString()).left(kAddressTextLength);
    return std::nullopt;
}

int loadData(CliContext& context, const QString& path, NameCardsData* data)
{
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, path, session); status != ExitOk)
        return status;
    *data = captureNameCardsData(session.model());
    return ExitOk;
}

int writePdf(CliContext& context, const QList<ReportPage>& pages, const QString& path)
{
    for (const QString& font : missingReportFonts())
        context.error(context.text(1427).arg(font));
    if (const Failure failed = writeReportPdf(pages, path)) {
        context.error(failureText(context.language, failed));
        return ExitFile;
    }
    return ExitOk;
}

} // namespace

int runCards(CliContext& context)
{
    const char* command = "cards";
    SheetArguments args;
    if (const auto ended = takeSheetArguments(context, command, true, &args))
        return *ended;
    bool ok = false;
    const int start = args.from->toInt(&ok);
    if (!ok || start < 1 || start > kHighestCardStart)
        return showUsage(context, command);
    NameCardsData data;
    if (const int status = loadData(context, args.input, &data); status != ExitOk)
        return status;
    return writePdf(context, {cardSheet(data, start, args.address, context.language)}, args.pdf);
}

int runCodeSheet(CliContext& context)
{
    const char* command = "code-sheet";
    SheetArguments args;
    if (const auto ended = takeSheetArguments(context, command, false, &args))
        return *ended;
    NameCardsData data;
    if (const int status = loadData(context, args.input, &data); status != ExitOk)
        return status;
    return writePdf(context, {codeTableSheet(data, args.address, context.language)}, args.pdf);
}

int runReport(CliContext& context)
{
    const char* command = "report";
    const bool withCodes = !takeFlag(context.args, QStringLiteral("--no-codes"));
    SheetArguments args;
    if (const auto ended = takeSheetArguments(context, command, false, &args))
        return *ended;
    if (!args.address.isEmpty())
        return showUsage(context, command);
    if (refuseOutputThatIsInput(context, {args.input}, args.pdf))
        return ExitUsage;
    SettingsSession session(context.language, context.codeSource);
    if (const int status = openSettingsFile(context, args.input, session); status != ExitOk)
        return status;
    // A file carries no serial number: only a read from the unit has one.
    const ConfigurationReport report = configurationReport(session.model(), session.centralVersionCode(), {QDate::currentDate(), {}},
                                                           context.language, withCodes);
    return writePdf(context, configurationReportPages(report, context.language), args.pdf);
}

} // namespace velx::cli
