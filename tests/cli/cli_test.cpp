/*
 * Runs velx-cli as a separate process through runCli and checks what it reports. The tests cover
 * the info command against the built-in simulated unit and the vendor-library driver, exit codes
 * and failure texts, and usage texts built from the simulator option table and the command usage
 * table. Each test parses the JSON or text the program printed. runCli gives every run its own
 * velx.ini, so no run's settings reach another.
 */
#include "cli/cli_support.h"
#include "cli/command_usage.h"
#include "sim/simulator_options.h"
#include "ui_language/interface_strings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using velx::testing::runCli;

TEST(CliInfo, ReportsTheSimulatedUnit)
{
    // The simulator is told which version and build replies to give. The version reply is expected
    // back unchanged, alongside the code, text, role and serial the program derives from it.
    const auto run = runCli({"--simulator=version=157,build=101", "info", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(info["version_reply"].toInt(), 157);
    EXPECT_EQ(info["version_code"].toInt(), 155);
    EXPECT_EQ(info["version_text"].toString(), " 557, ");
    EXPECT_EQ(info["build"].toInt(), 101);
    EXPECT_EQ(info["role"].toString(), "Slave, ");
    EXPECT_EQ(info["k"].toString(), "K-01");
    EXPECT_EQ(info["serial"].toString(), "Sn:");
}

TEST(CliInfo, SerialNumberOfA161UnitAndRtsLowUnits)
{
    QTemporaryFile state;
    ASSERT_TRUE(state.open());
    // 2560 zero bytes form the unit's memory; only the five serial bytes at offset 984 (8 * 123)
    // are set.
    QByteArray memory(2560, '\0');
    const char serial[] = {0, 12, 3, 45, 7};
    memory.replace(8 * 123, 5, serial, 5);
    state.write(memory);
    state.flush();

    const auto run = runCli({"--simulator=rts=low,state=" + state.fileName(), "info", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(info["version_code"].toInt(), 161);
    EXPECT_EQ(info["version_text"].toString(), " 610, ");
    // The expected serial shows the four bytes after the leading zero as the zero-padded pairs 12,
    // 03, 45 and 07.
    EXPECT_EQ(info["serial"].toString(), "Sn:12034507");
}

TEST(CliInfo, FailuresAndExitCodes)
{
    struct Case { QStringList args; int exitCode; const char* message; };
    // Exit code 1 is expected where the unit or cable fails, and 2 where the command line is
    // wrong. The message need only appear somewhere in stderr. With no arguments, the program
    // still receives the --ini option runCli adds, and answers with its usage.
    const Case cases[] = {
        {{"--simulator=absent", "info"}, 1, "No cable from VEL is plugged into the USB port."},
        {{"--simulator=silent-after=0", "info"}, 1, "Connected device is not VELX intercom or is not responding!"},
        {{"--simulator=version=99", "info"}, 1, "Connected device is not VELX intercom or is not responding!"},
        {{"--simulator=rts=up", "info"}, 2, "rts"},
        {{"--simulator", "info", "--bogus"}, 2, "--bogus"},
        {{"--simulator", "frobnicate"}, 2, "frobnicate"},
        {{"--language", "9", "info"}, 2, "--language"},
        {{}, 2, "Usage"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << run.err.toStdString();
    }
}

TEST(CliInfo, VendorLibraryBackend)
{
    // A library under the vendor's name without its entry points comes first on the search
    // path, so a vendor library installed on this machine cannot be picked up instead.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", VELX_INCOMPLETE_VENDOR_DIR);
    // Exit code 1 is expected, with both texts on stderr: the general install hint and the reason
    // the library was rejected.
    const auto unusable = runCli({"--driver=d2xx", "info"}, env);
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_TRUE(unusable.err.contains("Install the USB driver!")) << unusable.err.toStdString();
    EXPECT_TRUE(unusable.err.contains("lacks a required entry point")) << unusable.err.toStdString();

    // The stand-in library has the simulated unit behind the vendor's entry points.
    env.insert("LD_LIBRARY_PATH", VELX_FAKE_VENDOR_DIR);
    env.insert("VELX_FAKE_VENDOR_OPTIONS", "version=60,rts=low");
    const auto loaded = runCli({"--driver=d2xx", "info", "--json"}, env);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(loaded.out.toUtf8()).object();
    EXPECT_EQ(info["version_code"].toInt(), 60);
    EXPECT_EQ(info["version_text"].toString(), " 60, ");
}

TEST(CliUsage, HelpListsEverySimulatorOptionFromItsTable)
{
    const auto run = runCli({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    // The whole option help block must appear verbatim, and then each key of the table indented by
    // two spaces, so the printed help cannot drift from the table.
    EXPECT_TRUE(run.out.contains(velx::device::simulatorOptionsHelp(velx::kEnglish))) << run.out.toStdString();
    for (const auto& option : velx::device::simulatorOptionTable())
        EXPECT_TRUE(run.out.contains(QStringLiteral("  ") + QLatin1String(option.key))) << option.key;
}

// One table gives the list of commands in the program's usage and each command's own usage,
// and every command in it is one the program runs.
TEST(CliUsage, EveryCommandOfTheListGivesItsOwnUsage)
{
    const auto help = runCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // For each table row, the synopsis must start an indented line of the program's usage. The
    // command's own --help must print exactly its synopsis and description. A description still
    // holding %1 would have an unfilled placeholder.
    for (const velx::cli::CommandUsage& usage : velx::cli::commandUsages()) {
        SCOPED_TRACE(usage.name);
        const QString synopsis = QString::fromLatin1(usage.synopsis);
        const QString description = velx::cli::commandDescription(usage.name, velx::kEnglish);
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(description.contains(QStringLiteral("%1")));
        EXPECT_TRUE(help.out.contains("\n  " + synopsis)) << help.out.toStdString();
        const auto own = runCli({QString::fromLatin1(usage.name), "--help"});
        EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
        // The command's own usage is compared whole, final line break included, so any extra
        // output fails.
        EXPECT_EQ(own.out, "Usage: velx-cli " + synopsis + "\n  " + description + "\n");
    }
}
