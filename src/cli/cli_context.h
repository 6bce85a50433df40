#pragma once
// What every velx-cli command gets: its arguments, the interface language for messages,
// the chosen cable driver, and the output streams (results on stdout, errors on stderr).

#include "cli/exit_codes.h"
#include "common/number_range.h"
#include "common/program_settings.h"
#include "codes/code_table.h"
#include "link/driver.h"
#include "link/driver_selection.h"
#include "session/admin_login.h"
#include "session/app_state.h"
#include "editor/settings_model.h"
#include "session/settings_session.h"

#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

namespace velx::cli {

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
    // Prints a failure in the chosen language on stderr.
    void error(const Failure& failure) const;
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

int runReadTexts(CliContext& context);
int runWriteTexts(CliContext& context);
int runRestoreTexts(CliContext& context);
int runExportTexts(CliContext& context);
int runTextsJson(CliContext& context);
int runImportTextsJson(CliContext& context);

// ---- Helpers the command files share (cli_context.cpp) ------------------------------------

// Arguments.
// Takes "--name VALUE" / "--name=VALUE" out of the arguments; `missingValue` is set when the
// option ends the line without its value.
std::optional<QString> takeOption(QStringList& args, const QString& name, bool* missingValue);
// Takes every "--name" out of the arguments; true when there was one.
bool takeFlag(QStringList& args, const QString& name);
// Takes "--language N" (a language of the interface) out of the command's arguments: nothing
// when it is not there or (`refused` set, the reason told) when N is not a language.
std::optional<int> takeLanguageOption(CliContext& context, bool* missingValue, bool* refused);
// The value of a --range option, "FIRST-LAST" with lowest <= FIRST <= LAST <= highest;
// nothing (the reason told) when it is not one.
std::optional<NumberRange> parseRangeOption(CliContext& context, const QString& text, int lowest, int highest);
// True (after saying why) when an argument is an unknown option; a --help among them is left
// to showUsage.
bool refuseUnknownOptions(CliContext& context, const QStringList& args);
// True (after saying why) when one of the names is empty.
bool refuseEmptyFileNames(CliContext& context, const QStringList& names);
// True when the arguments left over are not `minimum`..`maximum` file names: an unknown
// option or an empty name is told, a wrong count is left to the usage.
bool refuseArguments(CliContext& context, int minimum, int maximum);
// Prints "Usage: velx-cli SYNOPSIS" and what the command does (command_usage.h), in the
// interface language, on stderr and gives ExitUsage; when the arguments left over ask for
// help, prints it on stdout and gives ExitOk.
int showUsage(CliContext& context, const char* command);

// Files.
// True (after saying why) when the output names one of the inputs; the simulated unit's
// files count as inputs in every case.
bool refuseOutputThatIsInput(CliContext& context, const QStringList& inputs, const QString& output);
// Writes a command's output file whole or not at all (a refused or failed file is told).
bool writeOutputFile(CliContext& context, const QString& path, const QByteArray& data);
// Opens a settings file for the file's own generation; prints what went wrong.
int openSettingsFile(CliContext& context, const QString& path, SettingsSession& session);
// Saves the settings into `path`; prints what went wrong.
int saveSettingsFile(CliContext& context, const QString& path, SettingsSession& session);
// The backups of a restore command, one a line on stdout; none: `noneRow` and the folder on stderr.
int printBackups(CliContext& context, const QStringList& backups, const QString& folder, int noneRow);
// A backup given as a path, or by its name in the backup folder.
QString backupNamed(const QString& given, const QString& folder);

// Outputs.
// Asks `question` on stderr and reads the answer from stdin: true for yes (in English,
// Polish or German).
bool askYesNo(CliContext& context, const QString& question);
// Whether a write into the unit may go on: with --yes (`yes`), or when the user answers yes
// on a terminal. Without a terminal `refusal` is told and `status` becomes ExitUsage; a no
// gives ExitOk.
bool confirmedWrite(CliContext& context, bool yes, const QString& refusal, const QString& question, int* status);

// The progress of a transfer as one line on stderr that is drawn over ("VERB 12/130"),
// only when stderr is a terminal.
class ProgressLine {
public:
    ProgressLine(CliContext& context, const QString& verb, int total);
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    void show(int position);
    // Ends the line drawn so far, so that a message starts on a line of its own.
    void end();

private:
    CliContext& context_;
    QString verb_;
    int total_;
    bool shown_;
    bool drawn_ = false;
};

} // namespace velx::cli
