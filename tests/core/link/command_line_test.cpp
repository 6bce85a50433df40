/*
 * Tests ProgramCommandLine in its three positional modes: Command, None and OneFile, the spellings
 * of the two programs. summary parses an argument list and flattens what it found into one line. A
 * single table of argument lists and expected lines then covers option spellings, help, usage
 * errors and positionals. A second test checks the synopsis and help text built from the
 * registered options.
 */
#include "link/command_line.h"
#include "sim/simulator_options.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

using velx::ProgramCommandLine;
using velx::device::DriverChoice;

namespace {

// What a parse found, in one line: the driver, language, INI file, screenshot and the command
// with its arguments, or the usage error.
std::string summary(ProgramCommandLine::Positionals mode, const QStringList& arguments)
{
    ProgramCommandLine line(mode);
    // Only the two modes other than Command register the screenshot option, and only their
    // summaries show its value.
    if (mode != ProgramCommandLine::Positionals::Command)
        line.addValueOption("screenshot", "FILE.png", 1362);
    // Help and usage errors end the summary at once; only Run goes on to print the parsed values.
    switch (line.parse(arguments)) {
    case ProgramCommandLine::Outcome::Help: return "help";
    case ProgramCommandLine::Outcome::UsageError: return "error: " + velx::failureText(velx::kEnglish, line.failure()).toStdString();
    case ProgramCommandLine::Outcome::Run: break;
    }
    QString driver = "-";
    // With no driver choice the summary prints "-", as in the cases with neither --driver nor
    // --simulator.
    if (const auto choice = line.driverChoice()) {
        switch (choice->kind) {
        case DriverChoice::Kind::Auto: driver = "auto"; break;
        case DriverChoice::Kind::D2xx: driver = "d2xx"; break;
        case DriverChoice::Kind::Libftdi: driver = "libftdi"; break;
        case DriverChoice::Kind::Simulator: driver = "sim(" + choice->simulatorOptions + ")"; break;
        }
    }
    // An absent language prints "-", while an absent INI path leaves nothing after "ini=".
    QString text = QStringLiteral("driver=%1 lang=%2 ini=%3")
                       .arg(driver, line.language() ? QString::number(*line.language()) : "-", line.iniPath());
    if (mode != ProgramCommandLine::Positionals::Command)
        text += " shot=" + line.value("screenshot");
    if (mode == ProgramCommandLine::Positionals::OneFile)
        text += " file=" + line.fileArgument();
    else if (mode == ProgramCommandLine::Positionals::Command)
        text += " args=" + line.positionalArguments().join('|');
    return text.toStdString();
}

} // namespace

TEST(CommandLine, BothProgramsSpellings)
{
    constexpr auto cli = ProgramCommandLine::Positionals::Command;
    constexpr auto velx = ProgramCommandLine::Positionals::None;
    constexpr auto file = ProgramCommandLine::Positionals::OneFile;
    struct Case {
        ProgramCommandLine::Positionals mode;
        QStringList arguments;
        const char* expected;
    };
    // In the Command rows the first plain word ends the program's options, which is why "--help"
    // or "--language" after it reaches args untouched.
    const Case cases[] = {
        // --simulator with and without its options; a bare one never takes the next word.
        {cli, {"--simulator", "info", "--json"}, "driver=sim() lang=- ini= args=info|--json"},
        {cli, {"--simulator=version=157,build=101", "info"}, "driver=sim(version=157,build=101) lang=- ini= args=info"},
        {cli, {"--simulator", "--language", "2", "info"}, "driver=sim() lang=2 ini= args=info"},
        {velx, {"--simulator", "--screenshot", "a.png"}, "driver=sim() lang=- ini= shot=a.png"},
        {velx, {"--simulator=rts=low", "--language=0", "--ini=/a/velx.ini"}, "driver=sim(rts=low) lang=0 ini=/a/velx.ini shot="},
        // Values after a space or an equals sign; a simulator wins over a driver name.
        {cli, {"--language=5", "--ini", "/b/velx.ini", "--driver=libftdi", "new", "a.vel"},
         "driver=libftdi lang=5 ini=/b/velx.ini args=new|a.vel"},
        {cli, {"--driver=d2xx", "--simulator", "info"}, "driver=sim() lang=- ini= args=info"},
        {velx, {"--screenshot=b.png", "--language", "1"}, "driver=- lang=1 ini= shot=b.png"},
        // Everything after the command word is the command's, its options included.
        {cli, {"write-settings", "in.vel", "--password", "P", "--yes"}, "driver=- lang=- ini= args=write-settings|in.vel|--password|P|--yes"},
        {cli, {"import-codes", "A", "B", "--range", "1-5"}, "driver=- lang=- ini= args=import-codes|A|B|--range|1-5"},
        {cli, {"strings", "--language", "2"}, "driver=- lang=- ini= args=strings|--language|2"},
        {cli, {}, "driver=- lang=- ini= args="},
        // Help among the program's options; after the command word it is the command's to tell.
        {cli, {"--simulator", "--help", "info"}, "help"},
        {cli, {"info", "--help"}, "driver=- lang=- ini= args=info|--help"},
        {velx, {"-h"}, "help"},
        {file, {"a.vel", "--help"}, "help"},
        // An option's value is that value, even when it reads "--help".
        {cli, {"--ini", "--help", "info"}, "driver=- lang=- ini=--help args=info"},
        {velx, {"--screenshot", "--help"}, "driver=- lang=- ini= shot=--help"},
        {file, {"--screenshot", "-h", "a.vel"}, "driver=- lang=- ini= shot=-h file=a.vel"},
        {cli, {"--language", "--help", "info"}, "error: --language needs a number from 0 to 5."},
        // Usage errors in the programs' own words.
        {cli, {"--driver=serial", "info"}, "error: Unknown driver \"serial\" (use auto, d2xx or libftdi)."},
        {velx, {"--driver=simulator"}, "error: Unknown driver \"simulator\" (use auto, d2xx or libftdi)."},
        {cli, {"--language", "9", "info"}, "error: --language needs a number from 0 to 5."},
        {velx, {"--language"}, "error: --language needs a number from 0 to 5."},
        {cli, {"--ini"}, "error: --ini needs a file name."},
        {velx, {"--screenshot"}, "error: --screenshot needs a value."},
        {cli, {"--bogus", "info"}, "error: Unknown argument \"--bogus\"."},
        {velx, {"-x"}, "error: Unknown argument \"-x\"."},
        {velx, {"extra"}, "error: Unknown argument \"extra\"."},
        // velx opens one settings file, before or after its options.
        {file, {"/d/a.vel"}, "driver=- lang=- ini= shot= file=/d/a.vel"},
        {file, {"--simulator", "b.vel", "--screenshot", "c.png"}, "driver=sim() lang=- ini= shot=c.png file=b.vel"},
        {file, {}, "driver=- lang=- ini= shot= file="},
        {file, {"a.vel", "b.vel"}, "error: Unknown argument \"b.vel\"."},
    };
    // Each mismatch is printed with its argument list, so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(summary(c.mode, c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, UsageTextListsEveryOptionAndEverySimulatorOption)
{
    ProgramCommandLine line(ProgramCommandLine::Positionals::None);
    line.addValueOption("screenshot", "FILE.png", 1362);
    // The built-in options come first and the added screenshot option last, with its placeholder.
    EXPECT_EQ(line.synopsis(),
              "[--simulator[=OPTIONS]] [--driver=NAME] [--language N] [--ini PATH] [--screenshot FILE.png]");
    const QString help = line.optionsHelp(velx::kEnglish);
    for (const char* option : {"--simulator[=OPTIONS]", "--driver=NAME", "--language N", "--ini PATH",
                               "--screenshot FILE.png", "-h, --help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // The help includes the simulator options' own help text whole.
    EXPECT_TRUE(help.contains(velx::device::simulatorOptionsHelp(velx::kEnglish)));

    ProgramCommandLine withFile(ProgramCommandLine::Positionals::OneFile);
    // OneFile mode ends the synopsis with the optional settings file argument.
    EXPECT_TRUE(withFile.synopsis().endsWith(" [FILE.vel]"));
}
