// The two settings tabs in the main window, offscreen, as a user drives them: clicks and
// keys on the grids, picks in the lists and what the change rules do to the other controls,
// the secrets of the parameters grid, clearing, and a rich settings file shown exactly as
// the JSON export reports it.

#include "gui/shell/gui_test_support.h"
#include "ui_language/result_words.h"

#include "session/settings_session.h"
#include "editor/settings_json.h"
#include "settings/codes_grid.h"
#include "settings/hotel_grid.h"
#include "settings/io_module_panel.h"
#include "settings/parameters_grid.h"
#include "settings/ringing_grid.h"
#include "settings/settings_list_box.h"
#include "settings/settings_list_names.h"
#include "settings/settings_tab_1.h"
#include "shell/settings_file_commands.h"
#include "ui_language/interface_strings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace velx;
using namespace velx::testing;

namespace {

// The window shown on a settings page, so that the grids have their geometry.
struct Tabs {
    // Sizing the window to its designed size and showing it gives each grid real cell rectangles,
    // which the click helper and the pixel checks need. The events are processed so the page
    // switch and layout are done before the first look. Page 1 is where the ringing grid is used.
    explicit Tabs(int page = 0)
    {
        w.window->resize(w.window->designedSize());
        w.window->show();
        w.find<QTabWidget>("PageControl")->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    // Looks a child up by object name anywhere under the window and returns null when none matches
    // or the type differs, hence the ASSERT checks before a found widget is used.
    template <typename T = QWidget>
    T* find(const QString& name) const { return w.window->findChild<T*>(name); }
    // Brings a page to the front as a click on its tab does (the second tab is built then).
    void showPage(int page) const
    {
        w.find<QTabWidget>("PageControl")->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    QString label(const char* name) const { return w.find<QLabel>(name)->text(); }
    // Controls are found by the names listObjectName gives, so these tests and the list-names test
    // both break if a name changes.
    SettingsListBox* list(SettingsList l) const { return find<SettingsListBox>(listObjectName(l)); }
    // Emitting activated stands in for a user choice. It takes an item position, not a value, and
    // runs whatever is connected to activated; on the option lists position 1 is Yes and 0 is No.
    void pick(SettingsList l, int position) const { emit list(l)->activated(position); }
    // Expected words come from the interface table in the window's current language, so the same
    // expectation holds after changeInterfaceLanguage.
    QString text(int row) const { return uiText(w.window->state().language, row); }
    // The version is set on the session, then Ustaw_WJ_na_komponentach is called so the controls
    // take the new version's captions, items and enabled states before the next check.
    void setVersion(int code) const
    {
        w.window->settingsSession().setCentralVersion(code);
        w.window->Ustaw_WJ_na_komponentach();
    }

    // Members are built in declaration order and destroyed in reverse, so the recorder exists
    // before the window and outlives it; tests end by checking it holds no boxes.
    BoxRecorder boxes;
    WindowOnSimulator w;
};

// Column comes before row, as in the grids' own addressing. The point is the cell's centre in
// viewport coordinates, valid only while the view is shown and laid out. With twice, a plain click
// precedes the double click, so the cell is already selected when the double click arrives.
void click(QAbstractItemView* view, int column, int row, bool twice = false)
{
    const QPoint centre = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

TEST(SettingsTabs, CodesGridClickSelectsAnApartmentOrNone)
{
    Tabs tabs;
    ModalDriver dialog(QStringLiteral("TForm_Panel_Edycji")); // cancels each page it opens
    auto* grid = tabs.find<CodesGrid>(QStringLiteral("D1_StringGrid_Kody_Lokali"));
    ASSERT_NE(grid, nullptr);
    // The spy records every editRequested; its first argument is the apartment number, compared
    // below with the label's number.
    QSignalSpy edits(grid, &CodesGrid::editRequested);
    // Apartment n sits at row n / 10 + 1, column n % 10 + 1. So column 2 row 1 is apartment 1,
    // column 6 row 26 is 25 * 10 + 5 = 255 and column 10 row 13 is 12 * 10 + 9 = 129. Column 1 row
    // 1 would be apartment 0 and column 7 row 26 would be 256, and both show none.
    const struct {
        int column, row;
        QString label;
    } cases[] = {
        {2, 1, "1"}, {1, 1, "none"}, {6, 26, "255"}, {7, 26, "none"}, {10, 26, "none"}, {1, 2, "10"}, {10, 13, "129"},
    };
    for (const auto& c : cases) {
        click(grid, c.column, c.row, true);
        EXPECT_EQ(tabs.label("D1_Label_Numer_Lokalu_Kody"), c.label) << c.column << "," << c.row;
        // A double click asks for the code page only for an apartment; "none" opens nothing.
        const bool asked = !edits.isEmpty();
        EXPECT_EQ(asked, c.label != "none") << c.column << "," << c.row;
        if (asked) {
            EXPECT_EQ(edits.takeFirst().at(0).toInt(), c.label.toInt());
        }
        // Cleared so each case counts only its own requests.
        edits.clear();
    }
    // The hotel grid's zone label follows its clicks.
    tabs.pick(SettingsList::Option5, 1);
    auto* hotel = tabs.find<HotelGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Hotelowe"));
    // Zone z sits on row z + 1, so row 8 is zone 7. The whole row is highlighted from column 1 to
    // 7, and nothing on row 1 is.
    click(hotel, 3, 8);
    EXPECT_EQ(tabs.label("D1_Label_Numer_Strefy_Hotelowej"), "7");
    EXPECT_TRUE(hotel->highlighted(1, 8) && hotel->highlighted(7, 8) && !hotel->highlighted(3, 1));
    EXPECT_TRUE(tabs.boxes.boxes.empty());
}

TEST(SettingsTabs, CodesEqualToTheTableAreBlackOthersRedAtTheNextPaint)
{
    Tabs tabs;
    SettingsModel& model = tabs.w.window->settingsModel();
    auto* grid = tabs.find<CodesGrid>(QStringLiteral("D1_StringGrid_Kody_Lokali"));
    // Table 4321 fills every apartment's code. The next line then gives apartment 17 whichever of
    // 0000 and 0001 differs from its table value.
    model.applyCodeTable(4321);
    model.setCode(17, model.code(17) == "0000" ? "0001" : "0000");
    // The model changes directly, not through a control, so the signal is emitted by hand to make
    // the window refresh.
    emit tabs.w.window->settingsModelChanged();
    EXPECT_EQ(tabs.label("D1_Label_Numer_Tabeli_kodow_lokali"), "4321");

    // Red ink in a cell's painted pixels.
    auto redPixels = [grid](int apartment) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(apartment / 10 + 1, apartment % 10 + 1));
        int red = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    // valueCellLook takes column then row: (8, 2) is apartment 17 and (9, 2) is apartment 18.
    EXPECT_EQ(grid->valueCellLook(8, 2).text, qRgb(255, 0, 0)); // apartment 17
    EXPECT_GT(redPixels(17), 0);
    EXPECT_EQ(redPixels(18), 0);
    EXPECT_EQ(grid->valueCellLook(9, 2).text, qRgb(0, 0, 0));

    // Another table number: the codes stay, so nearly all now differ.
    model.setCodeTableNumber("0007");
    EXPECT_GT(redPixels(18), 0);
    int black = 0;
    // Each apartment from 1 to 255 is looked up by column n % 10 + 1, row n / 10 + 1. Fewer than
    // five black cells leaves room for codes that happen to match both tables.
    for (int n = 1; n <= 255; ++n)
        black += grid->valueCellLook(n % 10 + 1, n / 10 + 1).text == qRgb(0, 0, 0);
    EXPECT_LT(black, 5);
}

TEST(SettingsTabs, HotelGridFollowsOptionFiveAndTheLockLeavesItSo)
{
    Tabs tabs;
    auto* grid = tabs.find<HotelGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Hotelowe"));
    auto* memo = tabs.find<QPlainTextEdit>(QStringLiteral("Napis_do_Hotelu"));
    ASSERT_TRUE(grid && memo);
    // Option 5 starts as No, so the grid is off and the hotel note is shown instead.
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->toPlainText().contains("Hotel system"));
    // The lock enables the grid by name when it ends; option 5 still keeps it off.
    tabs.w.window->D1_Blokada(true, false);
    tabs.w.window->D1_Blokada(false, false);
    EXPECT_FALSE(grid->isEnabled());

    tabs.pick(SettingsList::Option5, 1);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(memo->isVisible());
    // While locked the grid is off even with option 5 Yes, and unlocking brings it back.
    tabs.w.window->D1_Blokada(true, false);
    EXPECT_FALSE(grid->isEnabled());
    tabs.w.window->D1_Blokada(false, false);
    EXPECT_TRUE(grid->isEnabled());

    // Position 0, No, turns the grid off again and shows the note.
    tabs.pick(SettingsList::Option5, 0);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(memo->isVisible());
}

TEST(SettingsTabs, SecretsShowAsDotsUnlessTheShowButtonIsHeld)
{
    Tabs tabs;
    SettingsModel& model = tabs.w.window->settingsModel();
    auto* grid = tabs.find<ParametersGrid>(QStringLiteral("D1_StringGrid_Parametry"));
    auto* show = tabs.find<QToolButton>(QStringLiteral("D1_Button_Pokaz_Hasla_Parametrow"));
    ASSERT_TRUE(grid && show);
    // Reads the value column of a row. Row 1 starts at 1, row 6 holds the installer password 7310
    // and row 7 the administrator code, which reads none while unset.
    auto cell = [grid](int row) { return grid->model()->index(row, 1).data().toString(); };
    // U+2022 is the bullet. A secret shows one bullet per character: four for 7310 and six for
    // 123456.
    const QString dots4(4, QChar(0x2022));
    EXPECT_EQ(cell(6), dots4);
    EXPECT_EQ(cell(7), "none");
    EXPECT_EQ(cell(1), "1");

    model.setAdminCode(QStringLiteral("123456"));
    emit tabs.w.window->settingsModelChanged();
    EXPECT_EQ(cell(7), QString(6, QChar(0x2022)));
    // The digits show only while the button is pressed; the release hides them again, so the
    // button is held, not toggled.
    QTest::mousePress(show, Qt::LeftButton);
    EXPECT_EQ(cell(6), "7310");
    EXPECT_EQ(cell(7), "123456");
    QTest::mouseRelease(show, Qt::LeftButton);
    EXPECT_EQ(cell(6), dots4);
    // The model keeps the digits.
    EXPECT_EQ(model.parameter(ParameterRow::InstallerPassword), "7310");
    EXPECT_EQ(model.adminCode(), QStringLiteral("123456"));

    // "none" is a word and follows the language.
    model.setAdminCode(std::nullopt);
    tabs.w.window->changeInterfaceLanguage(kPolish);
    EXPECT_EQ(cell(7), uiText(kPolish, SettingsModel::kNoneRow));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), uiText(kPolish, 200));
}

TEST(SettingsTabs, RingingGridClicksArrowsAndGlobal)
{
    Tabs tabs(1);
    ModalDriver dialog(QStringLiteral("TForm_Panel_Edycji")); // cancels each page it opens
    auto* grid = tabs.find<RingingGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia"));
    ASSERT_NE(grid, nullptr);
    // Each apartment has four columns: apartment n is at row n / 10 + 1 and columns 4 * (n % 10) +
    // 1 to 4 * (n % 10) + 4.
    QSignalSpy edits(grid, &RingingGrid::editRequested);
    // Column 40 row 3 is apartment 2 * 10 + 9 = 29 and column 21 row 26 is 25 * 10 + 5 = 255.
    // Columns 1 to 4 of row 1 would be apartment 0, and columns 25 and 40 of row 26 would be 256
    // and 259, so all of them show none.
    const struct {
        int column, row;
        QString label;
    } clicks[] = {{1, 1, "none"}, {4, 1, "none"}, {5, 1, "1"}, {8, 1, "1"}, {40, 3, "29"}, {21, 26, "255"},
                  {25, 26, "none"}, {40, 26, "none"}};
    for (const auto& c : clicks) {
        click(grid, c.column, c.row, true);
        EXPECT_EQ(tabs.label("D1_Label_Numer_Lokalu_Dzwonki"), c.label) << c.column << "," << c.row;
        // A double click asks for an edit exactly once on an apartment and never on none.
        EXPECT_EQ(edits.size(), c.label == "none" ? 0 : 1) << c.column << "," << c.row;
        edits.clear();
    }

    // From and to are columns on row 4. Inside an apartment's four columns the arrows step one
    // column (3 to 2, 38 to 39). From columns 1, 5, 36 and 40 they move four columns, and Right on
    // column 40 stays there.
    const struct {
        int from;
        Qt::Key key;
        int to;
    } keys[] = {{3, Qt::Key_Left, 2}, {5, Qt::Key_Left, 1}, {40, Qt::Key_Left, 36}, {38, Qt::Key_Right, 39},
                {36, Qt::Key_Right, 40}, {1, Qt::Key_Right, 5}, {40, Qt::Key_Right, 40}};
    grid->setFocus();
    for (const auto& k : keys) {
        // Focus is set once; each case then places the current cell before sending the key.
        grid->setCurrentIndex(grid->model()->index(4, k.from));
        QTest::keyClick(grid, k.key);
        EXPECT_EQ(grid->currentIndex().column(), k.to) << k.from;
    }
    // The arrow moved the selection: the label follows as on a click.
    grid->setCurrentIndex(grid->model()->index(4, 6));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(tabs.label("D1_Label_Numer_Lokalu_Dzwonki"), "32");

    // Each double click on an apartment opened the dialog once; "Global" opens it again.
    EXPECT_EQ(dialog.shown, 4);
    auto* global = tabs.find<QPushButton>(QStringLiteral("D1_BitBtn_Ustawienia_Dzwonienia_Globalne"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->text(), "Global");
    QTest::mouseClick(global, Qt::LeftButton);
    EXPECT_EQ(dialog.shown, 5);
    EXPECT_TRUE(tabs.boxes.boxes.empty());
}

TEST(SettingsTabs, AdditionalInputCaptionAndOptionTwoRulesPerVersion)
{
    Tabs tabs;
    const ConfigImage& image = tabs.w.window->settingsSession().image();
    auto caption = [&] { return tabs.label("D1_Label_Otwieranie_lub_dzwonienie"); };
    auto shown = [&](SettingsList l) { return tabs.list(l)->currentText(); };

    // Version 60 ties option 2 and the additional input together in both directions.
    tabs.setVersion(60);
    EXPECT_EQ(caption(), "Opening");
    tabs.pick(SettingsList::Option2, 1); // Yes while the input is 0: the input jumps to 1
    EXPECT_EQ(shown(SettingsList::AdditionalInput), "1");
    EXPECT_EQ(caption(), "delayed opening (s)");
    // Byte 1002 holds the additional input's value, written as soon as the pick is handled.
    EXPECT_EQ(image.byte(1002), 1); // the image was rebuilt at once
    tabs.pick(SettingsList::AdditionalInput, 0); // back to 0: option 2 falls back to No
    EXPECT_EQ(shown(SettingsList::Option2), "No");
    EXPECT_EQ(caption(), "Opening");
    tabs.pick(SettingsList::AdditionalInput, 9);
    EXPECT_EQ(caption(), "Ringing to local");
    EXPECT_EQ(image.byte(1002), 9);

    // On 161 option 2 does not move the input: the caption changes with option 2 while the input
    // stays 3.
    tabs.setVersion(161);
    tabs.pick(SettingsList::AdditionalInput, 3);
    EXPECT_EQ(caption(), "Ringing to local");
    tabs.pick(SettingsList::Option2, 1);
    EXPECT_EQ(caption(), "delayed opening (s)");
    EXPECT_EQ(shown(SettingsList::AdditionalInput), "3");

    // On 53 input 5 reads delayed opening even with option 2 No, and option 2 carries a caption of
    // its own.
    tabs.setVersion(53);
    tabs.pick(SettingsList::Option2, 0);
    tabs.pick(SettingsList::AdditionalInput, 5);
    EXPECT_EQ(caption(), "delayed opening (s)"); // whatever option 2 says
    EXPECT_EQ(tabs.label("D1_Label_Parametry_centrali_bit_2"), "Primary central");
    tabs.pick(SettingsList::AdditionalInput, 0);
    EXPECT_EQ(caption(), "Opening");
    // Options 15 and 16 do not exist on 53: no caption, no choice.
    EXPECT_EQ(tabs.label("D1_Label_Parametry_centrali_bit_16"), "");
    EXPECT_FALSE(tabs.list(SettingsList::Option16)->isEnabled());
    tabs.setVersion(161);
    EXPECT_EQ(tabs.label("D1_Label_Parametry_centrali_bit_16"), "Multimaster");
    EXPECT_TRUE(tabs.list(SettingsList::Option16)->isEnabled());
}

TEST(SettingsTabs, ModuleDescriptionLabels)
{
    Tabs tabs;
    // Joins a port's two description labels with | so both lines are checked in one comparison.
    auto lines = [&](int port) {
        return tabs.label(QStringLiteral("D1_Label_port_P%1_opis_funkcji_1").arg(port).toLatin1()) + "|"
               + tabs.label(QStringLiteral("D1_Label_port_P%1_opis_funkcji_2").arg(port).toLatin1());
    };
    // Builds the expected pair from interface rows: line1, then line2 followed by the value and
    // the closing word.
    auto expect = [&](int line1, int line2, const QString& value, int end) {
        return tabs.text(line1) + "|" + tabs.text(line2) + value + tabs.text(end);
    };
    // After clearing: P2 output 1 with function 2; P1 all off.
    EXPECT_EQ(lines(2), expect(118, 119, "1", 120));
    EXPECT_EQ(lines(1), tabs.text(64) + "|");
    const struct {
        int function, input, output;
        QString line1and2;
    } p1[] = {
        {3, 0, 0, expect(58, 59, "4", 68)},
        {1, 0, 0, expect(66, 67, "4", 68)},
        {2, 7, 0, expect(69, 70, "7", 71)},
        {0, 7, 0, tabs.text(64) + "|"},
        {3, 7, 12, expect(81, 82, "12", 83)},
        {0, 0, 5, expect(72, 73, "5", 74)},
    };
    // Every case picks all three lists, so no case leans on the one before. Function 0 with input
    // 7 and output 0 shows P1 as off, while function 0 with output 5 describes the output.
    for (const auto& c : p1) {
        tabs.pick(SettingsList::Module1Function, c.function);
        tabs.pick(SettingsList::InputP1, c.input);
        tabs.pick(SettingsList::OutputP1, c.output);
        EXPECT_EQ(lines(1), c.line1and2) << c.function << " " << c.input << " " << c.output;
    }
    tabs.pick(SettingsList::OutputP2, 0);
    EXPECT_EQ(lines(2), expect(106, 107, "4", 108));
    // The words follow the language.
    tabs.w.window->changeInterfaceLanguage(kGerman);
    EXPECT_EQ(lines(2), expect(106, 107, "4", 108));
}

TEST(SettingsTabs, IntroFilterAndDescription)
{
    Tabs tabs;
    auto* tab1 = tabs.w.window->findChild<SettingsTab1*>();
    ASSERT_NE(tab1, nullptr);
    QSignalSpy edits(tab1, &SettingsTab1::settingsEdited);
    auto* intro = tabs.find<QLineEdit>(QStringLiteral("Edit_Napis_Intro2"));
    ASSERT_NE(intro, nullptr);
    // Three keys give three edits, and the underscore arrives as a hyphen.
    QTest::keyClicks(intro, "A_B");
    EXPECT_EQ(edits.count(), 3); // every typed character is an edit
    EXPECT_TRUE(tabs.w.window->isWindowModified());
    EXPECT_EQ(intro->text(), "A-B");
    intro->clear();
    // A key event carrying only text and no key code. The field keeps the plain Latin letter, and
    // the model holds the same.
    QTest::sendKeyEvent(QTest::Click, intro, Qt::Key_unknown, QString::fromUtf8("\xc5\xbc"), Qt::NoModifier); // ż
    EXPECT_EQ(intro->text(), "z");
    EXPECT_EQ(tabs.w.window->settingsModel().introLine(2), "z");
    // Of seven more digits only five fit, so the line holds at most six characters.
    QTest::keyClicks(intro, "1234567");
    EXPECT_EQ(intro->text(), "z12345");
    EXPECT_EQ(tabs.find<QLineEdit>(QStringLiteral("Edit_Napis_Intro1"))->text(), "   orb");

    auto* description = tabs.find<QLineEdit>(QStringLiteral("D1_Edit_Krotki_Opis"));
    edits.clear();
    QTest::keyClicks(description, "Block 7");
    EXPECT_EQ(tabs.w.window->settingsModel().description(), "Block 7");
    // Seven characters, the space included, make seven edits.
    EXPECT_EQ(edits.count(), 7);
}

// Every edit on the tab reaches the settings the same way: committed, so that the image
// follows at once (option 5 as every other list) and the listeners hear of each one.
TEST(SettingsTabs, EveryEditOfTheTabIsCommitted)
{
    Tabs tabs;
    SettingsSession& session = tabs.w.window->settingsSession();
    QSignalSpy commits(&session, &SettingsSession::settingsChanged);
    // Option 5 is bit 4 of the byte at layout::kOptions1To8. Asserting it clear first means the
    // change below can only come from the pick.
    constexpr int option5Bit = 1 << 4;
    ASSERT_EQ(session.image().byte(layout::kOptions1To8) & option5Bit, 0);

    tabs.pick(SettingsList::Option5, 1);
    // One pick is one commit, and the image already has the bit set.
    EXPECT_EQ(commits.count(), 1);
    EXPECT_NE(session.image().byte(layout::kOptions1To8) & option5Bit, 0);
    QTest::keyClicks(tabs.find<QLineEdit>(QStringLiteral("D1_Edit_Krotki_Opis")), "AB");
    EXPECT_EQ(commits.count(), 3);
    QTest::keyClicks(tabs.find<QLineEdit>(QStringLiteral("Edit_Napis_Intro3")), "Q");
    EXPECT_EQ(commits.count(), 4);
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_TRUE(tabs.w.window->isWindowModified());
}

TEST(SettingsTabs, ClearingShowsTheDefaultsAndTheirBytes)
{
    Tabs tabs;
    // Change something everywhere first.
    tabs.pick(SettingsList::Option5, 1);
    tabs.pick(SettingsList::Option8, 0);
    tabs.pick(extraNumberList(2, ExtraNumberField::Rings), 7);
    tabs.pick(SettingsList::Module2Function, 3);
    SettingsModel& model = tabs.w.window->settingsModel();
    model.setRingingValue(44, RingingColumn::Tone, 1);
    model.setParameter(ParameterRow::LockTime, "9");
    model.setIntroLine(1, "XYZ");

    // Every default checked below differs from a value set above, so the checks show that this
    // call replaced them all.
    tabs.w.window->Wybor_Urzadzenia(1, true);

    auto* parameters = tabs.find<ParametersGrid>(QStringLiteral("D1_StringGrid_Parametry"));
    // Secrets are forced visible so row 6 reads 7310 rather than bullets.
    parameters->gridModel()->setSecretsShown(true);
    // Rows 1 to 11 in order; row 7 is the administrator code, none by default.
    const QStringList values{"1", "255", "0", "4", "0", "7310", "none", "50", "1", "255", "basic"};
    for (int row = 1; row <= 11; ++row)
        EXPECT_EQ(parameters->model()->index(row, 1).data().toString(), values[row - 1]) << row;
    EXPECT_EQ(parameters->model()->index(8, 0).data().toString(), "Service function off");
    // Option 8 is the only option expected to default to Yes.
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(tabs.list(optionList(k))->currentText(), k == 8 ? "Yes" : "No") << k;
    for (int extra = 1; extra <= 2; ++extra) {
        EXPECT_EQ(tabs.list(extraNumberList(extra, ExtraNumberField::Tone))->currentText(), "3");
        EXPECT_EQ(tabs.list(extraNumberList(extra, ExtraNumberField::Rings))->currentText(), "2");
        EXPECT_EQ(tabs.list(extraNumberList(extra, ExtraNumberField::Volume))->currentText(), "2");
        EXPECT_EQ(tabs.list(extraNumberList(extra, ExtraNumberField::AutoOpen))->currentIndex(), 0);
    }
    EXPECT_EQ(tabs.list(SettingsList::Module2Function)->currentText(), "2");
    EXPECT_EQ(tabs.list(SettingsList::OutputP2)->currentText(), "1");
    EXPECT_EQ(tabs.label("D1_Label_Otwieranie_lub_dzwonienie"), "Opening");
    EXPECT_FALSE(tabs.find<QWidget>(QStringLiteral("D1_StringGrid_Ustawienia_Hotelowe"))->isEnabled());
    EXPECT_EQ(tabs.find<QLineEdit>(QStringLiteral("Edit_Napis_Intro1"))->text(), "   orb");
    tabs.showPage(1);
    auto* ringing = tabs.find<RingingGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia"));
    // Apartment 44 is row 5, columns 17 to 20; its tone, set to 1 above, is back to 3. Values
    // carry two leading spaces.
    for (int n : {1, 44, 255})
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ringing->model()->index(n / 10 + 1, 4 * (n % 10) + 1 + c).data().toString(),
                      QStringList({"  2", "  3", "  2", "  1"})[c]) << n;

    // The bytes the defaults produce, through a pick that rebuilds the image.
    tabs.pick(SettingsList::AdditionalInput, 0);
    const ConfigImage& image = tabs.w.window->settingsSession().image();
    EXPECT_EQ(image.byte(1016), 0x80);                  // option 8
    // 2 | 2 << 2 | 1 << 5 is 2 + 8 + 32 = 42, three fields in separate bit ranges of one byte.
    EXPECT_EQ(image.byte(1011), 2 | 2 << 2 | 1 << 5);   // tone 3, 2 rings, volume 2
    // 0x20 is 2 << 4: module 2's function sits in the upper four bits and module 1's 0 in the
    // lower.
    EXPECT_EQ(image.byte(999), 0x20);                   // module 1 function 0, module 2 function 2
    EXPECT_EQ(image.byte(998), 1);                      // output P2
    EXPECT_EQ(image.byte(1017), 4);                     // lock 4, delay 0
    EXPECT_EQ(image.byte(1005), 0x7F);                  // no administrator code
    // Ringing bytes hold two apartments each, so 44 and 45 share byte 44 / 2 = 22 past offset 512.
    // The tone block at offset 640 uses the same pairing.
    EXPECT_EQ(image.byte(512 + 22), 0x22);              // rings 2 in both nibbles of 44/45
    EXPECT_EQ(image.byte(640 + 22), 0x22);              // tone 3 stored as 2
}

TEST(SettingsTabs, OpenedFileShowsWhatTheJsonExportReports)
{
    // A rich settings file, written the way the program writes one.
    Tabs tabs;
    // The rich model is built outside the window and saved through its own session, so the window
    // learns of it only by opening the file.
    SettingsModel rich(kEnglish);
    rich.applyCodeTable(815);
    rich.setCode(3, "1111");
    rich.setCode(200, "0042");
    // Four zones by seven fields with value 10 * zone + field, so no two cells are equal and a
    // shifted column would show.
    for (int zone = 0; zone < 4; ++zone)
        for (int field = 1; field <= 7; ++field)
            rich.setHotelValue(zone, field, 10 * zone + field);
    rich.setParameter(ParameterRow::Shift, "600");
    rich.setParameter(ParameterRow::LockTime, "10");
    rich.setParameter(ParameterRow::Delay, "30");
    rich.setParameter(ParameterRow::InstallerPassword, "4821");
    rich.setAdminCode(QStringLiteral("010203"));
    rich.setParameter(ParameterRow::ServiceMonths, "12");
    rich.setCentralLanguage(CentralLanguage::Second);
    for (int n = 1; n <= 255; ++n) {
        // Each column cycles with a different period in n, so neighbouring apartments differ and a
        // misplaced value is caught.
        rich.setRingingValue(n, RingingColumn::Rings, n % 8);
        rich.setRingingValue(n, RingingColumn::Tone, 1 + n % 4);
        rich.setRingingValue(n, RingingColumn::LoudSilent, 1 + n % 2);
        rich.setRingingValue(n, RingingColumn::OpenInfo, n % 3 == 0);
    }
    rich.setListValue(SettingsList::Option5, 1);
    rich.setListValue(SettingsList::Option11, 1);
    rich.setListValue(extraNumberList(1, ExtraNumberField::Number), 300);
    rich.setListValue(extraNumberList(2, ExtraNumberField::Tone), 3);
    rich.setListValue(extraNumberList(2, ExtraNumberField::AutoOpen), 1);
    rich.setListValue(SettingsList::AdditionalInput, 17);
    rich.setListValue(SettingsList::Module1Function, 3);
    rich.setListValue(SettingsList::OutputP1, 8);
    rich.setIntroLine(1, "VELX");
    rich.setIntroLine(4, "Dom 7");
    rich.setDescription("Building Lipowa 7");
    SettingsSession fileSession(kEnglish);
    // The model is copied in and committed before saving, the same commit step the window's own
    // edits take.
    fileSession.model() = rich;
    fileSession.commitEdit();
    const QString path = tabs.w.dir.filePath("rich.vel");
    const Failure error = fileSession.save(path);
    // A failed save stops the test and prints the failure text in English.
    ASSERT_FALSE(error) << failureText(kEnglish, error).toStdString();

    // The handler answers the open dialog with the saved path, so the menu action runs without a
    // user.
    tabs.w.window->setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    tabs.w.window->Action_Plik_Otworz_ustawienia();

    // A separate session reads the same file and exports it as JSON. The window is then checked
    // against that export, not against the values set above.
    SettingsSession exported(kEnglish);
    ASSERT_TRUE(exported.open(path, OpenPolicy::KeepProgramVersion).loaded());
    const QJsonObject json = settingsToJson(exported.model(), exported.centralVersionCode());

    auto* codes = tabs.find<CodesGrid>(QStringLiteral("D1_StringGrid_Kody_Lokali"));
    EXPECT_EQ(tabs.label("D1_Label_Numer_Tabeli_kodow_lokali"), json["code_table"].toString());
    for (int n = 1; n <= 255; ++n)
        EXPECT_EQ(codes->model()->index(n / 10 + 1, n % 10 + 1).data().toString(), json["codes"][n - 1].toString()) << n;

    tabs.showPage(1);
    auto* ringing = tabs.find<RingingGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia"));
    const char* ringingKeys[] = {"rings", "tone", "loud_silent", "open_info"};
    for (int n = 1; n <= 255; ++n)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(ringing->model()->index(n / 10 + 1, 4 * (n % 10) + 1 + c).data().toString().mid(2).toInt(),
                      json["ringing"][n - 1][ringingKeys[c]].toInt()) << n << " " << c;

    auto* hotel = tabs.find<HotelGrid>(QStringLiteral("D1_StringGrid_Ustawienia_Hotelowe"));
    const char* hotelKeys[] = {"from", "to", "shift", "number1", "address1", "number2", "address2"};
    // All ten zones are checked, including the six never set.
    for (int zone = 0; zone < 10; ++zone)
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(hotel->model()->index(zone + 1, f + 1).data().toString().toInt(),
                      json["hotel_zones"][zone][hotelKeys[f]].toInt()) << zone << " " << f;
    EXPECT_TRUE(hotel->isEnabled());

    auto* parameters = tabs.find<ParametersGrid>(QStringLiteral("D1_StringGrid_Parametry"));
    parameters->gridModel()->setSecretsShown(true);
    const QJsonObject p = json["parameters"].toObject();
    const char* parameterKeys[] = {"address_from", "address_to", "shift", "lock_time", "delay", "installer_password",
                                   "admin_code", "service_months", "extra_range_from", "extra_range_to",
                                   "central_language"};
    for (int row = 1; row <= 11; ++row) {
        const QJsonValue v = p[parameterKeys[row - 1]];
        // The export gives some parameters as text and others as numbers; numbers are compared as
        // their decimal text.
        const QString expected = v.isString() ? v.toString() : QString::number(v.toInt());
        EXPECT_EQ(parameters->model()->index(row, 1).data().toString(), expected) << row;
    }

    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(tabs.list(optionList(k))->currentIndex(), json["options"][k - 1].toBool() ? 1 : 0) << k;
    const char* extraKeys[] = {"number", "address", "tone", "rings", "volume", "auto_open"};
    for (int e = 1; e <= 2; ++e)
        for (int f = 0; f < 6; ++f) {
            const QJsonValue v = json["extra_numbers"][e - 1][extraKeys[f]];
            // The six fields are taken from the enum by position 0 to 5, in the same order as
            // extraKeys.
            SettingsListBox* box = tabs.list(extraNumberList(e, static_cast<ExtraNumberField>(f)));
            // Boolean fields are compared by item position, the others by the number shown.
            if (v.isBool())
                EXPECT_EQ(box->currentIndex(), v.toBool() ? 1 : 0) << e << " " << f;
            else
                EXPECT_EQ(box->currentText().toInt(), v.toInt()) << e << " " << f;
        }
    EXPECT_EQ(tabs.list(SettingsList::AdditionalInput)->currentText().toInt(), json["additional_input"].toInt());
    const SettingsList moduleLists[2][3] = {{SettingsList::Module1Function, SettingsList::InputP1, SettingsList::OutputP1},
                                            {SettingsList::Module2Function, SettingsList::InputP2, SettingsList::OutputP2}};
    const char* moduleKeys[] = {"function", "input", "output"};
    for (int m = 0; m < 2; ++m)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(tabs.list(moduleLists[m][f])->currentText().toInt(), json["io_modules"][m][moduleKeys[f]].toInt());
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(tabs.find<QLineEdit>(QStringLiteral("Edit_Napis_Intro%1").arg(line))->text(),
                  json["intro"][line - 1].toString()) << line;
    EXPECT_EQ(tabs.find<QLineEdit>(QStringLiteral("D1_Edit_Krotki_Opis"))->text(), json["description"].toString());
    // Confirms that the file held the rich model, so the matches above are not two sets of
    // defaults agreeing.
    EXPECT_EQ(json["description"].toString(), "Building Lipowa 7"); // the fixture reached the file
    EXPECT_EQ(json["codes"][2].toString(), "1111");
}

TEST(SettingsTabs, KeptValuesShowAsAnExtraItem)
{
    Tabs tabs;
    SettingsModel& model = tabs.w.window->settingsModel();
    // 9 is outside the offered items, and the model is changed directly, hence the signal emitted
    // by hand.
    model.setListValue(SettingsList::Module1Function, 9); // a function the lists do not offer
    emit tabs.w.window->settingsModelChanged();
    SettingsListBox* box = tabs.list(SettingsList::Module1Function);
    // The kept 9 is added as a fifth, selected item.
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), "9");
    // Position 4 is that extra item; choosing it leaves the model at 9 rather than mapping it to
    // an offered value.
    tabs.pick(SettingsList::Module1Function, 4); // picking it keeps the value
    EXPECT_EQ(model.listValue(SettingsList::Module1Function), 9);

    // The pop-up list, made only when it is first needed, shows the items in the list's font.
    box->showPopup();
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->view()->model()->rowCount(), 5);
    EXPECT_EQ(box->view()->font(), box->font());
    box->hidePopup();
}

// At the window's designed size the long option captions wrap rather than squeeze their
// lists: in every language each list keeps the width its widest item needs.
TEST(SettingsTabs, OptionListsKeepTheirWidthInEveryLanguage)
{
    Tabs tabs;
    for (int language : {kPolish, kEnglish, kGerman}) {
        tabs.w.window->changeInterfaceLanguage(language);
        // Each language change reflows the captions, so the events are processed before the widths
        // are read.
        QCoreApplication::processEvents();
        for (int option = 1; option <= 16; ++option) {
            auto* box = tabs.list(optionList(option));
            ASSERT_NE(box, nullptr) << option;
            // The width must reach the size hint, which covers the widest item.
            EXPECT_GE(box->width(), box->sizeHint().width()) << "language " << language << ", option " << option;
        }
    }
}
