// The demo building in examples/: its settings file, the simulated unit's memory file and the
// JSON they are made from hold the same settings, so that opening the file and reading the
// unit show the same building.

#include "session/settings_session.h"
#include "editor/settings_json.h"
#include "editor/settings_model.h"
#include "sim/simulated_unit.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace velx;

namespace {
QString example(const char* name) { return QStringLiteral(EXAMPLES_DIR "/") + QLatin1String(name); }
}

TEST(DemoBuilding, FileMemoryAndJsonAgree)
{
    QFile jsonFile(example("demo-building.json"));
    ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
    const QJsonObject source = QJsonDocument::fromJson(jsonFile.readAll()).object();
    ASSERT_FALSE(source.isEmpty());

    SettingsSession opened(1);
    ASSERT_TRUE(opened.open(example("demo-building.vel"), OpenPolicy::KeepProgramVersion).loaded());
    const SettingsModel& fromFile = opened.model();
    EXPECT_EQ(settingsToJson(fromFile, opened.centralVersionCode()), source) << "demo-building.vel is older than its JSON";

    QFile memory(example("demo-building.state"));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    const QByteArray bytes = memory.readAll();
    ASSERT_EQ(bytes.size(), device::SimulatedCentralUnit::kStateFileSize);
    ConfigImage image;
    for (int i = 0; i < device::SimulatedCentralUnit::kStoredSettingsBytes; ++i)
        image.setByte(i, static_cast<quint8>(bytes[i]));
    SettingsModel fromUnit(1);
    fromUnit.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, 161);
    fromUnit.setDescription(fromFile.description()); // the unit has no room for it
    EXPECT_EQ(settingsToJson(fromUnit, 161), settingsToJson(fromFile, 161)) << "demo-building.state differs";

    // The building is not the cleared defaults.
    EXPECT_TRUE(fromFile.hotelGridEnabled());
    EXPECT_TRUE(fromFile.codeDiffersFromTable(12));
    EXPECT_FALSE(fromFile.description().isEmpty());
}
