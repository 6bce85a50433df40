// The row edit dialog in the main window, offscreen, opened through the grids as a user opens
// it: each page's Accept with its checks and messages, then the image bytes the
// editor-to-image pass produced; the language of a hidden dialog; code import; and the
// update-check page without a network.

#include "gui/shell/gui_test_support.h"
#include "settings/row_edit_commands.h"
#include "ui_language/result_words.h"

#include "session/settings_session.h"
#include "settings/codes_grid.h"
#include "settings/hotel_grid.h"
#include "settings/parameters_grid.h"
#include "settings/ringing_grid.h"
#include "settings/row_edit_dialog.h"
#include "settings/settings_list_box.h"
#include "settings/settings_list_names.h"
#include "shell/screen_room.h"
#include "shell/theme.h"
#include "shell/update_check_view.h"
#include "shell/update_check_window.h"
#include "common/screen_fit.h"
#include "ui_language/interface_strings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextBrowser>
#include <QTest>

// Google Test looks up a PrintTo overload for a value's type, so a failing comparison of QString
// values shows the text in quotes rather than raw bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;
using namespace velx::testing;

namespace {

// A main window on the simulator, shown at its designed size, with a recorder for message boxes
// and drivers for the two modal dialogs. Members are built in declaration order, so the recorder
// exists before the window, and both drivers exist after it.
struct Window {
    // iniLines reaches the window as settings text; the version-page tests use it to set the
    // [Update] Url.
    explicit Window(const QString& iniLines = {}) : w({}, kEnglish, {}, iniLines)
    {
        w.window->resize(w.window->designedSize());
        w.window->show();
        // Lets the show and the first layout take place before any widget is looked up or clicked.
        QCoreApplication::processEvents();
    }
    void showPage(int page) const
    {
        // Tab 0 holds the parameters grid and tab 1 the ringing grid, as the keyboard test's table
        // shows.
        w.find<QTabWidget>("PageControl")->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* find(const char* name) const { return w.window->findChild<T*>(QString::fromLatin1(name)); }
    // Reads the interface string of a row in the window's current language, so after
    // changeInterfaceLanguage the expected texts follow the switch.
    QString text(int row) const { return uiText(w.window->state().language, row); }
    // A byte of the session's configuration image, which is what the editor-to-image pass wrote
    // after an Accept.
    quint8 byte(int offset) const { return w.window->settingsSession().image().byte(offset); }
    // The live model, not a copy: the tests set values on it before a dialog opens and read it
    // back afterwards.
    SettingsModel& model() const { return w.window->settingsModel(); }

    BoxRecorder boxes;
    WindowOnSimulator w;
    // Each modal show of the dialog with this object name takes the next queued action and adds to
    // shown. Actions must be queued before the call that opens the dialog, because that call
    // returns only once the dialog has closed.
    ModalDriver dialog{QStringLiteral("TForm_Panel_Edycji")};
    ModalDriver update{QStringLiteral("Form_Sprawdz_Wersje")}; // Check program version
};

// Takes column before row, the reverse of QAbstractItemModel::index. A plain click first makes the
// cell current, then the double click on the same point asks for the edit.
void doubleClick(QAbstractItemView* view, int column, int row)
{
    const QPoint centre = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
}

// Finds a widget by object name inside the dialog. A missing widget is recorded as a failure that
// names it, but the call still returns, with null.
template <typename T = QWidget>
T* in(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A user's pick in a list: the list moves and its change handler runs.
void pick(QDialog& dialog, const char* name, int position)
{
    auto* list = in<QComboBox>(dialog, name);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice. The
    // signal is emitted here by hand so that handlers connected to it run as they would for a
    // user.
    list->setCurrentIndex(position);
    emit list->activated(position);
}

void click(QDialog& dialog, const char* name)
{
    // QPushButton::click emits clicked, as a mouse press would.
    in<QPushButton>(dialog, name)->click();
}

} // namespace

TEST(RowEditDialog, CodePageTakesDigitsOnlyAndStoresFourDigits)
{
    Window win;
    // Found without showPage: the constructor's default page already holds this grid.
    auto* grid = win.find<CodesGrid>("D1_StringGrid_Kody_Lokali");
    // Each case types, then pastes, into an emptied edit. The stored code is padded to four digits
    // with leading zeros, so "12ab3" keeps 1, 2, 3 and is stored as 0123. A paste holding a letter
    // adds nothing, so the empty edit is stored as 0000.
    const struct {
        const char* typed;
        const char* pasted;
        const char* stored;
    } cases[] = {
        {"7", "", "0007"},
        {"12ab3", "", "0123"},   // letters are not typed
        {"", "4x5", "0000"},     // nor pasted
        {"1", "98", "0198"},
        {"2468", "", "2468"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure, since several cases share one set of expectations.
        SCOPED_TRACE(c.typed + std::string("|") + c.pasted);
        // c is captured by reference. That holds because the action runs inside this iteration's
        // doubleClick, while c still exists.
        win.dialog.actions.push_back([&](QDialog& dialog) {
            auto* edit = in<QLineEdit>(dialog, "D1_Edit_Ustawienia_Kodow_kod_lokalu");
            EXPECT_EQ(in<QLabel>(dialog, "D1_Label_Ustawienia_Kodow_Nr_Lokalu")->text(), "7");
            EXPECT_EQ(dialog.focusWidget(), edit);
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            // The paste goes in at the cursor, after the typed digits: typed "1" and pasted "98"
            // give 0198.
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            edit->paste();
            click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokalu");
            EXPECT_FALSE(dialog.isVisible());
        });
        // Opens the dialog modally; the queued action runs inside this call and closes it.
        doubleClick(grid, 8, 1); // apartment 7
        EXPECT_EQ(win.model().code(7), c.stored);
        // Apartment 7's code takes the bytes at 14 and 15, two digits each, as plain numbers
        // rather than BCD: 0198 gives 1 in byte 14 and 98 in byte 15.
        EXPECT_EQ(win.byte(14), QString::fromLatin1(c.stored).left(2).toInt());
        EXPECT_EQ(win.byte(15), QString::fromLatin1(c.stored).mid(2).toInt());
    }
    // Enter keeps what was typed (Return and the keypad's Enter alike); Escape cancels.
    const struct {
        const char* typed;
        Qt::Key key;
        const char* stored;
    } keys[] = {
        {"1234", Qt::Key_Return, "1234"},
        {"5555", Qt::Key_Escape, "1234"},
        {"42", Qt::Key_Enter, "0042"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed);
        win.dialog.actions.push_back([&](QDialog& dialog) {
            auto* edit = in<QLineEdit>(dialog, "D1_Edit_Ustawienia_Kodow_kod_lokalu");
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(k.typed));
            QTest::keyClick(edit, k.key);
            EXPECT_FALSE(dialog.isVisible());
            // Return and Enter close the dialog as Accepted, and Escape closes it as Rejected.
            EXPECT_EQ(dialog.result(), k.key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
        });
        doubleClick(grid, 8, 1);
        EXPECT_EQ(win.model().code(7), k.stored);
    }
    // Five cases from the first table and three from the second, one dialog each.
    EXPECT_EQ(win.dialog.shown, 8);
}

TEST(RowEditDialog, EnterRunsTheChecksOfAccept)
{
    Window win;
    // A hotel zone from 10 to 20 with additional number 1 at 15: Enter is refused as Accept is,
    // with the message, and the dialog stays open with the user's input.
    win.model().setHotelValue(0, 1, 10);
    win.model().setHotelValue(0, 2, 20);
    win.dialog.actions.push_back([&](QDialog& dialog) {
        // 15 lies inside the zone from 10 to 20, which the Accept checks refuse with message 571.
        pick(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1", 15);
        // Return on a combo box reaches the dialog's default button, which is Accept, as the
        // caption test checks.
        QTest::keyClick(in<QComboBox>(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1"), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(in<QComboBox>(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1")->currentIndex(), 15);
        // 25 is outside the zone and address 1 is set to 3, so the second Enter passes the checks
        // and closes the dialog.
        pick(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1", 25);
        pick(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Adres_1", 3);
        QTest::keyClick(in<QComboBox>(dialog, "D1_ComboBox_Ustawienia_Hotelowe_Adres_1"), Qt::Key_Enter);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Emitting editRequested for zone 0 opens the hotel page without a click on the grid.
    emit win.find<HotelGrid>("D1_StringGrid_Ustawienia_Hotelowe")->editRequested(0);
    // Only the refused Enter raised a box; the accepted one raised none.
    EXPECT_EQ(win.boxes.texts(), QStringList{win.text(571)});
    // Column 4 holds extra number 1 and column 5 its address: each field sits one column after its
    // place in the hotel value list.
    EXPECT_EQ(win.model().hotelValue(0, 4), 25);
    EXPECT_EQ(win.model().hotelValue(0, 5), 3);
}

TEST(RowEditDialog, HotelPageRefusesExtraNumbersInsideTheZoneOrWithoutAddress)
{
    Window win;
    // Emits activated(1) on the Option5 list, as a user's pick of its second entry, before the
    // hotel grid is used.
    emit win.find<SettingsListBox>(listObjectName(SettingsList::Option5).toLatin1().constData())->activated(1);
    auto* grid = win.find<HotelGrid>("D1_StringGrid_Ustawienia_Hotelowe");
    const int zone = 3;
    // Each zone takes eight bytes from 768, and the seven fields are written from the first of
    // them: zone 3 starts at 768 + 24 = 792.
    const int base = 768 + 8 * zone;
    // Refusal 571 is an extra number inside the zone, 572 an extra number without an address, and
    // 573 a second number without an address. A zone from 0 counts extra number 0 as inside it.
    // The last case is accepted with shift 255.
    const struct {
        std::array<int, 7> values; // from, to, shift, number 1, address 1, number 2, address 2
        int refusal;               // message row, 0 when accepted
    } cases[] = {
        {{10, 20, 0, 15, 0, 0, 0}, 571},
        {{10, 20, 0, 25, 0, 0, 0}, 572},
        {{10, 20, 0, 25, 3, 30, 0}, 573},
        {{0, 5, 0, 0, 0, 0, 0}, 571},  // a zone from 0 holds extra number 0
        {{10, 20, 255, 25, 7, 30, 9}, 0},
    };
    const char* const lists[7] = {
        "D1_ComboBox_Ustawienia_Hotelowe_Od", "D1_ComboBox_Ustawienia_Hotelowe_Do",
        "D1_ComboBox_Ustawienia_Hotelowe_Przesuniecie", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1",
        "D1_ComboBox_Ustawienia_Hotelowe_Adres_1", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_2",
        "D1_ComboBox_Ustawienia_Hotelowe_Adres_2"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        win.boxes.boxes.clear();
        win.dialog.actions.push_back([&](QDialog& dialog) {
            EXPECT_EQ(in<QLabel>(dialog, "D1_Label_Ustawienia_Hotelowe_Nr_Strefy")->text(), "3");
            // The shift list offers only what the zone's byte holds.
            EXPECT_EQ(in<QComboBox>(dialog, lists[2])->count(), 256);
            // setCurrentIndex does not emit activated, so the From/To following checked below does
            // not move the values set here.
            for (int f = 0; f < 7; ++f)
                in<QComboBox>(dialog, lists[f])->setCurrentIndex(c.values[f]);
            click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_hotelowych");
            EXPECT_EQ(dialog.isVisible(), c.refusal != 0);
        });
        // Row zone + 1 opens zone 3, as the label check in the action confirms.
        doubleClick(grid, 1, zone + 1);
        if (c.refusal) {
            ASSERT_EQ(win.boxes.boxes.size(), 1u);
            EXPECT_EQ(win.boxes.boxes[0].text, win.text(c.refusal));
            EXPECT_EQ(win.boxes.boxes[0].flags, MbOk);
            // After a refusal nothing is written, so the zone's From byte still holds 0.
            EXPECT_EQ(win.byte(base), 0);
        } else {
            EXPECT_TRUE(win.boxes.boxes.empty());
            // Every field lands at base + f, holding the list position that was picked.
            for (int f = 0; f < 7; ++f)
                EXPECT_EQ(win.byte(base + f), c.values[f]) << f;
        }
    }
    // "To" follows "From" up, "From" follows "To" down.
    win.dialog.actions.push_back([&](QDialog& dialog) {
        // Picking From 40, above To, moves To up to 40. Picking To 30, below From, then moves From
        // down to 30.
        pick(dialog, lists[0], 40);
        EXPECT_EQ(in<QComboBox>(dialog, lists[1])->currentIndex(), 40);
        pick(dialog, lists[1], 30);
        EXPECT_EQ(in<QComboBox>(dialog, lists[0])->currentIndex(), 30);
    });
    doubleClick(grid, 1, zone + 1);
}

TEST(RowEditDialog, ParametersKeypadLinePullsTheRangeInAndRefusesNone)
{
    Window win;
    auto* grid = win.find<ParametersGrid>("D1_StringGrid_Parametry");
    const int minus = 0, plus = 1;
    // Plus with shift 10 pulls From to 11, so the keypad shows 11 − 10 = 1 up to 255 − 10 = 245.
    // Minus with shift 900 pulls To to 99, and the line shows 1 + 900 = 901 up to 99 + 900 = 999.
    // Plus with shift 300 leaves no keypad numbers, and Accept is refused.
    const struct {
        int direction, shift;
        bool none;
        int from, to;        // the range lists after the pull
        const char* numbers; // the keypad numbers the line shows
    } cases[] = {
        {plus, 10, false, 11, 255, " 1 | 245"},
        {minus, 900, false, 1, 99, " 901 | 999"},
        {plus, 300, true, 1, 255, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        win.boxes.boxes.clear();
        win.dialog.actions.push_back([&](QDialog& dialog) {
            // The last case's pull stays until the shift no longer asks for it.
            pick(dialog, "D1_ComboBox_Parametry_Przesuniecie", 0);
            pick(dialog, "D1_ComboBox_Parametry_Zakres_Od", 0);
            pick(dialog, "D1_ComboBox_Parametry_Zakres_Do", 254);
            pick(dialog, "D1_ComboBox_Parametry_kier_przesuniecia", c.direction);
            pick(dialog, "D1_ComboBox_Parametry_Przesuniecie", c.shift);
            auto* from = in<QComboBox>(dialog, "D1_ComboBox_Parametry_Zakres_Od");
            auto* to = in<QComboBox>(dialog, "D1_ComboBox_Parametry_Zakres_Do");
            auto* line = in<QLabel>(dialog, "Label8");
            // Label10 shows row 629 for plus and row 628 for minus.
            EXPECT_EQ(in<QLabel>(dialog, "Label10")->text(), win.text(c.direction == plus ? 629 : 628));
            // The range lists hold 1 to 255 at positions 0 to 254, hence the + 1.
            EXPECT_EQ(from->currentIndex() + 1, c.from);
            EXPECT_EQ(to->currentIndex() + 1, c.to);
            if (c.none) {
                EXPECT_EQ(line->text(), win.text(632) + win.text(647));
                // With no keypad numbers the line is styled in red, and the range lists are
                // disabled.
                EXPECT_TRUE(line->styleSheet().contains("#ff0000"));
                EXPECT_FALSE(from->isEnabled());
                EXPECT_FALSE(to->isEnabled());
            } else {
                const QStringList parts = QString::fromLatin1(c.numbers).split('|');
                // The parts keep their leading space (" 1"), so the expected text is the
                // concatenated rows with the numbers between them.
                EXPECT_EQ(line->text(), win.text(632) + win.text(633) + parts[0] + win.text(634) + parts[1]);
                EXPECT_FALSE(line->styleSheet().contains("#ff0000"));
            }
            click(dialog, "D1_Button_Zatwierdz_zmiane_Parametrow");
            EXPECT_EQ(dialog.isVisible(), c.none);
        });
        doubleClick(grid, 1, 3);
        if (c.none) {
            ASSERT_EQ(win.boxes.boxes.size(), 1u);
            EXPECT_EQ(win.boxes.boxes[0].text, win.text(660));
            EXPECT_EQ(win.boxes.boxes[0].flags, MbWarning);
        } else {
            EXPECT_TRUE(win.boxes.boxes.empty());
            // The shift can exceed a byte (900), so it is stored big-endian in the two bytes at
            // 1020 and 1021. From and To follow at 1022 and 1023.
            EXPECT_EQ(win.w.window->settingsSession().image().bigEndian16(1020), c.shift);
            EXPECT_EQ(win.byte(1022), c.from);
            EXPECT_EQ(win.byte(1023), c.to);
            // The direction is also bit 5 of byte 1016, which is the model's Option6 list value.
            EXPECT_EQ((win.byte(1016) >> 5) & 1, c.direction); // option 6 carries the direction
            EXPECT_EQ(win.model().listValue(SettingsList::Option6), c.direction);
        }
    }
}

TEST(RowEditDialog, ParametersInterlockAdminCodeAndFirstFocus)
{
    Window win;
    auto* grid = win.find<ParametersGrid>("D1_StringGrid_Parametry");
    // A value the unit holds beyond what the lists offer (60 months) is kept, not changed.
    win.model().setParameter(ParameterRow::ServiceMonths, "60");
    // Lock 7 s picked beside 250 s: the delay moves to 240 s; 250 s picked beside 7 s: the lock
    // time moves to 5 s. The admin code with the reserved prefix is refused; unticked is "none".
    win.dialog.actions.push_back([&](QDialog& dialog) {
        auto* lock = in<QComboBox>(dialog, "D1_ComboBox_Parametry_Czas_zamka");
        auto* delay = in<QComboBox>(dialog, "D1_ComboBox_Parametry_Opoznienie");
        // Index 25 of the delay list is 250 s, set without activated so that only the lock pick
        // below triggers the first interlock.
        delay->setCurrentIndex(25);
        pick(dialog, "D1_ComboBox_Parametry_Czas_zamka", 7);
        // 7 s beside 250 s: the delay steps down to 240 s.
        EXPECT_EQ(delay->currentText(), "240");
        pick(dialog, "D1_ComboBox_Parametry_Opoznienie", 25);
        // Re-picking 250 s beside 7 s moves the lock to 5 s instead. The pair 5 and 250 comes to
        // the 255 expected in byte 1017.
        EXPECT_EQ(lock->currentText(), "5");
        // Each interlock move raises a box: 662 for the delay, then 663 for the lock, as a
        // warning.
        ASSERT_EQ(win.boxes.boxes.size(), 2u);
        EXPECT_EQ(win.boxes.boxes[0].text, win.text(662));
        EXPECT_EQ(win.boxes.boxes[1].text, win.text(663));
        EXPECT_EQ(win.boxes.boxes[1].flags, MbWarning);

        auto* box = in<QCheckBox>(dialog, "D1_CheckBox_Kod_Administratora");
        auto* admin = in<QLineEdit>(dialog, "D1_Edit_Parametry_Kod_Administratora");
        // Ticking the box shows the code edit, filled with six zeros.
        box->click();
        EXPECT_TRUE(admin->isVisible());
        EXPECT_EQ(admin->text(), "000000");
        admin->clear();
        // The letter is not taken, so six digits remain.
        QTest::keyClicks(admin, "94631x2");
        EXPECT_EQ(admin->text(), "946312");
        // A code with the reserved prefix is refused with 661, and the dialog stays open.
        click(dialog, "D1_Button_Zatwierdz_zmiane_Parametrow");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(win.boxes.boxes.back().text, win.text(661));
        // Unticked again, the admin code is stored as none.
        box->click();
        EXPECT_FALSE(admin->isVisible());
        auto* password = in<QLineEdit>(dialog, "D1_Edit_Parametry_Haslo_Instalatora");
        password->clear();
        // "42" is stored padded as 0042, two digits per byte as plain numbers: 0 in byte 1000 and
        // 42 in byte 1001.
        QTest::keyClicks(password, "42");
        click(dialog, "D1_Button_Zatwierdz_zmiane_Parametrow");
        EXPECT_FALSE(dialog.isVisible());
    });
    doubleClick(grid, 1, 1);
    EXPECT_EQ(win.byte(1018), 60);
    EXPECT_EQ(win.byte(1017), 255); // 250 s + 5 s
    EXPECT_EQ(win.model().parameter(ParameterRow::InstallerPassword), "0042");
    EXPECT_EQ(win.byte(1000), 0);
    EXPECT_EQ(win.byte(1001), 42);
    EXPECT_EQ(shownText(win.model().parameterCell(ParameterRow::AdminCode), kEnglish), "none");
    // "None" is written as 0x7F in each of the three code bytes.
    for (int offset : {1005, 1006, 1007})
        EXPECT_EQ(win.byte(offset), 0x7F);

    // A ticked short code is padded to six digits (BCD 00 01 23).
    win.dialog.actions.push_back([&](QDialog& dialog) {
        in<QCheckBox>(dialog, "D1_CheckBox_Kod_Administratora")->click();
        auto* admin = in<QLineEdit>(dialog, "D1_Edit_Parametry_Kod_Administratora");
        admin->clear();
        QTest::keyClicks(admin, "123");
        click(dialog, "D1_Button_Zatwierdz_zmiane_Parametrow");
    });
    doubleClick(grid, 1, 1);
    EXPECT_EQ(win.byte(1005), 0x00);
    EXPECT_EQ(win.byte(1006), 0x01);
    EXPECT_EQ(win.byte(1007), 0x23);

    // The row double-clicked chooses the first focus; row 7 with a code focuses the code.
    const char* const focus[] = {"D1_ComboBox_Parametry_Zakres_Od", "D1_ComboBox_Parametry_Zakres_Do",
                                 "D1_ComboBox_Parametry_Przesuniecie", "D1_ComboBox_Parametry_Czas_zamka",
                                 "D1_ComboBox_Parametry_Opoznienie", "D1_Edit_Parametry_Haslo_Instalatora",
                                 "D1_Edit_Parametry_Kod_Administratora"};
    // Each row focuses the widget at the same place in focus. Row 7 focuses the code edit because
    // the code ticked just before is still set.
    for (int row = 1; row <= 7; ++row) {
        // row is copied into the action; focus is read through the reference, and it outlives the
        // loop.
        win.dialog.actions.push_back([&, row](QDialog& dialog) {
            ASSERT_NE(dialog.focusWidget(), nullptr) << row;
            EXPECT_EQ(dialog.focusWidget()->objectName(), focus[row - 1]) << row;
        });
        doubleClick(grid, 1, row);
    }
}

TEST(RowEditDialog, RingingOfOneApartmentAndOfAll)
{
    Window win;
    // The ringing grid is on tab 1.
    win.showPage(1);
    auto* grid = win.find<RingingGrid>("D1_StringGrid_Ustawienia_Dzwonienia");
    const char* const lists[4] = {"D1_ComboBox_Ustawienia_Dzwonkow_Liczba_dzwonkow",
                                  "D1_ComboBox_Ustawienia_Dzwonkow_Ton_dzwonka",
                                  "D1_ComboBox_Ustawienia_Dzwonkow_Glosno_Cicho",
                                  "D1_ComboBox_Ustawienia_Dzwonkow_Podzwanianie"};
    // One apartment (29): the lists show its values; Accept writes its four cells.
    win.dialog.actions.push_back([&](QDialog& dialog) {
        EXPECT_EQ(in<QLabel>(dialog, "D1_Label_Ustawienia_Dzwonkow_Nr_Lokalu")->text(), "29");
        EXPECT_EQ(in<QLabel>(dialog, "D1_Label_Ustawienia_Dzwonkow_Tytul_okienka_zmiany")->text(), win.text(580));
        // The "ring tone" tick box belongs to the all-apartments form only, so it is hidden for
        // one apartment.
        EXPECT_FALSE(in<QCheckBox>(dialog, "CheckBox_TDzw")->isVisible());
        EXPECT_EQ(in<QComboBox>(dialog, lists[1])->currentText(), "3");
        // Position 5 of the rings list gives 5, while position 0 gives 1 for tone and for
        // loud/silent and 0 for open info. The lists do not all start at the same value.
        const int positions[4] = {5, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            in<QComboBox>(dialog, lists[i])->setCurrentIndex(positions[i]);
        click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_dzwonkow");
    });
    // Column 37 of row 3 is apartment 29, per the label checked in the action.
    doubleClick(grid, 37, 3); // apartment 29
    // Ringing cells are right-aligned to three characters, hence the leading spaces.
    EXPECT_EQ(win.model().ringingCell(29, RingingColumn::Rings), "  5");
    EXPECT_EQ(win.model().ringingCell(29, RingingColumn::Tone), "  1");
    EXPECT_EQ(win.model().ringingCell(29, RingingColumn::LoudSilent), "  1");
    EXPECT_EQ(win.model().ringingCell(29, RingingColumn::OpenInfo), "  0");

    auto* global = win.find<QPushButton>("D1_BitBtn_Ustawienia_Dzwonienia_Globalne");
    // All apartments, nothing ticked: refused with 594, the dialog stays.
    win.dialog.actions.push_back([&](QDialog& dialog) {
        // For all apartments the number label stays empty. Only the rings box is ticked when the
        // dialog opens, so the tone list starts disabled.
        EXPECT_TRUE(in<QLabel>(dialog, "D1_Label_Ustawienia_Dzwonkow_Nr_Lokalu")->text().isEmpty());
        EXPECT_TRUE(in<QCheckBox>(dialog, "CheckBox_LDzw")->isChecked());
        EXPECT_FALSE(in<QComboBox>(dialog, lists[1])->isEnabled());
        // Unticking the only ticked box leaves nothing to change, which Accept refuses with 594.
        in<QCheckBox>(dialog, "CheckBox_LDzw")->click();
        click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_dzwonkow");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(win.boxes.texts().last(), win.text(594));
    });
    QTest::mouseClick(global, Qt::LeftButton);

    // Only "Ring tone" ticked, tone 4, answered No, then Yes.
    for (const int answer : {int(IdNo), int(IdYes)}) {
        // The recorder answers the next question box with this answer: No first, then Yes.
        win.boxes.answers.push_back(answer);
        win.dialog.actions.push_back([&](QDialog& dialog) {
            // Each opening starts with only the rings box ticked, so this swaps it for the tone
            // box and enables the tone list alone.
            in<QCheckBox>(dialog, "CheckBox_LDzw")->click();
            in<QCheckBox>(dialog, "CheckBox_TDzw")->click();
            EXPECT_FALSE(in<QComboBox>(dialog, lists[0])->isEnabled());
            EXPECT_TRUE(in<QComboBox>(dialog, lists[1])->isEnabled());
            // Position 3 is tone 4.
            in<QComboBox>(dialog, lists[1])->setCurrentIndex(3);
            click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_dzwonkow");
            EXPECT_FALSE(dialog.isVisible());
        });
        QTest::mouseClick(global, Qt::LeftButton);
        EXPECT_EQ(win.boxes.boxes.back().text, win.text(595));
        EXPECT_EQ(win.boxes.boxes.back().flags, MbQuestion);
        // No leaves every tone at the 3 it held before; Yes sets tone 4 for apartments 1 to 255.
        // Apartment 29's own rings stay 5 in either case.
        const int tone = answer == IdYes ? 4 : 3;
        EXPECT_EQ(win.model().ringingCell(1, RingingColumn::Tone), QStringLiteral("  %1").arg(tone));
        EXPECT_EQ(win.model().ringingCell(255, RingingColumn::Tone), QStringLiteral("  %1").arg(tone));
        EXPECT_EQ(win.model().ringingCell(29, RingingColumn::Rings), "  5");
    }
    // The pass after the global change stored tone 4 (nibble 3) for everyone, apartment 29's
    // own rings and every other value as they were.
    const ConfigImage& image = win.w.window->settingsSession().image();
    for (int n : {1, 28, 29, 30, 255}) {
        // The nibble tables start at 640 for tones and 512 for rings. Tone 4 is stored as nibble
        // 3, and rings as their count.
        EXPECT_EQ(image.apartmentNibble(640, n), 3) << n;
        EXPECT_EQ(image.apartmentNibble(512, n), n == 29 ? 5 : 2) << n;
    }
}

TEST(RowEditDialog, CaptionsFollowALanguageSwitchMadeWhileHidden)
{
    Window win;
    auto* grid = win.find<CodesGrid>("D1_StringGrid_Kody_Lokali");
    // Language 2 sits between English and Polish to check a third table of captions. The switch is
    // made while the dialog is hidden, before each opening.
    for (const int language : {kEnglish, 2, kPolish}) {
        win.w.window->changeInterfaceLanguage(language);
        win.dialog.actions.push_back([&, language](QDialog& dialog) {
            EXPECT_EQ(in<QPushButton>(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokalu")->text(),
                      uiText(language, 554));
            // The title does not change with the language.
            EXPECT_EQ(dialog.windowTitle(), "VELX v3.12");
        });
        doubleClick(grid, 3, 1);
        win.dialog.actions.push_back([&, language](QDialog& dialog) {
            // Only the open page's group box is shown: GroupBox2 for the hotel page and GroupBox1
            // hidden.
            EXPECT_EQ(in<QGroupBox>(dialog, "GroupBox2")->isVisible(), true);
            EXPECT_EQ(in<QGroupBox>(dialog, "GroupBox1")->isVisible(), false);
            EXPECT_EQ(in<QPushButton>(dialog, "D1_Button_Anuluj_zmiane_ustawien_hotelowych")->text(),
                      uiText(language, 570));
            // Accept is the default button on the hotel page, which is what makes Return and Enter
            // run its checks.
            EXPECT_TRUE(in<QPushButton>(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_hotelowych")->isDefault());
            EXPECT_FALSE(in<QPushButton>(dialog, "D1_Button_Anuluj_zmiane_ustawien_hotelowych")->isDefault());
        });
        emit win.find<HotelGrid>("D1_StringGrid_Ustawienia_Hotelowe")->editRequested(0);
    }
    // Two dialogs for each of three languages.
    EXPECT_EQ(win.dialog.shown, 6);
}

TEST(RowEditDialog, ImportCodesTakesTheChosenRangeFromTheChosenFile)
{
    Window win;
    // A file whose apartments 5..7 have codes the window does not have.
    const QString source = win.w.dir.filePath("old.vel");
    {
        SettingsSession file(kEnglish);
        for (int n = 1; n <= 255; ++n)
            file.model().setCode(n, QStringLiteral("%1").arg(n % 100, 4, 10, QLatin1Char('1')));
        // The codes set on the model are committed before the save, so the file holds them.
        file.commitEdit();
        const Failure error = file.save(source);
        ASSERT_FALSE(error) << failureText(kEnglish, error).toStdString();
    }
    const QString before4 = win.model().code(4), before5 = win.model().code(5), before8 = win.model().code(8);
    ASSERT_NE(before5, "1115");
    QString title;
    // Replaces the file chooser. It records the title it was asked with and always answers with
    // the saved file.
    win.w.window->setFileDialogHandler([&](bool, const QString& dialogTitle, const QString&, const QString&) {
        title = dialogTitle;
        return source;
    });
    auto* action = win.find<QAction>("Importujkody1");
    ASSERT_TRUE(action->isEnabled());
    EXPECT_EQ(action->text().remove('&'), "Import codes");

    // The range page cancelled: nothing imported.
    action->trigger();
    EXPECT_EQ(title, win.text(679));
    EXPECT_EQ(win.model().code(5), before5);

    win.dialog.actions.push_back([&](QDialog& dialog) {
        EXPECT_TRUE(in<QGroupBox>(dialog, "GroupBox9")->isVisible());
        auto* from = in<QComboBox>(dialog, "ComboBox_import_od");
        auto* to = in<QComboBox>(dialog, "ComboBox_import_do");
        EXPECT_EQ(from->currentText(), "1");
        EXPECT_EQ(to->currentText(), "255");
        // To is set to 100 without activated, so picking From 200 next pulls From back to 100 and
        // To keeps 100.
        to->setCurrentIndex(99);
        pick(dialog, "ComboBox_import_od", 199); // from 200 while to is 100: pulled back to 100
        EXPECT_EQ(from->currentText(), "100");
        EXPECT_EQ(to->currentText(), "100");
        // Positions 4 and 6 are apartments 5 to 7.
        pick(dialog, "ComboBox_import_od", 4);
        pick(dialog, "ComboBox_import_do", 6);
        click(dialog, "D1_Button_Zatwierdz_zmiane_ustawien_importu");
    });
    action->trigger();
    // One range page for each trigger: the cancelled one and this one.
    EXPECT_EQ(win.dialog.shown, 2);
    EXPECT_EQ(win.model().code(5), "1115");
    EXPECT_EQ(win.model().code(7), "1117");
    EXPECT_EQ(win.model().code(4), before4);
    EXPECT_EQ(win.model().code(8), before8);
    // Importing leaves the window's own file name unset, so the source file is not adopted.
    EXPECT_TRUE(win.w.window->settingsSession().fileName().isEmpty());
    EXPECT_TRUE(win.boxes.boxes.empty());
}

TEST(RowEditDialog, VersionPageWithoutNetworkShowsTheAddressWhyAndABrowserButton)
{
    Window win(QStringLiteral("[Update]\nUrl=https://127.0.0.1:9/\n"));
    auto* action = win.find<QAction>("Sprwersj2");
    ASSERT_TRUE(action->isEnabled());
    // lang is copied by an init-capture into the action, because a structured binding cannot be
    // captured directly before C++20.
    for (const auto& [language, lang] : {std::pair{kEnglish, "en"}, std::pair{kPolish, "pl"}}) {
        win.w.window->changeInterfaceLanguage(language);
        win.update.actions.push_back([&, lang = lang](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "VELX v 3.12.0.4");
            EXPECT_TRUE(in<QGroupBox>(dialog, "GroupBox10")->isVisible());
            auto* view = dialog.findChild<UpdateCheckView*>();
            ASSERT_NE(view, nullptr);
            // The fetch fails in the background; this waits up to 15 s for the fallback instead of
            // a fixed delay.
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->showsFallback(); }, 15000));
            const QString address = in<QLabel>(dialog, "UpdateCheckAddress")->text();
            // The shown address is the configured Url followed by update/chkupdate.php with the
            // version, the program and the two-letter language, which follows the switch made
            // before each opening.
            EXPECT_EQ(address, QStringLiteral("https://127.0.0.1:9/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=") + lang);
            EXPECT_FALSE(in<QLabel>(dialog, "UpdateCheckReason")->text().isEmpty());
            EXPECT_TRUE(in<QPushButton>(dialog, "UpdateCheckOpenInBrowser")->isVisible());
            // In the fallback the page browser is hidden, and the button to open the address in a
            // browser is shown instead.
            EXPECT_FALSE(in<QWidget>(dialog, "WebBrowser1")->isVisible());
            click(dialog, "Button_sprawdz_wersje");
            EXPECT_FALSE(dialog.isVisible());
        });
        action->trigger();
    }
    // One dialog for each language.
    EXPECT_EQ(win.update.shown, 2);
}

TEST(RowEditDialog, VersionPageRefusesAnAddressThatIsNotHttps)
{
    Window win(QStringLiteral("[Update]\nUrl=http://updates.example/\n"));
    win.update.actions.push_back([&](QDialog& dialog) {
        auto* view = dialog.findChild<UpdateCheckView*>();
        ASSERT_NE(view, nullptr);
        // A non-https Url is refused before any request: the fallback is there at once, nothing is
        // loading, and the reason is row 794.
        EXPECT_TRUE(view->showsFallback());
        EXPECT_FALSE(view->loading());
        EXPECT_EQ(in<QLabel>(dialog, "UpdateCheckReason")->text(), win.text(794));
        EXPECT_FALSE(in<QPushButton>(dialog, "UpdateCheckOpenInBrowser")->isEnabled());
        // A fetched page cannot make the view read a local file as its picture.
        const QString local = win.w.dir.filePath("picture.txt");
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("local");
        file.close();
        auto* browser = in<QTextBrowser>(dialog, "WebBrowser1");
        // loadResource for a local file returns an invalid QVariant, so a fetched page cannot show
        // it as a picture.
        EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(local)).isValid());
        // OK while nothing loads closes as well.
        click(dialog, "Button_sprawdz_wersje");
    });
    win.find<QAction>("Sprwersj2")->trigger();
    EXPECT_EQ(win.update.shown, 1);
}

// A server that takes the connection and never answers: the page gives up after its time-out
// (shortened here) and says so, and OK closes at once.
TEST(RowEditDialog, VersionPageGivesUpOnAServerThatNeverAnswers)
{
    QTcpServer silent;
    // Listens on any free local port. The connection is taken, but nothing is ever written back,
    // so the request hangs until the view's time-out.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Window win(QStringLiteral("[Update]\nUrl=https://127.0.0.1:%1/\n").arg(silent.serverPort()));
    auto* view = win.w.window->rowEdits().updateCheckWindow()->view();
    // 300 ms instead of kTimeoutMs, so the give-up comes within the 10 s wait.
    view->setTimeout(300);
    win.update.actions.push_back([&](QDialog& dialog) {
        EXPECT_TRUE(view->loading());
        EXPECT_TRUE(in<QWidget>(dialog, "UpdateCheckBusy")->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->showsFallback(); }, 10000));
        EXPECT_FALSE(in<QWidget>(dialog, "UpdateCheckBusy")->isVisible());
        // The time-out is reported with reason 791, and the busy widget is hidden.
        EXPECT_EQ(in<QLabel>(dialog, "UpdateCheckReason")->text(), win.text(791));
        click(dialog, "Button_sprawdz_wersje");
    });
    win.find<QAction>("Sprwersj2")->trigger();
    EXPECT_EQ(win.update.shown, 1);

    // OK while the request is still under way stops it and closes.
    view->setTimeout(UpdateCheckView::kTimeoutMs);
    win.update.actions.push_back([&](QDialog& dialog) {
        EXPECT_TRUE(view->loading());
        click(dialog, "Button_sprawdz_wersje");
        EXPECT_FALSE(view->loading());
        EXPECT_FALSE(dialog.isVisible());
    });
    win.find<QAction>("Sprwersj2")->trigger();
    EXPECT_EQ(win.update.shown, 2);
}

// The update check's own window opens within a small screen, centred on the main window.
TEST(RowEditDialog, VersionWindowFitsASmallScreen)
{
    // An http Url is refused without a request, so this needs no network.
    Window win(QStringLiteral("[Update]\nUrl=http://updates.example/\n")); // refused at once: no network
    const QRect room(0, 0, 800, 470);
    setAvailableRoomOverride(room);
    // Restores the real screen area on every exit, including a failed ASSERT.
    const auto restore = qScopeGuard([] { setAvailableRoomOverride(std::nullopt); });
    win.update.actions.push_back([&](QDialog& dialog) {
        const QRect framed = dialog.frameGeometry();
        // The frame, title bar included, must lie inside the reduced area.
        EXPECT_TRUE(room.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                           << framed.height();
        EXPECT_TRUE(in<QPushButton>(dialog, "Button_sprawdz_wersje")->isVisible());
    });
    win.find<QAction>("Sprwersj2")->trigger();
    EXPECT_EQ(win.update.shown, 1);
}

TEST(RowEditDialog, TheGridsOpenItFromTheKeyboardAndTheCursorStaysOnTheCell)
{
    Window win;
    auto* codes = win.find<CodesGrid>("D1_StringGrid_Kody_Lokali");
    // Return, the keypad's Enter (sent with KeypadModifier, as the keypad sends it), F2 and Space
    // each open the dialog once.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_F2, Qt::NoModifier},
                {Qt::Key_Space, Qt::NoModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        codes->setFocus();
        // Row 3, column 5 is apartment 24, as the label check confirms.
        codes->setCurrentIndex(codes->model()->index(3, 5)); // apartment 24
        win.dialog.actions.push_back([&](QDialog& dialog) {
            EXPECT_EQ(in<QLabel>(dialog, "D1_Label_Ustawienia_Kodow_Nr_Lokalu")->text(), "24");
        });
        const int before = win.dialog.shown;
        QTest::keyClick(codes, k.key, k.modifiers);
        EXPECT_EQ(win.dialog.shown, before + 1);
        // After the dialog closes, the cursor is on the same cell and the focus has come back to
        // the grid.
        EXPECT_EQ(codes->currentIndex(), codes->model()->index(3, 5));
        EXPECT_EQ(codes->window()->focusWidget(), codes);
    }
    // Arrow keys only move; Ctrl+Enter is not an edit key.
    const int before = win.dialog.shown;
    // Right moves the cursor one column to (3, 6), and Ctrl+Return after it opens nothing.
    QTest::keyClick(codes, Qt::Key_Right);
    QTest::keyClick(codes, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(win.dialog.shown, before);
    EXPECT_EQ(codes->currentIndex(), codes->model()->index(3, 6));

    // The parameters grid opens page 3, the hotel grid page 2, the ringing grid page 4.
    const struct {
        const char* grid;
        int page;
        int tab;
    } grids[] = {{"D1_StringGrid_Parametry", TForm_Panel_Edycji::ParametersPage, 0},
                 {"D1_StringGrid_Ustawienia_Dzwonienia", TForm_Panel_Edycji::RingingPage, 1}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        win.showPage(g.tab);
        auto* grid = win.find<QAbstractItemView>(g.grid);
        ASSERT_NE(grid, nullptr);
        grid->setCurrentIndex(grid->model()->index(2, 1));
        int page = 0;
        // The driven dialog is the row edit dialog, found by its object name, so the cast reaches
        // its page().
        win.dialog.actions.push_back([&](QDialog& dialog) { page = static_cast<TForm_Panel_Edycji&>(dialog).page(); });
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(page, g.page);
    }
}

TEST(RowEditDialog, CtrlGJumpsToAnApartmentOnTheCurrentPage)
{
    Window win;
    ModalDriver ask{QStringLiteral("InputDialog_Nr_Lokalu")};
    auto* codes = win.find<CodesGrid>("D1_StringGrid_Kody_Lokali");
    ask.actions.push_back([](QDialog& dialog) {
        auto* spin = dialog.findChild<QSpinBox*>();
        ASSERT_NE(spin, nullptr);
        spin->selectAll();
        // selectAll first, so the typed digits replace the spin box's value rather than adding to
        // it.
        QTest::keyClicks(spin, QStringLiteral("137"));
        QTest::keyClick(spin, Qt::Key_Return);
    });
    QTest::keyClick(win.w.window.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(ask.shown, 1);
    // On the codes page, apartment 137 is at row 14, column 8.
    EXPECT_EQ(codes->currentIndex(), codes->model()->index(14, 8));
    EXPECT_EQ(codes->selectedApartment(), 137);

    // On the ringing page its grid moves, to the apartment's first column.
    win.showPage(1);
    auto* ringing = win.find<RingingGrid>("D1_StringGrid_Ustawienia_Dzwonienia");
    // Sets the value directly and accepts, without typing.
    ask.actions.push_back([](QDialog& dialog) { static_cast<QInputDialog&>(dialog).setIntValue(255); dialog.accept(); });
    win.find<QAction>("Action_Przejdz_do_lokalu")->trigger();
    // On the ringing page, apartment 255 goes to row 26 and its first column, 21.
    EXPECT_EQ(ringing->currentIndex(), ringing->model()->index(26, 21));
    EXPECT_EQ(ringing->selectedApartment(), 255);
    // Cancelled: nothing moves.
    ask.actions.push_back([](QDialog& dialog) { dialog.reject(); });
    win.find<QAction>("Action_Przejdz_do_lokalu")->trigger();
    EXPECT_EQ(ringing->selectedApartment(), 255);
    // Ctrl+G, then the action twice: three asks, the cancelled one moving nothing.
    EXPECT_EQ(ask.shown, 3);
}

TEST(RowEditDialog, EveryPageFitsASmallScreenAndScrollsWhatDoesNotFit)
{
    Window win;
    const QRect room(0, 0, 800, 470); // 1600 x 1000 at 200 %, less a panel
    setAvailableRoomOverride(room);
    const auto restore = qScopeGuard([] { setAvailableRoomOverride(std::nullopt); });
    bool someScrolled = false;
    // Page 9 is the range page seen in the import test. Each page is set up and shown without
    // exec, so its geometry can be read while it is open.
    for (const int page : {1, 2, 3, 4, 9}) {
        SCOPED_TRACE(page);
        // Shown as exec() shows it, in the longest captions there are.
        win.w.window->changeInterfaceLanguage(kGerman);
        win.w.window->rowEdits().Ustaw_Formatke_Panelow_Edycji(page);
        TForm_Panel_Edycji* dialog = win.w.window->rowEdits().rowEditDialog();
        dialog->show();
        QCoreApplication::processEvents();
        const QRect framed = dialog->frameGeometry(); // the frame as the window system gave it
        EXPECT_TRUE(room.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                           << framed.height();
        // The minimum height is below the room and the maximum height above the current height, so
        // the user can still resize the dialog in either direction.
        EXPECT_LT(dialog->minimumHeight(), room.height());
        EXPECT_GT(dialog->maximumHeight(), dialog->height()); // it can be resized
        // What does not fit is reached by scrolling.
        QGroupBox* box = dialog->pageBox(page);
        auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("ScrollArea_Strony"));
        ASSERT_NE(scroll, nullptr);
        // The 12 matches the vertical margin around the page box in the size check below. A box
        // taller than the viewport less that margin has to scroll.
        if (box->height() + 12 > scroll->viewport()->height()) {
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
            someScrolled = true;
        }
        // Hidden before the next page is set up.
        dialog->reject();
    }
    // At least one page must scroll; the parameters page alone is taller than 470.
    EXPECT_TRUE(someScrolled); // the parameters page is higher than such a screen
    // With room to spare, the dialog is the page's size, as designed.
    setAvailableRoomOverride(QRect(0, 0, 3000, 2000));
    win.w.window->rowEdits().Ustaw_Formatke_Panelow_Edycji(TForm_Panel_Edycji::CodePage);
    TForm_Panel_Edycji* dialog = win.w.window->rowEdits().rowEditDialog();
    // With room to spare, the dialog is the page box plus 16 wide and 12 high.
    EXPECT_EQ(dialog->size(), dialog->pageBox(TForm_Panel_Edycji::CodePage)->size() + QSize(16, 12));
}

TEST(RowEditDialog, ParametersCaptionsShowTheirWholeLines)
{
    // Every caption as high as its lines need (the two-line shift caption with its descenders),
    // in the program's own look.
    applyIcebergClassico(application());
    // Clears the program's style sheet afterwards, so later tests use the plain look.
    const auto plainLook = qScopeGuard([] { application().setStyleSheet(QString()); });
    Window win;
    auto* grid = win.find<ParametersGrid>("D1_StringGrid_Parametry");
    QStringList cut;
    win.dialog.actions.push_back([&](QDialog& dialog) {
        for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
            if (!box->isVisible())
                continue;
            // A group box shorter than its minimum size hint cuts off its contents.
            if (box->height() < box->minimumSizeHint().height())
                cut << QStringLiteral("group %1 (%2 < %3)").arg(box->title()).arg(box->height()).arg(box->minimumSizeHint().height());
            // The title, along the top, clear of the first row.
            for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!box->title().isEmpty() && child->isVisible() && child->y() < box->fontMetrics().height())
                    cut << QStringLiteral("under the title %1 (%2 < %3)").arg(box->title()).arg(child->y()).arg(box->fontMetrics().height());
        }
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            // Word-wrapped labels are skipped; only labels with explicit line breaks have a fixed
            // number of lines.
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
                continue;
            // One line more than the number of '\n', each needing the font's line height.
            const int lines = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
            if (label->height() < lines * label->fontMetrics().height())
                cut << QStringLiteral("%1 (%2 < %3)").arg(label->text()).arg(label->height()).arg(lines * label->fontMetrics().height());
        }
        // Cancel closes without writing anything.
        click(dialog, "D1_Button_Anuluj_zmiane_Parametrow");
    });
    win.showPage(0);
    doubleClick(grid, 1, 1);
    // An empty queue proves the dialog opened and its action ran.
    EXPECT_TRUE(win.dialog.actions.empty()); // the dialog was there
    // Each cut caption is listed with its height and the height it needs, so a failure names every
    // one of them.
    EXPECT_EQ(cut, QStringList());
}
