// velx-cli: the configurator's command-line twin, for scripts and batch work.

#include "cli/cli_context.h"
#include "cli/cmd_strings.h"
#include "cli/command_usage.h"
#include "cli/terminal_text.h"
#include "common/central_versions.h"
#include "common/file_access.h"
#include "link/command_line.h"
#include "cli/pages_module.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace velx::cli;

namespace {

constexpr int kPasswordNotInTerminalEncodingRow = 1200;
constexpr int kPagesModuleMissingRow = 1370;

struct Command {
    const char* name;
    CommandFunction run;
    bool renders = false; // draws pages: run by the module of the rendering commands (`run` unused)
};

// The commands in the order of the usage's list (command_usage.cpp gives their synopses and
// what they do).
const Command kCommands[] = {
    {"info", runInfo},
    {"new", runNew},
    {"read-settings", runReadSettings},
    {"write-settings", runWriteSettings},
    {"restore-backup", runRestoreBackup},
    {"export-json", runExportJson},
    {"import-json", runImportJson},
    {"diff", runDiff},
    {"strings", [](CliContext& c) { return velx::runStringsCommand(c.language, c.args, c.out, c.err); }},
    {"import-codes", runImportCodes},
    {"export-codes", runExportCodes},
    {"import-codes-csv", runImportCodesCsv},
    {"read-texts", runReadTexts},
    {"write-texts", runWriteTexts},
    {"restore-texts", runRestoreTexts},
    {"export-texts", runExportTexts},
    {"texts-json", runTextsJson},
    {"import-texts-json", runImportTextsJson},
    {"hash-password", runHashPassword},
    {"cards", nullptr, true},
    {"code-sheet", nullptr, true},
    {"report", nullptr, true},
};

// The command a command line names, when it names one of the table's: the first argument
// that the global options leave over.
const Command* commandOf(const QStringList& arguments)
{
    velx::ProgramCommandLine line(velx::ProgramCommandLine::Positionals::Command);
    if (line.parse(arguments) != velx::ProgramCommandLine::Outcome::Run || line.positionalArguments().isEmpty())
        return nullptr;
    const QString name = line.positionalArguments().first();
    for (const auto& command : kCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

void printUsage(QTextStream& stream, const velx::ProgramCommandLine& line, int language)
{
    stream << velx::uiText(language, kUsageRow) << line.synopsis() << " COMMAND ...\n"
           << velx::uiText(language, kCommandsHeadingRow) << '\n'
           << commandListText(language) << line.optionsHelp(language);
    stream.flush();
}

// velx.ini: the driver choice when the command line has none, the installer-field and
// access-prefix settings, and a replacement code source table.
void loadProgramSettings(CliContext& context)
{
    const velx::IniFile ini = velx::IniFile::load(velx::iniFilePath());
    if (ini.failure())
        context.error(velx::failureText(context.language, ini.failure()));
    context.settings = velx::readProgramSettings(ini);
    QStringList ignoredHashes;
    context.adminHashes = velx::readAdminPasswordHashes(ini, &ignoredHashes);
    for (const QString& key : std::as_const(ignoredHashes))
        context.error(context.text(1443)
                          .arg(velx::escapedForDisplay(ini.path()), QLatin1String(velx::kAdminSection),
                               velx::escapedForDisplay(key)));
    if (!context.driverChoice && !context.settings.driver.isEmpty()) {
        context.driverChoice = velx::device::DriverChoice::fromSetting(context.settings.driver);
        if (!context.driverChoice)
            context.error(velx::unknownDriverSettingText(context.language, ini.path(), context.settings.driver));
    }
    if (!context.settings.codeSourceTablePath.isEmpty()) {
        velx::Failure failure;
        context.codeSource = velx::loadCodeSourceTable(context.settings.codeSourceTablePath, failure);
        if (failure)
            context.error(velx::codeTableRefusedText(context.language, failure));
    }
}

// Results that never reached standard output (a full disk, a closed pipe) are a failure of
// the command, however well the rest went.
int checkedStandardOutput(QTextStream& out, QTextStream& err, int status, int language)
{
    out.flush();
    const bool failed = out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!failed)
        return status;
    err << velx::uiText(language, 1444).arg(QString::fromLocal8Bit(std::strerror(errno))) << Qt::endl;
    return ExitFile;
}

// The folder of the running program, known before any application object is made.
QString programFolder(const char* argv0)
{
    const QFileInfo running(QStringLiteral("/proc/self/exe"));
    const QString target = running.symLinkTarget();
    return QFileInfo(target.isEmpty() ? QString::fromLocal8Bit(argv0) : target).absolutePath();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const Command* named = commandOf(rawArguments);
    // The page-rendering commands come with Qt Gui in a module of their own; every other
    // command runs on Qt Core alone.
    std::optional<PagesModule> pages;
    if (named && named->renders) {
        QString error;
        pages = loadPagesModule(programFolder(argv[0]), &error);
        if (!pages) {
            velx::ProgramCommandLine line(velx::ProgramCommandLine::Positionals::Command);
            line.parse(rawArguments);
            const QString told = velx::uiText(line.language().value_or(1), kPagesModuleMissingRow) + QLatin1Char(' ') + error;
            std::fprintf(stderr, "%s\n", told.toLocal8Bit().constData());
            return ExitFile;
        }
    }
    const std::unique_ptr<QCoreApplication> application(pages ? pages->createApplication(&argc, argv)
                                                               : new QCoreApplication(argc, argv));
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("velx-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    velx::ProgramCommandLine line(velx::ProgramCommandLine::Positionals::Command);
    switch (line.parse(app.arguments().mid(1))) {
    case velx::ProgramCommandLine::Outcome::Help:
        printUsage(out, line, line.language().value_or(velx::kEnglish));
        return checkedStandardOutput(out, err, ExitOk, line.language().value_or(velx::kEnglish));
    case velx::ProgramCommandLine::Outcome::UsageError:
        err << velx::failureText(line.language().value_or(velx::kEnglish), line.failure())
            << Qt::endl;
        return ExitUsage;
    case velx::ProgramCommandLine::Outcome::Run:
        break;
    }
    if (!line.iniPath().isEmpty())
        velx::setIniFilePathOverride(line.iniPath());
    const int language = line.language().value_or(1);
    const auto driverChoice = line.driverChoice();
    QStringList args = line.positionalArguments();
    // The command word and its arguments are the last of the program's arguments, as given.
    const int commandStart = argc - int(args.size());
    QList<QByteArray> commandBytes;
    for (int i = commandStart + 1; i < argc; ++i)
        commandBytes << QByteArray(argv[i]);
    // A password on the command line is taken in the terminal's encoding, as a typed one is,
    // and never shown: a refusal names its option only.
    const QList<PasswordArgument> passwords = passwordArguments(commandBytes);
    QList<int> passwordIndexes; // into argv
    const QByteArray codeset = terminalCodeset();
    for (const PasswordArgument& password : passwords) {
        const auto text = decodeTerminalText(password.bytes.toStdString(), codeset);
        if (!text) {
            err << velx::uiText(language, kPasswordNotInTerminalEncodingRow)
                       .arg(QString::fromLatin1(password.option), QString::fromLatin1(codeset))
                << Qt::endl;
            return ExitUsage;
        }
        // args: the command word first
        args[password.index + 1] =
            password.joined ? QString::fromLatin1(password.option) + QLatin1Char('=') + *text : *text;
        passwordIndexes << commandStart + 1 + int(password.index);
    }
    // A name is taken byte for byte or not at all: bytes the system's encoding cannot carry
    // would otherwise become another name (and replace another file).
    for (int i = 1; i < argc; ++i) {
        if (!passwordIndexes.contains(i) && !velx::takenExactly(QByteArray(argv[i]))) {
            err << velx::uiText(language, 914) << ' ' << velx::escapedBytes(QByteArray(argv[i])) << Qt::endl;
            return ExitUsage;
        }
    }
    if (args.isEmpty()) {
        printUsage(err, line, language);
        return ExitUsage;
    }

    const QString name = args.takeFirst();
    for (const auto& command : kCommands) {
        if (name == QLatin1String(command.name)) {
            CliContext context{args, language, driverChoice, out, err, {}, velx::defaultCodeSourceTable()};
            loadProgramSettings(context);
            context.errorTold = false; // what velx.ini's lines said is not the command's
            const QString iniPath = line.iniPath();
            const int status = pages ? pages->runCommand(command.name, &context, &iniPath) : command.run(context);
            return checkedStandardOutput(out, err, status, language);
        }
    }
    err << velx::uiText(language, 1445).arg(velx::escapedForDisplay(name)) << Qt::endl;
    printUsage(err, line, language);
    return ExitUsage;
}
