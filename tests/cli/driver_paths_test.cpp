// One table of protocol cases run by velx-cli over both ways of reaching a real cable: the
// vendor's library (its stand-in, fake_vendor_library.cpp, with --driver=d2xx) and libftdi1
// over libusb (the libusb stand-in with the cable's chip, core/link/fake_usb_library.cpp,
// with --driver=libftdi). Both have the simulated unit behind the cable and read the same
// options (core/link/cable_faults.h), so every case must end the same way on both paths.

#include "cli/cli_support.h"

#include <QDir>
#include <QRegularExpression>

#include <cctype>
#include <functional>
#include <iostream>
#include <sstream>

using velx::testing::readAll;
using velx::testing::runCli;
using velx::testing::writeAll;

namespace {

struct DriverPath {
    const char* name;
    const char* libraryFolder;
    const char* optionsVariable;
    const char* logVariable;
};

const DriverPath kPaths[] = {
    {"d2xx", VELX_FAKE_VENDOR_DIR, "VELX_FAKE_VENDOR_OPTIONS", "VELX_FAKE_VENDOR_LOG"},
    {"libftdi", VELX_FAKE_USB_DIR, "VELX_USB_STANDIN", "VELX_USB_STANDIN_LOG"},
};

enum class Command { Info, Read, Write, ReadWrongPassword, ReadTexts };

struct PathRun {
    velx::testing::CliRun cli;
    QByteArray unitAfter;  // the unit's memory file afterwards
    QByteArray output;     // the read's settings file, if one was written
    QStringList cableLog;  // the stand-in's record of opens and chip settings
};

// What the built-in simulated unit makes of the same work: the outcome both paths must reach.
struct Expected {
    QByteArray referenceRead; // a read's settings file
    QByteArray newBlocks;     // the unit's blocks after writing new.vel
};

struct Case {
    const char* name;
    const char* options; // the cable's and the unit's
    Command command;
    int exitCode;
    const char* message; // a text stderr must hold ("" for none)
    std::function<void(const PathRun&, const Expected&)> check = {};
};

QByteArray unitMemory()
{
    QByteArray state(2560, ' ');
    for (int i = 0; i < 1024; ++i)
        state[i] = static_cast<char>(i * 7 + 3);
    state[1000] = 73; // installer password 7310
    state[1001] = 10;
    return state;
}

class DriverPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What the built-in simulated unit makes of the same work: the outcome both paths
        // must reach.
        ASSERT_EQ(runCli({"new", w.path("new.vel")}).exitCode, 0);
        writeAll(w.path("unit.bin"), unitMemory());
        ASSERT_EQ(runCli({w.sim(), "read-settings", w.path("reference.vel")}).exitCode, 0);
        expected.referenceRead = readAll(w.path("reference.vel"));
        expected.newBlocks = readAll(w.path("new.vel")).mid(63, 1024);
        ASSERT_EQ(expected.newBlocks.size(), 1024);
        ASSERT_NE(expected.newBlocks, unitMemory().left(1024));
    }

    PathRun run(const DriverPath& path, const Case& c)
    {
        writeAll(w.path("unit.bin"), unitMemory());
        QFile::remove(w.path("out.vel"));
        QFile::remove(w.path("cable.log"));
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_LIBRARY_PATH", QString::fromLatin1(path.libraryFolder));
        QString options = QStringLiteral("state=") + w.path("unit.bin");
        if (*c.options)
            options += QLatin1Char(',') + QLatin1String(c.options);
        env.insert(path.optionsVariable, options);
        env.insert(path.logVariable, w.path("cable.log"));
        QStringList args{QStringLiteral("--driver=") + path.name};
        switch (c.command) {
        case Command::Info: args << "info"; break;
        case Command::Read: args << "read-settings" << w.path("out.vel"); break;
        case Command::ReadWrongPassword: args << "read-settings" << w.path("out.vel") << "--password" << "94630000"; break;
        case Command::Write: args << "write-settings" << w.path("new.vel") << "--yes"; break;
        case Command::ReadTexts: args << "read-texts" << w.path("out.vej") << "--service-password" << "t842"; break;
        }
        PathRun result;
        result.cli = runCli(args, env);
        result.unitAfter = readAll(w.path("unit.bin"));
        result.output = readAll(w.path("out.vel"));
        result.cableLog = QString::fromLatin1(readAll(w.path("cable.log"))).split('\n', Qt::SkipEmptyParts);
        return result;
    }

    velx::testing::CliWorkspace w;
    Expected expected;
};

const char kCannotOpen[] = "The VEL-USB cable is plugged in, but it cannot be opened.";

void readAsTheSimulatorDoes(const PathRun& run, const Expected& expected)
{
    EXPECT_EQ(run.output, expected.referenceRead);
    EXPECT_EQ(run.unitAfter, unitMemory());
}

// The late byte was sent (the stand-in logs it), so the case tried what it says.
void strayByteSent(const PathRun& run)
{
    EXPECT_TRUE(run.cableLog.contains("stray 5a")) << run.cableLog.join('|').toStdString();
}

const Case kCases[] = {
    {"info", "", Command::Info, 0, "",
     [](const PathRun& r, const Expected&) { EXPECT_TRUE(r.cli.out.contains("version_code: 161")) << r.cli.out.toStdString(); }},
    {"full read", "", Command::Read, 0, "", [](const PathRun& r, const Expected& e) { readAsTheSimulatorDoes(r, e); }},
    {"write with backup and check", "", Command::Write, 0,
     "Check after writing: the central unit holds the settings written.",
     [](const PathRun& r, const Expected& e) { EXPECT_EQ(r.unitAfter.left(1024), e.newBlocks); }},
    {"wrong password", "", Command::ReadWrongPassword, 1, "Installer password is incorrect!",
     [](const PathRun& r, const Expected&) { EXPECT_TRUE(r.output.isEmpty()); }},
    // Version, build, password, blocks 0..39: the unit falls silent at block 40.
    {"silent at block 40", "silent-after=43", Command::Read, 1, "Data were not readed from VELX.",
     [](const PathRun& r, const Expected&) {
         EXPECT_TRUE(r.cli.err.contains(QRegularExpression("VELX central reading error!\\s*40")))
             << r.cli.err.toStdString();
         EXPECT_TRUE(r.output.isEmpty());
     }},
    {"info, unit listens at RTS high", "rts=high", Command::Info, 0, ""},
    {"info, unit listens at RTS low, chip left high", "rts=low,chip-rts=high", Command::Info, 0, ""},
    {"read, unit listens at RTS high", "rts=high", Command::Read, 0, "",
     [](const PathRun& r, const Expected& e) { readAsTheSimulatorDoes(r, e); }},
    {"read, unit listens at RTS low, chip left high", "rts=low,chip-rts=high", Command::Read, 0, "",
     [](const PathRun& r, const Expected& e) { readAsTheSimulatorDoes(r, e); }},
    {"read texts, unit listens at RTS high", "rts=high", Command::ReadTexts, 0, ""},
    {"read texts, unit listens at RTS low, chip left high", "rts=low,chip-rts=high", Command::ReadTexts, 0, ""},
    // The unit sends one byte more after its reply to the version query: the byte must not
    // pass for the reply to the build query that follows.
    {"stray late byte after the version reply, info", "late-byte=3", Command::Info, 0, "",
     [](const PathRun& r, const Expected&) {
         strayByteSent(r);
         EXPECT_TRUE(r.cli.out.contains("version_code: 161\n")) << r.cli.out.toStdString();
         EXPECT_TRUE(r.cli.out.contains("build: 1\n")) << r.cli.out.toStdString();
     }},
    // ... after its reply to block 10 (version, build, password block, blocks 0..10 asked).
    {"stray late byte after a block's reply, read", "late-byte=42", Command::Read, 0, "",
     [](const PathRun& r, const Expected& e) {
         strayByteSent(r);
         readAsTheSimulatorDoes(r, e);
     }},
    // ... and after its acknowledge of the first block write's frame, before the block's data
    // goes out: 259 frames of opening and backup, then that frame.
    {"stray late byte between a block's frame and its data, write", "late-byte=780", Command::Write, 0,
     "Check after writing: the central unit holds the settings written.",
     [](const PathRun& r, const Expected& e) {
         strayByteSent(r);
         EXPECT_EQ(r.unitAfter.left(1024), e.newBlocks);
     }},
    {"no cable", "absent", Command::Info, 1, "No cable from VEL is plugged into the USB port."},
    {"no cable, read", "absent", Command::Read, 1, "Can not open the transmission!"},
    {"no permission", "access=denied", Command::Info, 1, kCannotOpen},
    {"no permission, read", "access=denied", Command::Read, 1, kCannotOpen},
    {"busy", "busy", Command::Info, 1, kCannotOpen},
    {"busy, read", "busy", Command::Read, 1, kCannotOpen},
    // 3 frames of opening, then 50 block frames: pulled out in the middle of the read.
    {"unplugged mid-read", "unplug-after=159", Command::Read, 1, "Data were not readed from VELX.",
     [](const PathRun& r, const Expected&) { EXPECT_TRUE(r.output.isEmpty()); }},
    {"garbage replies", "garbage=100", Command::Read, 1, "Connected device is not VELX intercom or is not responding!"},
    {"truncated replies", "truncate=1", Command::Read, 1,
     "Connected device is not VELX intercom or is not responding!"},
    {"chip left at 7E1", "format=7E1", Command::Info, 0, "",
     [](const PathRun& r, const Expected&) { EXPECT_TRUE(r.cableLog.contains("control format 8N1")) << r.cableLog.join('|').toStdString(); }},
    {"latency 2 ms during a transfer, restored after", "", Command::Read, 0, "",
     [](const PathRun& r, const Expected&) {
         const QStringList latency = r.cableLog.filter(QRegularExpression("^control latency "));
         ASSERT_GE(latency.size(), 2) << r.cableLog.join('|').toStdString();
         EXPECT_TRUE(latency.contains("control latency 2"));
         EXPECT_EQ(latency.last(), "control latency 16");
     }},
};

// A test name from a case's name: letters and digits, the rest as underscores.
std::string caseTestName(const ::testing::TestParamInfo<int>& info)
{
    std::string name;
    for (const char* c = kCases[info.param].name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace

// Each case is a test of its own (so that they run side by side), over both paths in turn.
class DriverPathCase : public DriverPaths, public ::testing::WithParamInterface<int> {};

TEST_P(DriverPathCase, EndsTheSameOnBothPaths)
{
    const Case& c = kCases[GetParam()];
    std::ostringstream row;
    row << "| " << c.name;
    for (const DriverPath& path : kPaths) {
        SCOPED_TRACE(std::string(c.name) + " over " + path.name);
        const PathRun r = run(path, c);
        EXPECT_EQ(r.cli.exitCode, c.exitCode) << r.cli.err.toStdString();
        if (*c.message) {
            EXPECT_TRUE(r.cli.err.contains(QString::fromUtf8(c.message))) << r.cli.err.toStdString();
        }
        if (c.check)
            c.check(r, expected);
        row << " | " << path.name << ": exit " << r.cli.exitCode;
    }
    std::cout << row.str() << " |\n";
}

INSTANTIATE_TEST_SUITE_P(Table, DriverPathCase, ::testing::Range(0, static_cast<int>(std::size(kCases))), caseTestName);

TEST_F(DriverPaths, InfoNamesTheDriverInUse)
{
    for (const DriverPath& path : kPaths) {
        const PathRun r = run(path, {"info", "", Command::Info, 0, ""});
        ASSERT_EQ(r.cli.exitCode, 0) << r.cli.err.toStdString();
        EXPECT_TRUE(r.cli.out.contains(QStringLiteral("driver: \"%1\"").arg(path.name))) << r.cli.out.toStdString();
    }
}
