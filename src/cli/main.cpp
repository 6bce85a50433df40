// velx-cli: the configurator's command-line twin, for scripts and batch work.

#include "cli/cli_context.h"
#include "cli/cmd_strings.h"

#include <QCoreApplication>

#include <cstdio>

using namespace velx::cli;

namespace {

struct Command {
    const char* name;
    CommandFunction run;
    const char* usage;
};

const Command kCommands[] = {
    {"info", runInfo, "info [--json]                       which central unit is on the cable"},
    {"new", runNew, "new OUT.vel [--central V]          a new settings file (V: 53, 60, 155, 161)"},
    {"read-settings", runReadSettings, "read-settings OUT.vel [--password P]   read the unit's settings into a file"},
    {"write-settings", runWriteSettings, "write-settings IN.vel [--password P] [--yes]   write a file into the unit"},
    {"export-json", runExportJson, "export-json IN.vel [OUT.json]      settings file as JSON"},
    {"import-json", runImportJson, "import-json IN.json OUT.vel        JSON back into a settings file"},
    {"diff", runDiff, "diff A.vel B.vel                   the settings that differ"},
    {"strings", [](CliContext& c) { return velx::runStringsCommand(c.language, c.args, c.out, c.err); },
     "strings [--language N]             the interface texts of a language, one row per line"},
    {"import-codes", runImportCodes, "import-codes FROM.vel INTO.vel --range FIRST-LAST   take apartment codes over"},
};

void printUsage(QTextStream& stream)
{
    stream << "Usage: velx-cli [--simulator[=OPTIONS]] [--driver=auto|d2xx|libftdi] [--language N] [--ini PATH]\n"
              "                COMMAND ...\n"
              "Commands:\n";
    for (const auto& command : kCommands)
        stream << "  " << command.usage << '\n';
    stream << "Simulator options (comma-separated): state=PATH, version=N, build=N, rts=any|high|low,\n"
              "  timing=instant|wire, drop=N, silent-after=N, absent, log=PATH\n";
    stream.flush();
}

// Takes "--language N" / "--language=N" out of the arguments.
bool takeLanguage(QStringList& args, int* language, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--language")) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("--language needs a number from 0 to 5.");
                return false;
            }
            value = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--language="))) {
            value = args[i].mid(11);
            args.removeAt(i);
        } else {
            continue;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok || number < 0 || number > 5) {
            *error = QStringLiteral("--language needs a number from 0 to 5.");
            return false;
        }
        *language = number;
        --i;
    }
    return true;
}

// velx.ini: the driver choice when the command line has none, the installer-field and
// access-prefix settings, and a replacement code source table.
void loadProgramSettings(CliContext& context)
{
    QString error;
    const velx::IniFile ini = velx::IniFile::load(velx::iniFilePath(), &error);
    if (!error.isEmpty())
        context.error(error);
    context.settings = velx::readProgramSettings(ini);
    if (!context.driverChoice && !context.settings.driver.isEmpty()) {
        context.driverChoice = velx::device::DriverChoice::fromSetting(context.settings.driver);
        if (!context.driverChoice)
            context.error(velx::device::unknownDriverSettingText(ini.path(), context.settings.driver));
    }
    if (!context.settings.codeSourceTablePath.isEmpty()) {
        context.codeSource = velx::loadCodeSourceTable(context.settings.codeSourceTablePath, &error);
        if (!error.isEmpty())
            context.error(error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velx-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printUsage(out);
        return ExitOk;
    }

    QString error;
    int language = 1;
    if (!takeLanguage(args, &language, &error)) {
        err << error << Qt::endl;
        return ExitUsage;
    }
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--ini="))) {
            velx::setIniFilePathOverride(args[i].mid(6));
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--ini")) {
            if (i + 1 >= args.size()) {
                err << "--ini needs a file name." << Qt::endl;
                return ExitUsage;
            }
            velx::setIniFilePathOverride(args[i + 1]);
            args.remove(i--, 2);
        }
    }
    const auto driverChoice = velx::device::takeDriverArguments(args, &error);
    if (!error.isEmpty()) {
        err << error << Qt::endl;
        return ExitUsage;
    }
    if (args.isEmpty()) {
        printUsage(err);
        return ExitUsage;
    }

    const QString name = args.takeFirst();
    for (const auto& command : kCommands) {
        if (name == QLatin1String(command.name)) {
            CliContext context{args, language, driverChoice, out, err, {}, velx::defaultCodeSourceTable()};
            loadProgramSettings(context);
            return command.run(context);
        }
    }
    err << "Unknown command \"" << name << "\"." << Qt::endl;
    printUsage(err);
    return ExitUsage;
}
