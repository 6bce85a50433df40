#pragma once
// What every velx-cli command gets: its arguments, the interface language for messages,
// the chosen cable driver, and the output streams (results on stdout, errors on stderr).

#include "common/number_range.h"
#include "common/program_settings.h"
#include "codes/code_table.h"
#include "link/driver.h"
#include "link/driver_selection.h"
#include "session/admin_login.h"
#include "session/app_state.h"
#include "editor/settings_model.h"

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

namespace velx::cli {

enum ExitCode { ExitOk = 0, ExitDevice = 1, ExitUsage = 2, ExitFile = 3 };

struct CliContext {
    QStringList args; // the command's own arguments, without the global options
    int language = 1;
    std::optional<device::DriverChoice> driverChoice;
    QTextStream& out;
    QTextStream& err;
    ProgramSettings settings;                // from velx.ini
    CodeSourceTable codeSource = defaultCodeSourceTable();
    AdminPasswordHashes adminHashes = shippedAdminPasswordHashes(); // velx.ini [Admin] over the shipped ones
    // Whether the command has told an error: a usage shown after one is no help.
    mutable bool errorTold = false;

    // The interface string `row` in the chosen language.
    QString text(int row) const;
    // Prints a message line on stderr.
    void error(const QString& message) const;
    // Loads the cable driver; prints why and gives nothing when there is none.
    std::unique_ptr<device::Driver> loadDriver() const;
};

using CommandFunction = int (*)(CliContext&);

int runInfo(CliContext& context);
int runNew(CliContext& context);
int runReadSettings(CliContext& context);
int runWriteSettings(CliContext& context);
int runRestoreBackup(CliContext& context);
int runExportJson(CliContext& context);
int runImportJson(CliContext& context);
int runDiff(CliContext& context);
int runImportCodes(CliContext& context);
int runHashPassword(CliContext& context);
int runCards(CliContext& context);
int runCodeSheet(CliContext& context);
int runReport(CliContext& context);
int runExportCodes(CliContext& context);
int runImportCodesCsv(CliContext& context);

// Helpers the command files share (cmd_settings.cpp).
// Takes "--name VALUE" / "--name=VALUE" out of the arguments.
std::optional<QString> takeCommandOption(QStringList& args, const QString& name, bool* missingValue);
// The value of a --range option, "FIRST-LAST" with lowest <= FIRST <= LAST <= highest;
// nothing (the reason told) when it is not one.
std::optional<NumberRange> commandRange(CliContext& context, const QString& text, int lowest, int highest);
// Prints "Usage: velx-cli TEXT" on stderr and gives ExitUsage; when the arguments left over
// ask for help, prints it on stdout and gives ExitOk.
int commandUsage(CliContext& context, const QString& text);
// True (after saying why) when an argument is an unknown option or an empty file name.
bool refuseUnknownOptions(CliContext& context, const QStringList& args);
// Writes a command's output file whole or not at all (a refused or failed file is told).
bool writeCommandOutput(CliContext& context, const QString& path, const QByteArray& data);
// True (after saying why) when the output names the input file.
bool refuseOutputThatIsInput(CliContext& context, const QString& input, const QString& output);
// The same for several inputs; the simulated unit's files count as inputs in every case.
bool refuseOutputThatIsInput(CliContext& context, const QStringList& inputs, const QString& output);
// The backups of a restore command, one a line on stdout; none: `noneRow` and the folder on stderr.
int printBackups(CliContext& context, const QStringList& backups, const QString& folder, int noneRow);
// A backup given as a path, or by its name in the backup folder.
QString backupNamed(const QString& given, const QString& folder);
// Opens a settings file as the Open command does; prints what went wrong.
int openSettingsForCommand(CliContext& context, const QString& path, AppState& state, SettingsModel& model);
int runReadTexts(CliContext& context);
int runWriteTexts(CliContext& context);
int runRestoreTexts(CliContext& context);
int runExportTexts(CliContext& context);
int runTextsJson(CliContext& context);
int runImportTextsJson(CliContext& context);

} // namespace velx::cli
