#include "link/command_line.h"

#include "sim/simulator_options.h"
#include "ui_language/interface_strings.h"

#include <algorithm>

namespace velx {

namespace {

const QString kSimulator = QStringLiteral("simulator");
const QString kDriver = QStringLiteral("driver");
const QString kLanguage = QStringLiteral("language");
const QString kIni = QStringLiteral("ini");
const QString kHelp = QStringLiteral("help");

constexpr int kOptionsHeadingRow = 1356; // "Options:"
constexpr int kHelpOptionRow = 1357;     // "this text"

Failure missingValue(const QString& name)
{
    if (name == kLanguage)
        return failureOf(FailureKind::LanguageNeedsNumber, QString());
    if (name == kIni)
        return failureOf(FailureKind::IniNeedsName, QString());
    Failure failure = failureOf(FailureKind::OptionNeedsValue, QString());
    failure.field = name;
    return failure;
}

Failure naming(FailureKind kind, const QString& field)
{
    Failure failure = failureOf(kind, QString());
    failure.field = field;
    return failure;
}

// The language a line asks for, looked for before the line is parsed, so that a usage error
// found first is told in it.
std::optional<int> languageAskedFor(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == QLatin1String("--language") && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--language=")))
            value = arguments[i].mid(11);
        else
            continue;
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok && number >= 0 && number <= 5)
            return number;
    }
    return std::nullopt;
}

} // namespace

ProgramCommandLine::ProgramCommandLine(Positionals positionals) : positionals_(positionals)
{
    // After the command word everything is the command's, options included.
    parser_.setOptionsAfterPositionalArgumentsMode(positionals == Positionals::Command
                                                       ? QCommandLineParser::ParseAsPositionalArguments
                                                       : QCommandLineParser::ParseAsOptions);
    add({kSimulator, QStringLiteral("OPTIONS"), true, true, 1358});
    add({kDriver, QStringLiteral("NAME"), false, true, 1359});
    add({kLanguage, QStringLiteral("N"), false, false, 1360});
    add({kIni, QStringLiteral("PATH"), false, false, 1361});
    parser_.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}));
}

void ProgramCommandLine::add(const Spelling& spelling)
{
    spellings_ << spelling;
    if (spelling.valueName.isEmpty())
        parser_.addOption(QCommandLineOption(spelling.name));
    else
        parser_.addOption(QCommandLineOption(spelling.name, QString(), spelling.valueName));
}

void ProgramCommandLine::addValueOption(const QString& name, const QString& valueName, int helpRow)
{
    add({name, valueName, false, false, helpRow});
}

// QCommandLineParser knows no option whose value may be left out: a bare --simulator is
// given an empty value, so that it does not take the next argument as its options. A value
// option at the very end lacks its value, which is told in the program's own words.
QStringList ProgramCommandLine::prepared(const QStringList& arguments)
{
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")
            || (!argument.startsWith(QLatin1Char('-')) && positionals_ == Positionals::Command)) {
            result << arguments.mid(i); // the command's own arguments, untouched
            break;
        }
        // Help is asked for by an option of its own, never by the value of another one.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            helpAsked_ = true;
        const auto spelling = std::find_if(spellings_.begin(), spellings_.end(), [&](const Spelling& s) {
            return !s.valueName.isEmpty() && argument == QLatin1String("--") + s.name;
        });
        if (spelling == spellings_.end()) {
            result << argument;
        } else if (spelling->optionalValue) {
            result << argument + QLatin1Char('=');
        } else if (i + 1 < arguments.size()) {
            // Joined, so that a value that looks like an option ("--pdf --help") stays a value.
            result << argument + QLatin1Char('=') + arguments[++i];
        } else {
            failure_ = missingValue(spelling->name);
            break;
        }
    }
    return result;
}

ProgramCommandLine::Outcome ProgramCommandLine::parse(const QStringList& arguments)
{
    failure_ = {};
    helpAsked_ = false;
    language_ = languageAskedFor(arguments);
    const QStringList prepared = this->prepared(arguments);
    if (helpAsked_)
        return Outcome::Help;
    if (failure_)
        return Outcome::UsageError;
    // QCommandLineParser wants the program's name first.
    if (!parser_.parse(QStringList{QStringLiteral("program")} + prepared)) {
        const QStringList unknown = parser_.unknownOptionNames();
        failure_ = unknown.isEmpty()
            ? failureOf(FailureKind::CommandLineRefused, QString(), parser_.errorText())
            : naming(FailureKind::UnknownArgument, (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                                                       + unknown.first());
        return Outcome::UsageError;
    }
    const qsizetype allowedFiles = positionals_ == Positionals::OneFile ? 1 : 0;
    if (positionals_ != Positionals::Command && parser_.positionalArguments().size() > allowedFiles) {
        failure_ = naming(FailureKind::UnknownArgument, parser_.positionalArguments().at(allowedFiles));
        return Outcome::UsageError;
    }

    driver_.reset();
    if (parser_.isSet(kDriver)) {
        const QString name = parser_.value(kDriver);
        const auto choice = device::DriverChoice::fromSetting(name);
        if (!choice || choice->kind == device::DriverChoice::Kind::Simulator) {
            failure_ = naming(FailureKind::UnknownDriver, name);
            return Outcome::UsageError;
        }
        driver_ = choice;
    }
    // The language comes before the simulator's options, whose refusal is told in it.
    language_.reset();
    if (parser_.isSet(kLanguage)) {
        bool ok = false;
        const int number = parser_.value(kLanguage).toInt(&ok);
        if (!ok || number < 0 || number > 5) {
            failure_ = missingValue(kLanguage);
            return Outcome::UsageError;
        }
        language_ = number;
    }
    // A simulator chosen on the same line wins over a driver name.
    if (parser_.isSet(kSimulator)) {
        // A refused option is a mistake on the command line, found before anything runs.
        if (!device::SimulatorOptions::parse(parser_.value(kSimulator), failure_))
            return Outcome::UsageError;
        driver_ = device::DriverChoice{device::DriverChoice::Kind::Simulator, parser_.value(kSimulator)};
    }
    if (parser_.isSet(kIni) && parser_.value(kIni).isEmpty()) {
        failure_ = missingValue(kIni);
        return Outcome::UsageError;
    }
    return Outcome::Run;
}

QString ProgramCommandLine::fileArgument() const
{
    return positionals_ == Positionals::OneFile ? parser_.positionalArguments().value(0) : QString();
}

QString ProgramCommandLine::synopsis() const
{
    QStringList parts;
    for (const Spelling& s : spellings_) {
        if (s.optionalValue)
            parts << QStringLiteral("[--%1[=%2]]").arg(s.name, s.valueName);
        else
            parts << QStringLiteral("[--%1%2%3]").arg(s.name, s.attached ? "=" : " ", s.valueName);
    }
    if (positionals_ == Positionals::OneFile)
        parts << QStringLiteral("[FILE.vel]");
    return parts.join(QLatin1Char(' '));
}

QString ProgramCommandLine::optionsHelp(int language) const
{
    const auto spelled = [](const Spelling& s) {
        if (s.optionalValue)
            return QStringLiteral("--%1[=%2]").arg(s.name, s.valueName);
        return QStringLiteral("--%1%2%3").arg(s.name, s.attached ? "=" : " ", s.valueName);
    };
    int width = QStringLiteral("-h, --help").size();
    for (const Spelling& s : spellings_)
        width = std::max(width, static_cast<int>(spelled(s).size()));
    QString help = uiText(language, kOptionsHeadingRow) + QLatin1Char('\n');
    for (const Spelling& s : spellings_)
        help += QStringLiteral("  %1  %2\n").arg(spelled(s), -width).arg(uiText(language, s.helpRow));
    help += QStringLiteral("  %1  %2\n").arg(QStringLiteral("-h, --help"), -width).arg(uiText(language, kHelpOptionRow));
    return help + device::simulatorOptionsHelp(language);
}

} // namespace velx
