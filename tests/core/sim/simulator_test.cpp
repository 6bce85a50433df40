/*
 * Tests the simulated central unit behind the cable. It covers parsing of the option string and
 * the help built from the same option table. It also covers the state file (layout, lock, reload
 * on outside change, write failures), the frame log, and the answers to damaged frames and to
 * being unplugged. Each test drives the unit through a Cable opened with openAndConfigure, mostly
 * via Protocol. Options are comma-separated key=value pairs; on bad input, parse returns an empty
 * result and fills the Failure.
 */
#include "link/cable.h"
#include "ui_language/result_words.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace velx;
using namespace velx::device;

TEST(SimulatorOptions, ParsesEveryKey)
{
    Failure error;
    // Every key at once; each parsed field must match the text.
    auto o = SimulatorOptions::parse("state=/tmp/x.bin,version=157,build=101,rts=low,timing=wire,drop=2,"
                                     "silent-after=40,log=/tmp/f.log", error);
    ASSERT_TRUE(o) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(o->statePath, "/tmp/x.bin");
    EXPECT_EQ(o->version, 157);
    EXPECT_EQ(o->build, 101);
    EXPECT_EQ(o->rts, SimulatorOptions::Rts::Low);
    EXPECT_TRUE(o->wireTiming);
    EXPECT_EQ(o->drop, 2);
    EXPECT_EQ(o->silentAfter, 40);
    EXPECT_EQ(o->logPath, "/tmp/f.log");
    EXPECT_FALSE(o->absent);

    // An empty option string is valid and yields the defaults checked below.
    auto defaults = SimulatorOptions::parse("", error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->version, 161);
    EXPECT_EQ(defaults->build, 1);
    EXPECT_EQ(defaults->rts, SimulatorOptions::Rts::Any);
    EXPECT_FALSE(defaults->wireTiming);
    EXPECT_EQ(defaults->silentAfter, -1);

    // absent is a flag, given without a value.
    auto absent = SimulatorOptions::parse("absent", error);
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->absent);
}

TEST(SimulatorOptions, RejectsBadOptions)
{
    // Rejected in turn: a non-number, a number out of range, an unknown choice word, a negative
    // count, an unknown key, an empty path, and a number key without a value.
    for (const char* text : {"version=abc", "version=300", "rts=sideways", "timing=slow", "drop=-1",
                             "colour=blue", "state=", "build"}) {
        Failure error;
        EXPECT_FALSE(SimulatorOptions::parse(QString::fromLatin1(text), error)) << text;
        // !error holds for an unset Failure, so this checks that a reason was filled in.
        EXPECT_FALSE(!error) << text;
    }
}

TEST(Simulator, FreshStateAndStateFileLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.bin");
    SimulatorOptions options;
    options.statePath = path;
    {
        SimulatedCentralUnit unit(options);
        Cable cable(unit);
        ASSERT_TRUE(cable.openAndConfigure());
        Protocol protocol(cable);
        // A fresh unit answers D1_Odczytaj_Haslo_Instalatora with "7310", and no state file exists
        // before the first write.
        EXPECT_EQ(protocol.D1_Odczytaj_Haslo_Instalatora(), "7310");
        EXPECT_FALSE(QFile::exists(path)); // nothing written yet

        std::array<std::uint8_t, 2048> image{};
        // Block 127 gets 200..207 and block 200 starts with 0x77. D1_Zapisz_Osiem_Bajtow sends the
        // given block's eight bytes out of the 2048-byte image.
        for (int i = 0; i < 8; ++i)
            image[8 * 127 + i] = static_cast<std::uint8_t>(200 + i);
        image[8 * 200] = 0x77;
        ASSERT_TRUE(protocol.D1_Zapisz_Osiem_Bajtow(127, image));
        ASSERT_TRUE(protocol.D1_Zapisz_Osiem_Bajtow(200, image)); // answered and kept, not stored

        // A display text written with the 0x58 exchange.
        cable.write(Protocol::frame(0x58, 5));
        EXPECT_EQ(cable.read(1), QByteArray(1, char(0xFD)));
        cable.write(QByteArray("HALLO!"));
        EXPECT_EQ(cable.read(1), QByteArray(1, char(0xFD)));

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray state = file.readAll();
        // 2560 bytes: blocks 0..127 at 8 * n fill the first 1024, then display texts follow, six
        // bytes each, so slot 5 starts at 1024 + 30.
        ASSERT_EQ(state.size(), 2560);
        // The bytes 73 and 10 match the "7310" read above, two digits to a byte, as the code slots
        // in the settings tests store them.
        EXPECT_EQ(static_cast<std::uint8_t>(state[1000]), 73);
        EXPECT_EQ(static_cast<std::uint8_t>(state[1001]), 10);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(static_cast<std::uint8_t>(state[8 * 127 + i]), 200 + i);
        EXPECT_EQ(state.mid(1024 + 6 * 5, 6), "HALLO!");
        // Text slots never written hold six spaces.
        EXPECT_EQ(state.mid(1024, 6), "      ");

        std::array<std::uint8_t, 8> high{};
        // Block 200 lies beyond the file's 1024 bytes, yet a read still returns 0x77 from the
        // unit's memory.
        ASSERT_TRUE(protocol.readBlock(200, high));
        EXPECT_EQ(high[0], 0x77);
    }
    // Reading the text back, and a second unit loading the same state file once the first
    // program has ended.
    SimulatedCentralUnit second(options);
    // The second unit loads the file when opened: frame 0x57 with slot 5 returns the six text
    // bytes and 0xFD, and block 127 ends with 207.
    Cable cable2(second);
    ASSERT_TRUE(cable2.openAndConfigure());
    cable2.write(Protocol::frame(0x57, 5));
    EXPECT_EQ(cable2.read(7), QByteArray("HALLO!") + char(0xFD));
    std::array<std::uint8_t, 8> block{};
    ASSERT_TRUE(Protocol(cable2).readBlock(127, block));
    EXPECT_EQ(block[7], 207);
}

TEST(Simulator, IgnoresDamagedFramesAndAnswersWhenPlugged)
{
    SimulatedCentralUnit unit;
    Cable cable(unit);
    ASSERT_TRUE(cable.openAndConfigure());
    cable.write(QByteArray("\x1F\x01\x22", 3)); // wrong check byte
    // A frame with a bad check byte gets no reply and is not added to receivedFrames.
    EXPECT_TRUE(cable.read(1).isEmpty());
    EXPECT_TRUE(unit.receivedFrames().isEmpty());
    cable.write(Protocol::frame(0x1F, 0x01));
    // A correct 0x1F frame is answered with the unit's version, 161 by default.
    EXPECT_EQ(cable.read(1), QByteArray(1, char(161)));
    cable.close();

    // Unplugged, the unit makes open fail with FT_DEVICE_NOT_FOUND and the cable stays closed.
    unit.setPlugged(false);
    EXPECT_EQ(cable.open(), FT_DEVICE_NOT_FOUND);
    EXPECT_FALSE(cable.isOpen());
}

TEST(Simulator, FramesLogFile)
{
    QTemporaryDir dir;
    SimulatorOptions options;
    options.logPath = dir.filePath("frames.log");
    SimulatedCentralUnit unit(options);
    Cable cable(unit);
    ASSERT_TRUE(cable.openAndConfigure());
    Protocol(cable).sendControl(ControlEndOfWrite);
    QFile log(options.logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The frame the unit received is logged as hex bytes, separated by spaces, on one line.
    EXPECT_EQ(log.readAll(), "22 01 24\n");
}

TEST(Simulator, StateFileAndLogFailuresAreReported)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("missing");
    struct Case {
        QString options;
        bool blockStored;     // a state file or log that cannot be written: no acknowledge
        QStringList problems; // what each report names
    };
    // A missing folder makes the state file or the log fail on the first write. A folder at the
    // state path is reported twice, once for reading and once for replacing.
    const Case cases[] = {
        {"state=" + missingFolder + "/unit.bin", false, {"state file " + missingFolder + "/unit.bin"}},
        {"log=" + missingFolder + "/frames.log", false, {"log " + missingFolder + "/frames.log"}},
        // A folder in the file's place can be neither read nor replaced.
        {"state=" + dir.path(), false, {"state file " + dir.path(), "state file " + dir.path()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.toStdString());
        // parse without a Failure argument; value() needs every case to parse.
        SimulatedCentralUnit unit(SimulatorOptions::parse(c.options).value());
        QStringList problems;
        // reportProblem collects each reported failure as English text.
        unit.reportProblem = [&](const Failure& failure) { problems << failureText(kEnglish, failure); };
        Cable cable(unit);
        ASSERT_TRUE(cable.openAndConfigure());
        Protocol protocol(cable);
        std::array<std::uint8_t, 2048> area{};
        area[3] = 0x42;
        // A failed store means no acknowledge, so the write returns false.
        EXPECT_EQ(protocol.D1_Zapisz_Osiem_Bajtow(0, area), c.blockStored);
        protocol.D1_Zapisz_Osiem_Bajtow(1, area); // the same failure again is not repeated
        // The second write's repeated failure is not reported, so the count is that of the first
        // write alone.
        ASSERT_EQ(problems.size(), c.problems.size()) << problems.join('\n').toStdString();
        for (int i = 0; i < problems.size(); ++i)
            EXPECT_TRUE(problems[i].contains(c.problems[i])) << problems[i].toStdString();
    }
}

TEST(SimulatorOptions, OneTableGivesParserAndHelp)
{
    using Kind = SimulatorOptionInfo::Kind;
    const QString help = simulatorOptionsHelp(kEnglish);
    // For each table entry, the help must list the key indented by two spaces, and the parser must
    // take or refuse values by the entry's kind.
    for (const SimulatorOptionInfo& option : simulatorOptionTable()) {
        const QString key = QString::fromLatin1(option.key);
        SCOPED_TRACE(option.key);
        EXPECT_TRUE(help.contains("  " + key)) << help.toStdString();
        Failure error;
        switch (option.kind) {
        case Kind::Text:
            EXPECT_TRUE(SimulatorOptions::parse(key + "=/some/file", error)) << failureText(kEnglish, error).toStdString();
            EXPECT_FALSE(SimulatorOptions::parse(key + "=", error));
            break;
        case Kind::Number:
            EXPECT_TRUE(SimulatorOptions::parse(key + "=" + QString::number(option.minimum), error)) << failureText(kEnglish, error).toStdString();
            EXPECT_TRUE(SimulatorOptions::parse(key + "=" + QString::number(option.maximum), error)) << failureText(kEnglish, error).toStdString();
            // qint64 keeps minimum - 1 and maximum + 1 from overflowing when a limit sits at the
            // end of int's range.
            EXPECT_FALSE(SimulatorOptions::parse(key + "=" + QString::number(qint64(option.minimum) - 1), error));
            EXPECT_FALSE(SimulatorOptions::parse(key + "=" + QString::number(qint64(option.maximum) + 1), error));
            // Only ranges whose maximum is below 1000 are written out in the help as key=min..max.
            if (option.maximum < 1000) {
                EXPECT_TRUE(help.contains(QStringLiteral("%1=%2..%3").arg(key).arg(option.minimum).arg(option.maximum)));
            }
            break;
        case Kind::Choice:
            // A choice entry's value lists its words separated by '|'. Each word parses, and the
            // help shows the list as written.
            for (const QString& word : QString::fromLatin1(option.value).split('|'))
                EXPECT_TRUE(SimulatorOptions::parse(key + "=" + word, error)) << word.toStdString();
            EXPECT_FALSE(SimulatorOptions::parse(key + "=sideways", error));
            EXPECT_TRUE(help.contains(key + "=" + option.value));
            break;
        case Kind::NumberList:
            // A list joins numbers with '+'. Both ends of the range pass, while maximum + 1 and an
            // empty item fail.
            EXPECT_TRUE(SimulatorOptions::parse(QStringLiteral("%1=%2+%3").arg(key).arg(option.minimum).arg(option.maximum),
                                                error))
                << failureText(kEnglish, error).toStdString();
            EXPECT_FALSE(SimulatorOptions::parse(QStringLiteral("%1=%2+%3").arg(key).arg(option.minimum).arg(option.maximum + 1),
                                                 error));
            EXPECT_FALSE(SimulatorOptions::parse(key + "=1++2", error));
            EXPECT_TRUE(help.contains(key + "=" + option.value));
            break;
        case Kind::Flag:
            // A flag takes no value or "=no", and nothing else.
            EXPECT_TRUE(SimulatorOptions::parse(key, error));
            EXPECT_TRUE(SimulatorOptions::parse(key + "=no", error));
            EXPECT_FALSE(SimulatorOptions::parse(key + "=maybe", error));
            break;
        }
    }
}

// Two programs on one state file are two programs on one cable: the first to open it keeps it
// until it ends, closed between its exchanges or not.
TEST(Simulator, StateFileIsLockedWhileTheUnitIsInUse)
{
    QTemporaryDir dir;
    const auto options = SimulatorOptions::parse("state=" + dir.filePath("unit.bin")).value();
    auto first = std::make_unique<SimulatedCentralUnit>(options);
    SimulatedCentralUnit second(options);
    // The handles start null so that a refused open can be seen leaving b unset.
    FtHandle a = nullptr, b = nullptr;
    ASSERT_EQ(first->openByDescription(kCableDescription, &a), FT_OK);
    EXPECT_NE(second.openByDescription(kCableDescription, &b), FT_OK);
    EXPECT_EQ(b, nullptr);
    ASSERT_EQ(first->close(a), FT_OK);
    // Closing its handle does not free the file; the first unit keeps the lock until it is
    // destroyed.
    EXPECT_NE(second.openByDescription(kCableDescription, &b), FT_OK);
    ASSERT_EQ(first->openByDescription(kCableDescription, &a), FT_OK); // its own again
    ASSERT_EQ(first->close(a), FT_OK);
    // Destroying the first unit releases the state file, so the second one can now open.
    first.reset();
    ASSERT_EQ(second.openByDescription(kCableDescription, &b), FT_OK);
    EXPECT_EQ(second.close(b), FT_OK);
    // Units without a state file share nothing.
    SimulatedCentralUnit third, fourth;
    ASSERT_EQ(third.openByDescription(kCableDescription, &a), FT_OK);
    EXPECT_EQ(fourth.openByDescription(kCableDescription, &b), FT_OK);
}

// The presence poll opens the unit ten times a second: an opening looks at the state file's
// times and reads it only when another program has changed it, and touches nothing in its
// folder (no lock made and removed, nothing written).
TEST(Simulator, OpeningsReadTheStateFileOnlyWhenItChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.bin");
    // kStateFileSize bytes, with offset 8, the first byte of block 1, set to a value the reads can
    // check.
    QByteArray state(SimulatedCentralUnit::kStateFileSize, '\0');
    state[8] = 0x11;
    // Writes the state file as another program would.
    auto writeOutside = [&](char value) {
        state[8] = value;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(state), state.size());
    };
    writeOutside(0x11);
    const auto options = SimulatorOptions::parse("state=" + path).value();
    SimulatedCentralUnit unit(options);
    Cable cable(unit);
    // One poll: open, read block 1, close, and return the block's first byte.
    auto blockOne = [&] {
        std::array<std::uint8_t, 8> block{};
        EXPECT_TRUE(cable.openAndConfigure());
        EXPECT_TRUE(Protocol(cable).readBlock(1, block));
        cable.close();
        return block[0];
    };
    EXPECT_EQ(blockOne(), 0x11);
    // The first opening leaves a lock file beside the state file.
    const QFileInfo lock(path + ".lock");
    ASSERT_TRUE(lock.exists());
    // birthTime is invalid on file systems that do not record it; the modification time is
    // compared instead.
    const QDateTime lockMade = lock.birthTime().isValid() ? lock.birthTime() : lock.lastModified();
    const QDateTime stateWritten = QFileInfo(path).lastModified();

    // What the unit holds in memory shows that an unchanged file is not read again.
    unit.settings()[8] = 0x22;
    // Five openings in a row, as the presence poll would make them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(blockOne(), 0x22);
    // The openings wrote neither the state file nor a new lock.
    EXPECT_EQ(QFileInfo(path).lastModified(), stateWritten);
    const QFileInfo lockNow(path + ".lock");
    EXPECT_EQ(lockNow.birthTime().isValid() ? lockNow.birthTime() : lockNow.lastModified(), lockMade);

    // A file another program changed is read at the next opening.
    QThread::msleep(20);
    writeOutside(0x33);
    EXPECT_EQ(blockOne(), 0x33);

    // The unit's own write is no change to read back.
    std::array<std::uint8_t, 2048> area{};
    area[8] = 0x44;
    ASSERT_TRUE(cable.openAndConfigure());
    ASSERT_TRUE(Protocol(cable).D1_Zapisz_Osiem_Bajtow(1, area));
    cable.close();
    // 0x55 differs from the 0x44 just written to the file, so a reread after the unit's own write
    // would show up here.
    unit.settings()[8] = 0x55;
    EXPECT_EQ(blockOne(), 0x55);
}
