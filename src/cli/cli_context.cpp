/*
 * Implements the context every velx-cli command gets, plus the argument, file and output helpers
 * the command files share. A command takes its own options out of context.args with takeOption,
 * takeFlag or takeLanguageOption, and checks what is left with refuseArguments. When something is
 * wrong it ends in showUsage. Every message goes through error(), which sets errorTold. showUsage
 * reads that flag to choose between help on stdout with ExitOk and usage on stderr with ExitUsage.
 * loadDriver routes the driver's later problem reports into the same error path.
 */
#include "cli/cli_context.h"

#include "cli/command_usage.h"
#include "cli/terminal.h"
#include "cli/terminal_text.h"
#include "common/file_access.h"
#include "common/whole_file_writer.h"
#include "sim/simulator_options.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QDir>

#include <algorithm>
#include <cstdio>

namespace velx::cli {

QString CliContext::text(int row) const
{
    return uiText(language, row);
}

void CliContext::error(const QString& message) const
{
    // This is set before printing, so a showUsage that runs afterwards treats its usage as an
    // error and not as requested help.
    errorTold = true;
    err << message << Qt::endl;
}

void CliContext::error(const Failure& failure) const
{
    error(failureText(language, failure));
}

std::unique_ptr<device::Driver> CliContext::loadDriver() const
{
    // When no driver was chosen, a default-constructed DriverChoice is loaded.
    device::DriverLoad load = device::loadDriver(driverChoice.value_or(device::DriverChoice{}));
    switch (load.error) {
    case device::DriverError::None:
        // The simulated unit's state file or log that cannot be used: told on stderr.
        load.driver->reportProblem = [this](const Failure& failure) { error(failure); };
        return std::move(load.driver);
    case device::DriverError::NoDriver:
        error(text(751)); // "Install the USB driver!"
        // A NoDriver load may also carry a failure with the underlying reason, printed after the
        // general message.
        if (load.failure)
            error(failureText(language, load.failure));
        break;
    case device::DriverError::BadSimulatorOptions:
        error(failureText(language, load.failure));
        break;
    }
    // Both error cases reach this line after telling their reason, so a null result needs no
    // further message from the caller.
    return nullptr;
}

} // namespace velx::cli

// ---- Helpers the command files share --------------------------------------------------------

namespace velx::cli {

namespace {

// A --help the command's options left over (not the value of one of them) asks for the
// command's usage, on stdout and with success. Beside an unknown option it does not: that
// option may have been meant to take "--help" as its value.
bool helpAsked(const QStringList& args)
{
    const auto isHelp = [](const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); };
    // Any other "--" argument counts as unknown. For example, {"--help", "--bogus"} gives false,
    // so refuseUnknownOptions refuses "--bogus" instead of showing help.
    const bool unknownOption = std::any_of(args.begin(), args.end(), [&](const QString& arg) {
        return arg.startsWith(QLatin1String("--")) && !isHelp(arg);
    });
    return !unknownOption && std::any_of(args.begin(), args.end(), isHelp);
}

// The files a run reads besides its arguments: the simulated unit's memory file and log.
QStringList runInputs(const CliContext& context)
{
    // Only the simulator reads files of its own; a real cable adds no inputs.
    if (!context.driverChoice || context.driverChoice->kind != device::DriverChoice::Kind::Simulator)
        return {};
    Failure ignored;
    // A simulator option string that does not parse adds no inputs here, and its failure is not
    // told here.
    const auto options = device::SimulatorOptions::parse(context.driverChoice->simulatorOptions, ignored);
    return options ? QStringList{options->statePath, options->logPath} : QStringList{};
}

} // namespace

std::optional<QString> takeOption(QStringList& args, const QString& name, bool* missingValue)
{
    // Only the first occurrence is taken; a repeat of the option stays in args for the caller's
    // later checks.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            // The flag is only ever set to true and never cleared, so one bool can collect several
            // calls.
            if (i + 1 >= args.size()) {
                *missingValue = true;
                return std::nullopt;
            }
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        // This is the "=" form: "--range=1-20" gives "1-20", and "--range=" gives an empty value
        // rather than a missing one.
        if (args[i].startsWith(name + QLatin1Char('='))) {
            const QString value = args[i].mid(name.size() + 1);
            args.removeAt(i);
            return value;
        }
    }
    return std::nullopt;
}

bool takeFlag(QStringList& args, const QString& name)
{
    // Every copy is removed, so a repeated flag leaves nothing behind for refuseUnknownOptions.
    return args.removeAll(name) > 0;
}

std::optional<int> takeLanguageOption(CliContext& context, bool* missingValue, bool* refused)
{
    const auto language = takeOption(context.args, QStringLiteral("--language"), missingValue);
    // An absent option or a missing value returns nothing with refused left false; missingValue
    // tells the two apart.
    if (!language)
        return std::nullopt;
    bool ok = false;
    const int chosen = language->toInt(&ok);
    // A value such as "x" fails toInt, and a number fails isValidLanguage; both are told with the
    // text escaped for display.
    if (!ok || !isValidLanguage(chosen)) {
        context.error(context.text(1428).arg(escapedForDisplay(*language)));
        *refused = true;
        return std::nullopt;
    }
    return chosen;
}

std::optional<NumberRange> parseRangeOption(CliContext& context, const QString& text, int lowest, int highest)
{
    const NumberRange range = parseNumberRange(text, lowest, highest);
    switch (range.problem) {
    case NumberRange::Problem::None:
        return range;
    // This case is a well-formed range whose end is below its start, such as "20-10".
    case NumberRange::Problem::EndBelowStart:
        context.error(context.text(915) + QLatin1Char(' ') + escapedForDisplay(text));
        break;
    case NumberRange::Problem::NotARange:
    case NumberRange::Problem::OutOfBounds:
        context.error(context.text(1429).arg(QString::number(lowest), QString::number(highest), escapedForDisplay(text)));
        break;
    }
    return std::nullopt;
}

bool refuseUnknownOptions(CliContext& context, const QStringList& args)
{
    // Returning true makes the caller fall into showUsage, which prints the requested help instead
    // of an error.
    if (helpAsked(args))
        return true; // told by showUsage()
    for (const QString& arg : args) {
        // Only the first unknown option is told. "-h" never starts with "--", so it is never taken
        // for an unknown option.
        if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--help")) {
            // A password given to a command that takes none is still not shown.
            const QString name = arg.section(QLatin1Char('='), 0, 0);
            context.error(context.text(1430).arg(escapedForDisplay(isPasswordOption(name) ? name : arg)));
            return true;
        }
    }
    return false;
}

// File names on the command line must name something; an empty one is a usage error.
bool refuseEmptyFileNames(CliContext& context, const QStringList& names)
{
    for (const QString& name : names) {
        if (name.isEmpty()) {
            context.error(context.text(1431));
            return true;
        }
    }
    return false;
}

bool refuseArguments(CliContext& context, int minimum, int maximum)
{
    // The checks run in order: unknown options, then the count, then empty names. A wrong count
    // tells nothing, so the caller's showUsage becomes the error message.
    return refuseUnknownOptions(context, context.args) || context.args.size() < minimum
           || context.args.size() > maximum || refuseEmptyFileNames(context, context.args);
}

int showUsage(CliContext& context, const char* command)
{
    const QString usage = context.text(kUsageRow) + commandSynopsis(command) + QStringLiteral("\n  ")
                          + commandDescription(command, context.language);
    // A --help after an error already told still goes to stderr with ExitUsage.
    if (!context.errorTold && helpAsked(context.args)) {
        context.out << usage << Qt::endl;
        return ExitOk;
    }
    context.error(usage);
    return ExitUsage;
}

// An output that is the command's own input (or the simulated unit's memory file) would be
// replaced while it is read.
bool refuseOutputThatIsInput(CliContext& context, const QStringList& inputs, const QString& output)
{
    // The output is compared with the given inputs plus the simulator's state and log files.
    if (!inputThatIsOutput(output, inputs + runInputs(context)))
        return false;
    context.error(context.text(911) + QLatin1Char(' ') + shownPath(output));
    return true;
}

bool writeOutputFile(CliContext& context, const QString& path, const QByteArray& data)
{
    // The Failure converts to true only when the write failed.
    if (const Failure failed = writeWholeFile(path, data)) {
        context.error(failureText(context.language, failed));
        return false;
    }
    return true;
}

bool askYesNo(CliContext& context, const QString& question)
{
    // The question goes to stderr, so stdout carries only results.
    context.err << question << " [y/N] " << Qt::flush;
    QTextStream in(stdin);
    // The answer is trimmed and lowercased, so " Yes " counts as yes. An empty line or end of
    // input gives false, which is the N default.
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes") || answer == QLatin1String("t")
        || answer == QLatin1String("tak") || answer == QLatin1String("j") || answer == QLatin1String("ja");
}

bool confirmedWrite(CliContext& context, bool yes, const QString& refusal, const QString& question, int* status)
{
    if (yes)
        return true;
    // Without a terminal no answer can be read, so a script must pass --yes. That is a usage
    // error, while a typed no is a clean stop.
    if (!isTerminal(stdin)) {
        context.error(refusal);
        *status = ExitUsage;
        return false;
    }
    if (!askYesNo(context, question)) {
        *status = ExitOk;
        return false;
    }
    return true;
}

// Whether anything is drawn is decided once, from whether stderr is a terminal.
ProgressLine::ProgressLine(CliContext& context, const QString& verb, int total)
    : context_(context), verb_(verb), total_(total), shown_(isTerminal(stderr))
{
}

void ProgressLine::show(int position)
{
    // Position 0 draws nothing, so no line appears before the first step.
    if (!shown_ || position == 0)
        return;
    // The carriage return puts the cursor back so each call overwrites the previous count.
    context_.err << '\r' << verb_ << ' ' << position << '/' << total_ << Qt::flush;
    drawn_ = true;
}

void ProgressLine::end()
{
    // A newline is written only after a draw. Resetting drawn_ makes a second end, such as the one
    // in the destructor, print nothing.
    if (drawn_)
        context_.err << Qt::endl;
    drawn_ = false;
}

} // namespace velx::cli
