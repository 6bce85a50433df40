#pragma once
// The command line both programs share, parsed with QCommandLineParser: the cable driver
// (--simulator[=OPTIONS], --driver=NAME), the interface language (--language N), the INI file
// (--ini PATH) and --help, plus a program's own options. velx may name one settings file to
// open (what a file manager passes). velx-cli's command word and
// everything after it are left to the command, a --help there included (only the command
// knows which of its options take a value). An option's value is always that value, even
// "--help".

#include "link/driver_selection.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace velx {

class ProgramCommandLine {
public:
    enum class Positionals {
        None,    // every argument is an option
        OneFile, // velx: options, and at most one settings file to open
        Command, // velx-cli: the first non-option is the command word, the rest its arguments
    };
    enum class Outcome { Run, Help, UsageError };

    explicit ProgramCommandLine(Positionals positionals);

    // A further option with a value, "--name VALUE" or "--name=VALUE"; `helpRow` is the
    // interface string that says what it does.
    void addValueOption(const QString& name, const QString& valueName, int helpRow);

    // `arguments` without the program's name. A usage error leaves what is wrong in failure(),
    // and language() the language the line asked for when it got that far.
    Outcome parse(const QStringList& arguments);
    const Failure& failure() const { return failure_; }

    std::optional<device::DriverChoice> driverChoice() const { return driver_; }
    std::optional<int> language() const { return language_; }
    QString iniPath() const { return parser_.value(QStringLiteral("ini")); }
    QString value(const QString& name) const { return parser_.value(name); }
    // The file given with OneFile, empty when none was.
    QString fileArgument() const;
    // The command word and its arguments, as given.
    QStringList positionalArguments() const { return parser_.positionalArguments(); }

    // "[--simulator[=OPTIONS]] [--driver=NAME] ..." for the usage line.
    QString synopsis() const;
    // One line per option, then the simulator's options, in interface `language`.
    QString optionsHelp(int language) const;

private:
    struct Spelling {
        QString name;
        QString valueName; // empty for a switch
        bool optionalValue = false;
        bool attached = false; // written --name=VALUE in the help
        int helpRow = 0; // what the option does, as an interface string
    };
    void add(const Spelling& spelling);
    QStringList prepared(const QStringList& arguments);

    Positionals positionals_;
    QCommandLineParser parser_;
    QList<Spelling> spellings_;
    Failure failure_;
    bool helpAsked_ = false;
    std::optional<device::DriverChoice> driver_;
    std::optional<int> language_;
};

} // namespace velx
