#include "session/settings_session.h"

#include "image/image_layout.h"
#include "image/settings_file.h"
#include "ui_language/interface_strings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velx;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A copy of `source` with one byte changed.
QString patched(const QTemporaryDir& dir, const QString& source, const QString& name, int offset, char value)
{
    QByteArray bytes = fileBytes(source);
    bytes[offset] = value;
    const QString path = dir.filePath(name);
    writeBytes(path, bytes);
    return path;
}

// A settings file saved by a session for `version` with option 3 set against what that
// version's rules force, so that an open shows whether the file's values won.
QString savedFile(const QTemporaryDir& dir, const QString& name, int version)
{
    SettingsSession session(kEnglish);
    session.setCentralVersion(version);
    const int forced = session.model().listValue(SettingsList::Option3);
    session.model().setListValue(SettingsList::Option3, forced == 0 ? 1 : 0);
    session.model().setCode(17, QStringLiteral("4321"));
    session.commitEdit();
    const QString path = dir.filePath(name);
    EXPECT_FALSE(session.save(path));
    return path;
}

int changesTold(SettingsSession& session, const std::function<void()>& action)
{
    int told = 0;
    const auto connection = QObject::connect(&session, &SettingsSession::settingsChanged, [&told] { ++told; });
    action();
    QObject::disconnect(connection);
    return told;
}

} // namespace

TEST(SettingsSession, SaveAndOpenKeepTheSettingsAndSetTheCaption)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Klatka A.vel");
    SettingsSession session(kEnglish);
    EXPECT_EQ(session.caption(), "VELX v3.12");

    session.model().setDescription(QString::fromUtf8("Łódź, ul. Żeromskiego 5"));
    session.model().setCode(17, "4321");
    session.model().setParameter(ParameterRow::LockTime, "7");
    session.commitEdit();
    EXPECT_TRUE(session.hasUnsavedChanges());
    ASSERT_FALSE(session.save(path));
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_EQ(session.fileName(), path);
    EXPECT_EQ(session.caption(), "VELX v3.12  ::  Klatka A.vel");
    EXPECT_EQ(fileBytes(path).size(), kSettingsFileSize);

    SettingsSession reopened(kEnglish);
    const OpenOutcome outcome = reopened.open(path, OpenPolicy::KeepProgramVersion);
    ASSERT_TRUE(outcome.loaded());
    EXPECT_FALSE(outcome.oldLayout);
    EXPECT_EQ(reopened.model().description(), QString::fromUtf8("Łódź, ul. Żeromskiego 5"));
    EXPECT_EQ(reopened.model().code(17), "4321");
    EXPECT_EQ(reopened.model().parameter(ParameterRow::LockTime), "7");
    EXPECT_EQ(reopened.fileName(), path);
    EXPECT_FALSE(reopened.hasUnsavedChanges());
    EXPECT_EQ(reopened.fingerprint(), session.fingerprint());
}

// The window keeps the program's version and lets the file's code pick only the layout;
// velx-cli takes the file's generation (v5.2 as v5.3). Either way the version's rules come
// first and the values stored in the file win over the values those rules force.
TEST(SettingsSession, OpenPolicyDecidesTheCentralVersion)
{
    QTemporaryDir dir;
    const QString v60 = savedFile(dir, "v60.vel", 60);
    const QString v161 = savedFile(dir, "v161.vel", 161);
    const QString v53 = savedFile(dir, "v53.vel", 53);
    const QString v52 = patched(dir, v53, "v52.vel", 8, 52);

    struct Case {
        QString path;
        OpenPolicy policy;
        int programVersion;
        int expectedVersion;
        bool oldLayout;
    };
    const Case cases[] = {
        {v60, OpenPolicy::KeepProgramVersion, 161, 161, false},
        {v161, OpenPolicy::KeepProgramVersion, 53, 53, false},
        {v52, OpenPolicy::KeepProgramVersion, 161, 161, true},
        {v60, OpenPolicy::TakeFileVersion, 161, 60, false},
        {v161, OpenPolicy::TakeFileVersion, 53, 161, false},
        {v53, OpenPolicy::TakeFileVersion, 161, 53, false},
        {v52, OpenPolicy::TakeFileVersion, 161, 53, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + (c.policy == OpenPolicy::KeepProgramVersion ? " keep " : " take ")
                     + std::to_string(c.programVersion));
        SettingsSession fileSession(kEnglish);
        ASSERT_TRUE(fileSession.open(c.path, OpenPolicy::TakeFileVersion).loaded());
        const int stored = fileSession.model().listValue(SettingsList::Option3);

        SettingsSession session(kEnglish);
        ASSERT_TRUE(session.setCentralVersion(c.programVersion));
        const OpenOutcome outcome = session.open(c.path, c.policy);
        ASSERT_TRUE(outcome.loaded());
        EXPECT_EQ(outcome.oldLayout, c.oldLayout);
        EXPECT_EQ(session.centralVersionCode(), c.expectedVersion);
        EXPECT_EQ(session.model().centralVersionCode(), c.expectedVersion) << "the rules of that version";
        EXPECT_EQ(session.model().listValue(SettingsList::Option3), stored) << "the file's value wins";
        EXPECT_EQ(session.model().code(17), "4321");
        EXPECT_FALSE(session.hasUnsavedChanges());
    }
}

// The version the session names is always the one whose rules the model follows, whichever
// way the model's rules were set: what is saved and written is for the version the editor
// shows.
TEST(SettingsSession, TheCentralVersionIsTheOneTheModelFollows)
{
    QTemporaryDir dir;
    SettingsSession session(kEnglish);
    ASSERT_TRUE(session.setCentralVersion(60));
    // A view that clears the first tab through the model puts the rules back to the default.
    session.model().D1_Wyczysc_Zakladki(true, true, false);
    session.commitEdit();
    EXPECT_EQ(session.centralVersionCode(), session.model().centralVersionCode());
    EXPECT_EQ(session.centralVersionCode(), kDefaultCentralVersionCode);

    ASSERT_TRUE(session.setCentralVersion(53));
    EXPECT_FALSE(session.setCentralVersion(99)) << "no such generation";
    EXPECT_EQ(session.model().centralVersionCode(), 53);
    const QString path = dir.filePath("saved.vel");
    ASSERT_FALSE(session.save(path));
    Failure failure;
    const auto saved = readSettingsFile(path, failure);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->centralVersion, 53);
}

TEST(SettingsSession, RefusedAndFailedOpensChangeNothing)
{
    QTemporaryDir dir;
    const QString good = savedFile(dir, "good.vel", 60);
    const QString otherDevice = patched(dir, good, "other.vel", 4, 2);
    const QString unsupported = patched(dir, good, "old.vel", 8, 39);
    QByteArray texts = fileBytes(good).left(64);
    const QString textsFile = dir.filePath("texts.vej");
    writeBytes(textsFile, texts);

    struct Case {
        QString path;
        OpenOutcome::Status status;
        int row;
    };
    const Case cases[] = {
        {otherDevice, OpenOutcome::Status::Refused, 721},
        {unsupported, OpenOutcome::Status::Refused, 774},
        {textsFile, OpenOutcome::Status::Refused, kTextsFileNotSettingsRow},
        {dir.filePath("missing.vel"), OpenOutcome::Status::Failed, 0},
    };
    for (const OpenPolicy policy : {OpenPolicy::KeepProgramVersion, OpenPolicy::TakeFileVersion}) {
        SettingsSession session(kEnglish);
        ASSERT_TRUE(session.open(good, OpenPolicy::KeepProgramVersion).loaded());
        session.model().setCode(1, "9999");
        session.commitEdit();
        const ConfigImage imageBefore = session.image();
        const QByteArray fingerprintBefore = session.fingerprint();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            int told = 0;
            OpenOutcome outcome;
            told = changesTold(session, [&] { outcome = session.open(c.path, policy); });
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(outcome.messageRow, c.row);
            EXPECT_EQ(told, 0);
            EXPECT_EQ(session.fileName(), good);
            EXPECT_EQ(session.centralVersionCode(), 161);
            EXPECT_EQ(session.model().code(1), "9999");
            EXPECT_TRUE(session.image() == imageBefore);
            EXPECT_EQ(session.fingerprint(), fingerprintBefore);
            EXPECT_TRUE(session.hasUnsavedChanges());
        }
        const OpenOutcome missing = session.open(dir.filePath("missing.vel"), policy);
        EXPECT_TRUE(missing.failure.file.contains("missing.vel"));
        EXPECT_EQ(missing.failure.kind, FailureKind::CannotOpen);

        // A save that fails leaves the current name, so a later Save goes to the old file.
        EXPECT_TRUE(session.save(dir.filePath("no/folder/x.vel")));
        EXPECT_EQ(session.fileName(), good);
        EXPECT_TRUE(session.hasUnsavedChanges());
    }
}

// A short file is read as far as it goes: how much it held is told, and the rest of the
// settings come from what the image held (zero in a session without a commit; the values
// the editor last committed otherwise). New starts over with whole settings.
TEST(SettingsSession, ShortFileSaysHowMuchItHeld)
{
    QTemporaryDir dir;
    const QString whole = savedFile(dir, "whole.vel", 161);
    const QByteArray bytes = fileBytes(whole);
    const int code255 = 63 + 2 * 255; // the code of apartment 255, near the end of its area

    struct Case {
        int length;
        int held;
    };
    for (const Case c : {Case{64, 1}, Case{63, 0}, Case{code255 + 2, 2 * 255 + 2}, Case{2110, 2047}, Case{2111, 2048}}) {
        SCOPED_TRACE(c.length);
        const QString cut = dir.filePath(QStringLiteral("cut%1.vel").arg(c.length));
        writeBytes(cut, bytes.left(c.length));

        SettingsSession fresh(kEnglish);
        const OpenOutcome outcome = fresh.open(cut, OpenPolicy::TakeFileVersion);
        ASSERT_TRUE(outcome.loaded());
        EXPECT_EQ(outcome.settingsBytesHeld, c.held);
        EXPECT_EQ(outcome.shortFile(), c.held < kSettingsAreaBytes);
        EXPECT_EQ(fresh.settingsBytesHeld(), c.held);
        EXPECT_EQ(fresh.fromShortFile(), c.held < kSettingsAreaBytes);

        SettingsSession edited(kEnglish);
        edited.model().setCode(255, "1357");
        edited.commitEdit();
        ASSERT_TRUE(edited.open(cut, OpenPolicy::KeepProgramVersion).loaded());
        if (c.length <= code255) {
            EXPECT_EQ(fresh.model().code(255), "0000");
            EXPECT_EQ(edited.model().code(255), "1357") << "the editor's value where the file ended";
        } else {
            EXPECT_EQ(edited.model().code(255), fresh.model().code(255));
        }

        edited.newSettings();
        EXPECT_FALSE(edited.fromShortFile()) << "New starts over";
        EXPECT_TRUE(edited.fileName().isEmpty());
        EXPECT_EQ(edited.caption(), "VELX v3.12");
    }
}

// Every edit passes commitEdit: the image follows the model only there, and the listeners
// hear of it. The unsaved mark compares with what was saved, whatever the path in between.
TEST(SettingsSession, CommitEditIsWhereTheImageFollowsTheEditor)
{
    QTemporaryDir dir;
    SettingsSession session(kEnglish);
    const int slot = layout::kCodeSlots + 9 * layout::kCodeSlotSize;
    EXPECT_FALSE(session.hasUnsavedChanges());

    session.model().setCode(9, "1234");
    EXPECT_NE(session.image().byte(slot), 12) << "not before the commit";
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(changesTold(session, [&] { session.commitEdit(); }), 1);
    EXPECT_EQ(session.image().byte(slot), 12);
    EXPECT_EQ(session.image().byte(slot + 1), 34);

    const QString path = dir.filePath("a.vel");
    ASSERT_FALSE(session.save(path));
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_EQ(static_cast<quint8>(fileBytes(path)[63 + slot]), 12);

    // An edit taken back leaves nothing unsaved; a version change is a change of the file.
    session.model().setCode(9, "5678");
    session.commitEdit();
    EXPECT_TRUE(session.hasUnsavedChanges());
    session.model().setCode(9, "1234");
    session.commitEdit();
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_EQ(changesTold(session, [&] { EXPECT_TRUE(session.setCentralVersion(60)); }), 1);
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(changesTold(session, [&] { EXPECT_FALSE(session.setCentralVersion(54)); }), 0);
    EXPECT_EQ(session.centralVersionCode(), 60);

    // The marker of the unit that answered reaches the image with the next commit.
    session.setMasterSlaveMarker(layout::kSlaveMarker);
    EXPECT_EQ(session.image().byte(layout::kMasterSlaveMarker), 0);
    session.commitEdit();
    EXPECT_EQ(session.image().byte(layout::kMasterSlaveMarker), layout::kSlaveMarker);
}

TEST(SettingsSession, CodeImportIsAnEditOfTheCodesOnly)
{
    QTemporaryDir dir;
    const QString source = savedFile(dir, "source.vel", 60); // code 17 is 4321
    SettingsSession session(kEnglish);
    session.model().setDescription(QStringLiteral("Mine"));
    session.commitEdit();
    const QString mine = dir.filePath("mine.vel");
    ASSERT_FALSE(session.save(mine));

    CodeImportOutcome outcome;
    EXPECT_EQ(changesTold(session, [&] { outcome = session.importCodes(source, 10, 20); }), 1);
    ASSERT_TRUE(outcome.loaded());
    EXPECT_EQ(outcome.imported, 11);
    EXPECT_EQ(session.model().code(17), "4321");
    EXPECT_EQ(session.image().byte(layout::kCodeSlots + 17 * layout::kCodeSlotSize), 43);
    EXPECT_EQ(session.model().description(), "Mine");
    EXPECT_EQ(session.fileName(), mine);
    EXPECT_EQ(session.centralVersionCode(), 161);
    EXPECT_TRUE(session.hasUnsavedChanges());

    const CodeImportOutcome refused = session.importCodes(patched(dir, source, "dev2.vel", 4, 2), 1, 255);
    EXPECT_EQ(refused.status, OpenOutcome::Status::Refused);
    EXPECT_EQ(refused.messageRow, 721);
}

// The area for a write is built for the unit that answers: its version's rules and its
// master/slave marker, over copies, so that the session stays as it was.
TEST(SettingsSession, AreaForWriteFollowsTheUnitThatAnswers)
{
    SettingsSession session(kEnglish);
    session.model().setCode(5, "2468");
    session.model().setListValue(SettingsList::Module2Function, 3);
    session.commitEdit();
    const SettingsAreaBuilder build = session.areaForWrite();
    session.model().setCode(5, "1111"); // after the job took its copy
    session.commitEdit();

    struct Case {
        int code;
        quint8 marker;
        int module2; // what the unit gets: only the 161 generation has a second module
        int markerByte;
    };
    const Case cases[] = {
        {53, 0, 0, 0},
        {60, 0x11, 0, 0},
        {155, layout::kMasterMarker, 0, layout::kMasterMarker},
        {161, layout::kSlaveMarker, 3, layout::kSlaveMarker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device::VersionInfo unit;
        unit.code = c.code;
        unit.supported = true;
        unit.masterSlaveMarker = c.marker;
        const auto area = build(unit);
        ConfigImage sent;
        std::copy(area.begin(), area.end(), sent.settingsArea().begin());
        EXPECT_EQ(sent.byte(layout::kCodeSlots + 5 * layout::kCodeSlotSize), 24);
        EXPECT_EQ(sent.byte(layout::kCodeSlots + 5 * layout::kCodeSlotSize + 1), 68);
        EXPECT_EQ(sent.bits(layout::kModule2Function), c.module2);
        EXPECT_EQ(sent.byte(layout::kMasterSlaveMarker), c.markerByte);
    }
    EXPECT_EQ(session.centralVersionCode(), 161);
    EXPECT_EQ(session.model().listValue(SettingsList::Module2Function), 3) << "the session's model is not the job's";
    EXPECT_EQ(session.model().code(5), "1111");
}

// A read from the unit replaces the settings with the unit's, for the unit's generation.
TEST(SettingsSession, ReadFromTheUnitTakesItsVersionAndWholeSettings)
{
    QTemporaryDir dir;
    SettingsSession source(kEnglish);
    source.model().setCode(200, "8642");
    source.commitEdit();
    ReadResult read;
    read.centralVersion = 60;
    const auto area = transferAreaOf(source.image());
    std::copy(area.begin(), area.end(), read.blocks.begin());

    SettingsSession session(kEnglish);
    const QString cut = dir.filePath("cut.vel");
    ASSERT_FALSE(session.save(cut));
    writeBytes(cut, fileBytes(cut).left(500));
    ASSERT_TRUE(session.open(cut, OpenPolicy::KeepProgramVersion).shortFile());

    EXPECT_EQ(changesTold(session, [&] { session.takeRead(read); }), 1);
    EXPECT_EQ(session.centralVersionCode(), 60);
    EXPECT_EQ(session.model().centralVersionCode(), 60);
    EXPECT_EQ(session.model().code(200), "8642");
    EXPECT_FALSE(session.fromShortFile());
    EXPECT_TRUE(session.hasUnsavedChanges());
}
