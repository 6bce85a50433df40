// A generation of units the program has never seen, added as one line of the central
// versions table in this test's build (extra_generation.inc): nothing else changes, and the
// window offers it, finds it on the cable, shows it, reads it, writes it and saves it.

#include "gui/shell/gui_test_support.h"
#include "ui_language/result_words.h"

#include "common/central_versions.h"
#include "editor/settings_model.h"
#include "image/settings_file.h"
#include "shell/main_window.h"
#include "sim/simulated_unit.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace velx::testing {
namespace {

QRadioButton* versionItem(const WindowOnSimulator& w, int item)
{
    return w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item).toLatin1().constData());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NewGeneration, TheTablesLineIsAllTheProgramNeeds)
{
    ASSERT_EQ(versionRadioItemCount(), 5);
    EXPECT_TRUE(isCentralVersionCode(171));
    EXPECT_EQ(centralVersionCodesText(QStringLiteral(", "), QStringLiteral(" or ")), "53, 60, 155, 161 or 171");

    BoxRecorder boxes;
    QTemporaryDir stateDir;
    const QString statePath = stateDir.filePath("unit.bin");
    WindowOnSimulator w(QStringLiteral("version=171,state=") + statePath);
    TForm_Main& window = *w.window;

    // Offered: a fifth choice with its caption; choosing it applies the generation's rules.
    ASSERT_NE(versionItem(w, 4), nullptr);
    EXPECT_EQ(versionItem(w, 4)->text(), QStringLiteral(" 710/717"));
    versionItem(w, 0)->click();
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 53);
    EXPECT_EQ(window.settingsModel().optionCaptionRow(16), SettingsModel::kNoCaption);
    versionItem(w, 4)->click();
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 171);
    const SettingsModel& model = window.settingsModel();
    EXPECT_NE(model.optionCaptionRow(16), SettingsModel::kNoCaption); // multimaster
    EXPECT_NE(model.optionCaptionRow(15), SettingsModel::kNoCaption); // reverse door strike
    EXPECT_TRUE(model.delaysInput());
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 2); // the second module's default

    // Found and shown: the unit's answer selects the choice and names the unit.
    versionItem(w, 1)->click();
    pollNow(window);
    ASSERT_TRUE(window.deviceSession().versionProbed());
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 171);
    EXPECT_TRUE(versionItem(w, 4)->isChecked());
    EXPECT_TRUE(w.find<QLabel>("Label221_status_baru")->text().contains(QStringLiteral("710")))
        << w.find<QLabel>("Label221_status_baru")->text().toStdString();

    // Read: the unit's codes come into the editor.
    w.unit->settings()[2 * 5] = 12;
    w.unit->settings()[2 * 5 + 1] = 34;
    w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(model.code(5), QStringLiteral("1234"));
    EXPECT_EQ(window.settingsSession().centralVersionCode(), 171);

    // Written: an edit goes into the unit's memory with the layout of the generation.
    ASSERT_TRUE(window.settingsModel().setCode(7, QStringLiteral("4321")));
    boxes.boxes.clear();
    w.find<QPushButton>("Button_Zapisz_Dane_Podstawowe")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString(); // the overwrite question
    ConfigImage expected;
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(expected, tableVersionOf(171));
    const QByteArray state = readFile(statePath);
    ASSERT_GE(state.size(), 1024);
    EXPECT_EQ(state.left(1024), QByteArray(reinterpret_cast<const char*>(expected.bytes().data()), 1024));

    // Saved: the settings file carries the generation and opens again for it.
    const QString path = w.dir.filePath("new-generation.vel");
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    window.findChild<QAction*>(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"))->trigger();
    Failure error;
    const auto content = readSettingsFile(path, error);
    ASSERT_TRUE(content.has_value()) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(content->centralVersion, 171);
    EXPECT_EQ(checkForLoad(*content), SettingsFileCheck::Load);
}

} // namespace
} // namespace velx::testing
