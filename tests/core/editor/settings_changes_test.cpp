/*
 * Checks how two settings models are compared and their differences turned into lines in the
 * editor's own words, with one heading per settings page. Each entry of the case table gives both
 * sides the same start from startingModel, edits only the copy to be written, and expects a fixed
 * list of English lines. Taking every listed value back from the unchanged side must then leave no
 * difference. Further tests cover the wording in other interface languages, reading a written
 * settings area back with modelOfSettingsArea, and comparing the text areas of two images, where
 * only characters a reader would see count.
 */
#include "editor/settings_changes.h"

#include "ui_language/change_words.h"
#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

#include <functional>

// Lets gtest print QString values as quoted text when an expectation on them fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {

using Edit = std::function<void(SettingsModel&)>;

// One scenario of the table: the version rules to apply, an optional image round trip, the shared
// edit, the edit of the written side, and the lines expected from them.
struct Case {
    const char* name;
    // Passed to applyVersionRules before anything else, so captions and forced values follow this
    // version.
    int centralVersion;
    int tableVersion; // the layout the common settings are read with (52: a v5.2 file)
    Edit before;      // applied to both sides
    Edit after;       // applied to the side to be written
    // A heading line per page followed by change lines indented by two spaces, each "old → new";
    // empty when the edit must list nothing.
    QStringList english;
};

// The do-nothing edit, for cases with no shared starting change or, as in the last case, no change
// on the written side.
void none(SettingsModel&) {}

// Both sides start from the same settings: cleared for the version, or read from an image in
// the case's layout.
SettingsModel startingModel(const Case& c)
{
    SettingsModel model(kEnglish);
    model.applyVersionRules(c.centralVersion);
    // A table version of 0 skips the round trip; otherwise the model is written to an image in
    // that layout and read back from it, so both sides start from what that layout can hold, as "a
    // v5.2 file" needs with layout 52 under version 53.
    if (c.tableVersion != 0) {
        ConfigImage image;
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, c.tableVersion);
        model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, c.tableVersion);
    }
    // The shared edit comes last, after the version rules and the round trip, so those steps
    // cannot undo it.
    c.before(model);
    return model;
}

// Codes, parameters, lists and texts are listed under "Settings", ringing values under "Settings
// part 2". Values appear as the editor shows them: the tone of an extra number as its item (value
// 0 shows as 1), the administrator code and installer password as one dot per digit, texts in
// quotes. An intro line of blanks counts as an empty one, so setting it lists nothing.
const Case kCases[] = {
    {"code of apartment 1", 161, 0, [](SettingsModel& m) { m.setCode(1, "4985"); },
     [](SettingsModel& m) { m.setCode(1, "1234"); }, {"Settings", "  Apartment 1, Access code: 4985 → 1234"}},
    {"code of apartment 255", 161, 0, [](SettingsModel& m) { m.setCode(255, "0001"); },
     [](SettingsModel& m) { m.setCode(255, "9999"); }, {"Settings", "  Apartment 255, Access code: 0001 → 9999"}},
    {"ringing of apartment 255 is on the second page", 161, 0, none,
     [](SettingsModel& m) { m.setRingingValue(255, RingingColumn::Tone, 1); },
     {"Settings part 2", "  Apartment 255, Ring tone: 3 → 1"}},
    {"ringing of apartment 1", 161, 0, none,
     [](SettingsModel& m) { m.setRingingValue(1, RingingColumn::LoudSilent, 1); },
     {"Settings part 2", "  Apartment 1, Loud/silent: 2 → 1"}},
    {"code table number", 161, 0, none, [](SettingsModel& m) { m.setCodeTableNumber("12"); },
     {"Settings", "  Table of codes no: 0000 → 0012"}},
    {"hotel zone field", 161, 0, none, [](SettingsModel& m) { m.setHotelValue(9, 7, 12); },
     {"Settings", "  Hotel settings, Zone 9, Address 2: 0 → 12"}},
    {"a number parameter", 161, 0, none, [](SettingsModel& m) { m.setParameter(ParameterRow::LockTime, "7"); },
     {"Settings", "  Lock time [s]: 4 → 7"}},
    // The installer password and the administrator code: a dot per digit, as the grid hides them.
    {"a word parameter: no administrator code", 161, 0, none, [](SettingsModel& m) { m.setAdminCode("123456"); },
     {"Settings", "  Administrator code 1: none → ••••••"}},
    {"another administrator code of the same length", 161, 0, [](SettingsModel& m) { m.setAdminCode("123456"); },
     [](SettingsModel& m) { m.setAdminCode("654321"); }, {"Settings", "  Administrator code 1: •••••• → ••••••"}},
    {"the installer password", 161, 0, none,
     [](SettingsModel& m) { m.setParameter(ParameterRow::InstallerPassword, "4321"); },
     {"Settings", "  Instalator password: •••• → ••••"}},
    {"the central language", 161, 0, none, [](SettingsModel& m) { m.setCentralLanguage(CentralLanguage::Second); },
     {"Settings", "  Central language: basic → second"}},
    {"the service months caption follows the new value", 161, 0, none,
     [](SettingsModel& m) { m.setParameter(ParameterRow::ServiceMonths, "12"); },
     {"Settings", "  Months to service: 50 → 12"}},
    {"the number of an extra number sits in its box's title", 161, 0, none,
     [](SettingsModel& m) { m.setListValue(SettingsList::ExtraNumber1Number, 5); },
     {"Settings", "  Additional number 1: 0 → 5"}},
    {"a list of an extra number shows its item's number", 161, 0, none,
     [](SettingsModel& m) { m.setListValue(SettingsList::ExtraNumber2Tone, 0); },
     {"Settings", "  Additional number 2, Tone: 3 → 1"}},
    {"a list of words", 161, 0, none, [](SettingsModel& m) { m.setListValue(SettingsList::ExtraNumber1AutoOpen, 1); },
     {"Settings", "  Additional number 1, Autoopening: No → Yes"}},
    {"option of version 161 by its caption", 161, 0, none, [](SettingsModel& m) { m.setListValue(SettingsList::Option2, 1); },
     {"Settings", "  Central parameters - part 1, Delay opening of INPUT: No → Yes"}},
    {"the same bit as version 53 names it", 53, 0, none, [](SettingsModel& m) { m.setListValue(SettingsList::Option2, 1); },
     {"Settings", "  Central parameters - part 1, Primary central: No → Yes"}},
    {"a bit version 53 has no caption for", 53, 0, none, [](SettingsModel& m) { m.setListValue(SettingsList::Option16, 1); },
     {"Settings", "  Central parameters - part 2, bit 16: No → Yes"}},
    {"a module port", 161, 0, none, [](SettingsModel& m) { m.setListValue(SettingsList::Module2Function, 3); },
     {"Settings", "  (I/O) Module - Port 2, Function no: 2 → 3"}},
    {"an intro line", 161, 0, none, [](SettingsModel& m) { m.setIntroLine(2, "VELX"); },
     {"Settings", "  Intro, line 2: \"\" → \"VELX\""}},
    {"an intro line of blanks is an empty one", 161, 0, none, [](SettingsModel& m) { m.setIntroLine(3, "      "); }, {}},
    {"the description", 161, 0, none, [](SettingsModel& m) { m.setDescription("Main gate"); },
     {"Settings", "  Short description: \"\" → \"Main gate\""}},
    {"a v5.2 file", 53, 52, none, [](SettingsModel& m) { m.setParameter(ParameterRow::Delay, "20"); },
     {"Settings", "  Delay [s]: 0 → 20"}},
    {"one heading per page, in page order", 161, 0, none,
     [](SettingsModel& m) {
         // The ringing change is made first, yet its line comes after both code lines: lines
         // follow page order, and each page's heading appears once.
         m.setRingingValue(33, RingingColumn::Rings, 4);
         m.setCode(33, "1234");
         m.setCode(34, "1234");
     },
     {"Settings", "  Apartment 33, Access code: 4985 → 1234", "  Apartment 34, Access code: 8567 → 1234",
      "Settings part 2", "  Apartment 33, Rings number: 2 → 4"}},
    {"nothing changed", 161, 0, [](SettingsModel& m) { m.setCode(7, "0007"); }, none, {}},
};

TEST(SettingsChanges, ListEachKindOfFieldInTheEditorsTerms)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The starting model is const and the written side is a copy of it, so the case's after
        // edit is the only difference between them.
        const SettingsModel before = startingModel(c);
        SettingsModel after = before;
        c.after(after);
        const QList<SettingsChange> changes = settingsChanges(before, after);
        // settingsChangeLines turns the changes into headings and indented lines in the language
        // it is given.
        EXPECT_EQ(settingsChangeLines(changes, kEnglish), c.english);

        // Taking each listed value back from the unchanged side leaves nothing to list.
        for (const SettingsChange& change : changes)
            takeChangedValue(change, before, after);
        // A second comparison of the same pair must find nothing, so every listed change names a
        // field that takeChangedValue can restore.
        EXPECT_TRUE(settingsChanges(before, after).isEmpty());
    }
}

TEST(SettingsChanges, WordsFollowTheInterfaceLanguage)
{
    // Both models and the lines use Polish; the heading "Ustawienia cz. 2" shows the page split
    // holds in this language too.
    SettingsModel before(kPolish);
    SettingsModel after = before;
    after.setCode(33, "1234");
    after.setAdminCode("123456");
    after.setRingingValue(2, RingingColumn::Rings, 3);
    const QList<SettingsChange> changes = settingsChanges(before, after);
    EXPECT_EQ(settingsChangeLines(changes, kPolish),
              (QStringList{"Ustawienia", "  Lokal 33, Kod dostępu: 4985 → 1234", "  Kod administratora 1: brak → ••••••",
                           "Ustawienia cz. 2", "  Lokal 2, Liczba dzwonków: 2 → 3"}));
    // settingsChangeText gives a single change without heading or indent, here in German although
    // both models were made with Polish, so the words come from the language argument.
    EXPECT_EQ(settingsChangeText(changes.value(0), kGerman), "Wohnung 33, Zugangscode: 4985 → 1234");
}

TEST(SettingsChanges, SettingsAreaIsReadAsTheUnitsVersionReadsIt)
{
    SettingsModel edited(kEnglish);
    edited.applyVersionRules(161);
    edited.setCode(200, "2000");
    edited.setRingingValue(200, RingingColumn::Rings, 5);
    ConfigImage image;
    edited.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 161);
    // modelOfSettingsArea reads the first 1024 bytes of the written settings area as version 161
    // reads them.
    const SettingsModel read = modelOfSettingsArea(image.settingsArea().first(1024), 161, kEnglish);
    EXPECT_EQ(read.code(200), "2000");
    EXPECT_EQ(read.ringingValue(200, RingingColumn::Rings), 5);
    // An empty comparison means every edited value came through the write and the read, not only
    // the two checked above.
    EXPECT_TRUE(settingsChanges(edited, read).isEmpty());
    // The written area must differ from that of a new ConfigImage, so the empty comparison cannot
    // come from a write that changed nothing.
    EXPECT_GT(differingBytes(image.settingsArea().first(1024), ConfigImage().settingsArea().first(1024)), 0);
}

TEST(TextChanges, ListTextsWhoseCharactersDiffer)
{
    ConfigImage before;
    storeText(before.textSlot(textSlotOf(0, 3)), u"ABC");
    storeText(before.textSlot(textSlotOf(1, 83)), u"OLD");
    ConfigImage after = before;
    storeText(after.textSlot(textSlotOf(1, 83)), u"NEW");
    after.textSlot(textSlotOf(0, 3))[5] = 'Z'; // past the text's length: never shown
    storeText(before.textSlot(textSlotOf(0, 4)), u"   XY"); // as a read from the unit gives it
    storeText(after.textSlot(textSlotOf(0, 4)), u"XY");
    // Only the text slots are compared, kTextAreaBytes from layout::kTextSlotsOffset, so settings
    // bytes play no part.
    const auto area = [](const ConfigImage& image) { return image.bytes().subspan(layout::kTextSlotsOffset, kTextAreaBytes); };

    const QList<TextChange> changes = textChanges(area(before), area(after));
    EXPECT_EQ(textChangeLines(changes, kEnglish),
              (QStringList{"Languages", "  Additional language - Texts, text 83: \"   OLD\" → \"   NEW\""}));
    // With {0} as the third argument the same two areas give no change, although slot (1, 83)
    // differs, so that argument narrows what is compared.
    EXPECT_TRUE(textChanges(area(before), area(after), {0}).isEmpty());
}

} // namespace
