// The undo history of the main window: every kind of edit undone and redone to the exact bytes,
// the clean state after a save, reads undone, Open and New starting over, the captions of the
// Edit menu in three languages, and Ctrl+Z left to a line edit that has the focus.

#include "gui/shell/gui_test_support.h"
#include "settings/row_edit_commands.h"
#include "texts/texts_commands.h"

#include "codes/code_table_dialog.h"
#include "common/central_versions.h"
#include "compare/compare_commands.h"
#include "compare/compare_window.h"
#include "history/edit_history.h"
#include "history/history_window.h"
#include "settings/row_edit_dialog.h"
#include "settings/settings_list_names.h"
#include "shell/window_widgets.h"
#include "texts/texts_tab.h"
#include "ui_language/edit_step_words.h"

#include <QAbstractButton>
#include <QAction>
#include <QRadioButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUndoStack>
#include <QUndoView>

using namespace velx;
using namespace velx::testing;

QT_BEGIN_NAMESPACE
// Failures show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// What an undo must put back exactly: the image's bytes, the central version, the description
// (kept in the settings file beside the image), the texts.
struct Shown {
    QByteArray image;
    int centralVersion = 0;
    QString description;
    QByteArray texts;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shown(const TForm_Main& window)
{
    const auto image = window.settingsSession().image().bytes();
    const auto texts = const_cast<TForm_Main&>(window).textsSession().textArea();
    return {QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())),
            window.settingsSession().centralVersionCode(), window.settingsSession().model().description(),
            QByteArray(reinterpret_cast<const char*>(texts.data()), qsizetype(texts.size()))};
}

struct Window {
    Window()
    {
        // The texts tab is service work: shown through service mode.
        w.window->state().serviceMode = true;
        w.window->Wybor_Urzadzenia(1, false);
    }
    template <typename T = QWidget>
    T* find(const char* name) const { return w.find<T>(name); }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QUndoStack& stack() const { return *w.window->editHistory().stack(); }
    TForm_Panel_Edycji& rowEditor() const { return *w.window->rowEdits().rowEditor(); }
    void undo() const { action("Action_Edycja_Cofnij")->trigger(); }
    void redo() const { action("Action_Edycja_Ponow")->trigger(); }
    QString undoCaption() const { return withoutMnemonic(action("Action_Edycja_Cofnij")->text()); }
    QString redoCaption() const { return withoutMnemonic(action("Action_Edycja_Ponow")->text()); }
    // A user's pick in a list of the first settings tab.
    void pick(SettingsList list, int position) const
    {
        auto* box = w.window->findChild<QComboBox*>(listObjectName(list));
        box->setCurrentIndex(position);
        emit box->activated(position);
    }
    void setCode(int apartment, const QString& code) const
    {
        rowEditor().prepareCode(apartment);
        rowEditor().findChild<QLineEdit*>(QStringLiteral("D1_Edit_Ustawienia_Kodow_kod_lokalu"))->setText(code);
        rowEditor().D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick();
    }
    QLineEdit* textField(int group, int number) const
    {
        return w.window->findChild<QLineEdit*>(QStringLiteral("D1_Edit_Jezyk_%1_nr_%2").arg(group).arg(number));
    }

    BoxRecorder boxes; // questions answered Yes
    WindowOnSimulator w;
};

void setUnitText(device::SimulatedCentralUnit& unit, int address, const QByteArray& codes)
{
    std::copy_n(codes.constData(), 6, unit.texts().begin() + 6 * address);
}

void chooseList(const Window& win, const char* name, int position)
{
    auto* box = win.find<QComboBox>(name);
    box->setCurrentIndex(position);
    emit box->activated(position);
}

// A settings file holding code 4321 for apartments 1..255 (a file of its own session).
QString codesFile(const Window& win)
{
    SettingsSession file(kEnglish);
    for (int n = 1; n <= 255; ++n)
        file.model().setCode(n, QStringLiteral("4321"));
    file.commitEdit();
    const QString path = win.w.dir.filePath(QStringLiteral("codes.vel"));
    EXPECT_FALSE(file.save(path));
    return path;
}

struct EditCase {
    const char* name;
    const char* undoCaption; // English
    std::function<void(Window&)> before; // what the edit needs first (not part of the step)
    std::function<void(Window&)> edit;
};

const EditCase kEdits[] = {
    {"code", "Undo code of apartment 33", {}, [](Window& win) { win.setCode(33, QStringLiteral("1234")); }},
    {"hotel zone", "Undo hotel zone 3", {},
     [](Window& win) {
         win.rowEditor().prepareHotelZone(3);
         const std::pair<const char*, int> values[] = {
             {"D1_ComboBox_Ustawienia_Hotelowe_Od", 10},      {"D1_ComboBox_Ustawienia_Hotelowe_Do", 20},
             {"D1_ComboBox_Ustawienia_Hotelowe_Przesuniecie", 255}, {"D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1", 25},
             {"D1_ComboBox_Ustawienia_Hotelowe_Adres_1", 7},  {"D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_2", 30},
             {"D1_ComboBox_Ustawienia_Hotelowe_Adres_2", 9}};
         for (const auto& [list, value] : values)
             win.rowEditor().findChild<QComboBox*>(QLatin1String(list))->setCurrentIndex(value);
         win.rowEditor().D1_Button_Zatwierdz_zmiane_ustawien_hotelowychClick();
     }},
    {"parameters", "Undo parameters of the unit", {},
     [](Window& win) {
         win.rowEditor().prepareParameters(4);
         win.rowEditor().findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Parametry_Czas_zamka"))->setCurrentIndex(6);
         win.rowEditor().D1_Button_Zatwierdz_zmiane_ParametrowClick();
     }},
    {"ringing", "Undo ringing of apartment 29", {},
     [](Window& win) {
         win.rowEditor().prepareRinging(29);
         win.rowEditor().findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Ustawienia_Dzwonkow_Ton_dzwonka"))->setCurrentIndex(0);
         win.rowEditor().D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick();
     }},
    {"ringing of all", "Undo ringing of all apartments", {},
     [](Window& win) {
         win.rowEditor().prepareGlobalRinging();
         win.rowEditor().findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Ustawienia_Dzwonkow_Liczba_dzwonkow"))->setCurrentIndex(5);
         win.rowEditor().D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick(); // "Rings" ticked; Yes
     }},
    {"code table", "Undo code table 0007", {},
     [](Window& win) {
         QTimer::singleShot(0, [&win] {
             auto* dialog = win.w.window->findChild<TForm_Tabela_Kodow*>();
             auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_nr_tabeli_kodow"));
             number->setText(QStringLiteral("7"));
             dialog->findChild<QAbstractButton*>(QStringLiteral("D1_Button_Generuj_tabele_kodow"))->click();
             dialog->findChild<QAbstractButton*>(QStringLiteral("D1_Button_Zatwierdz_zmiane_Parametrow"))->click();
         });
         win.find<QAbstractButton>("D1_BitBtn_Generuj_tabele_kodow")->click();
     }},
    {"code import", "Undo import of the codes of apartments 11–21", {},
     [](Window& win) {
         const QString path = codesFile(win);
         win.w.window->setFileDialogHandler([path](bool, const QString&, const QString&, const QString&) { return path; });
         ModalDriver range{QStringLiteral("TForm_Panel_Edycji")};
         range.actions.push_back([](QDialog& dialog) {
             dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_import_od"))->setCurrentIndex(10);
             dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_import_do"))->setCurrentIndex(20);
             static_cast<TForm_Panel_Edycji&>(dialog).D1_Button_Zatwierdz_zmiane_ustawien_importuClick();
         });
         win.w.window->rowEdits().Importujkody1Click();
     }},
    {"option list", "Undo Central parameters - part 1, Delay opening of INPUT", {},
     [](Window& win) { win.pick(optionList(2), 1); }},
    {"hotel holder switch (option 5)", "Undo Central parameters - part 1, Hotel system", {},
     [](Window& win) { win.pick(optionList(5), 1); }},
    {"extra number list", "Undo Additional number 1, Tone", {},
     [](Window& win) {
         const SettingsList tone = extraNumberList(1, ExtraNumberField::Tone);
         win.pick(tone, (win.w.window->findChild<QComboBox*>(listObjectName(tone))->currentIndex() + 1) % 4);
     }},
    {"intro line", "Undo intro line 2", {},
     [](Window& win) { QTest::keyClicks(win.find<QLineEdit>("Edit_Napis_Intro2"), QStringLiteral("AB")); }},
    {"description", "Undo short description", {},
     [](Window& win) { QTest::keyClicks(win.find<QLineEdit>("D1_Edit_Krotki_Opis"), QStringLiteral("Hall 2")); }},
    {"text field", "Undo text 5 of the standard language", {},
     [](Window& win) { QTest::keyClicks(win.textField(1, 5), QStringLiteral("OPEN")); }},
    {"clear all texts", "Undo clearing the texts of the additional language",
     [](Window& win) { QTest::keyClicks(win.textField(2, 7), QStringLiteral("AUF")); },
     [](Window& win) { win.find<QAbstractButton>("D1_BitBtn_Jezyk_2_Wyczysc_Pola")->click(); }},
    {"central version", "Undo central version 53/55", {},
     [](Window& win) { win.find<QRadioButton>("RadioGroup_jaka_centrala_item_0")->click(); }},
    {"take this value", "Undo taken value: Apartment 40, Access code", {},
     [](Window& win) {
         win.action("Action_Plik_Porownaj")->trigger();
         SettingsModel other = win.w.window->settingsModel();
         other.setCode(40, QStringLiteral("4040"));
         other.setCode(41, QStringLiteral("4141"));
         compareWindow(*win.w.window)->compareWith(other, QStringLiteral("other.vel"));
         compareWindow(*win.w.window)->findChild<QPushButton*>(QStringLiteral("CompareTake_0"))->click();
     }},
    {"take all", "Undo taking all differences", {},
     [](Window& win) {
         win.action("Action_Plik_Porownaj")->trigger();
         SettingsModel other = win.w.window->settingsModel();
         other.setCode(40, QStringLiteral("4040"));
         other.setParameter(ParameterRow::LockTime, QStringLiteral("7"));
         compareWindow(*win.w.window)->compareWith(other, QStringLiteral("other.vel"));
         compareWindow(*win.w.window)->findChild<QPushButton*>(QStringLiteral("CompareTakeAll"))->click();
     }},
    {"read from the unit", "Undo read of the settings from the unit",
     [](Window& win) {
         win.setCode(33, QStringLiteral("1234"));
         pollNow(*win.w.window);
     },
     [](Window& win) {
         win.w.window->D1_VELX_Odczytaj_ustawienia();
         EXPECT_TRUE(waitForDevice(*win.w.window));
     }},
    {"text read", "Undo read of the texts from the unit",
     [](Window& win) {
         QTest::keyClicks(win.textField(1, 5), QStringLiteral("MINE"));
         setUnitText(*win.w.unit, 5, "HELLO!");
         pollNow(*win.w.window);
         chooseList(win, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od", 5);
         chooseList(win, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do", 5);
     },
     [](Window& win) {
         win.w.window->textsCommands().D1_VELX_Odczytaj_teksty();
         EXPECT_TRUE(waitForDevice(*win.w.window));
     }},
    {"texts file opened", "Undo opening a texts file",
     [](Window& win) {
         QTest::keyClicks(win.textField(1, 3), QStringLiteral("FILE"));
         const QString path = win.w.dir.filePath(QStringLiteral("texts.vej"));
         win.w.window->textsCommands().Zapis_jezykow_do_pliku(path);
         win.textField(1, 3)->clear();
         QTest::keyClicks(win.textField(1, 3), QStringLiteral("EDIT"));
     },
     [](Window& win) { win.w.window->textsCommands().Odczyt_jezykow_z_pliku(win.w.dir.filePath(QStringLiteral("texts.vej"))); }},
};

} // namespace

// Each kind of edit is one step: its undo puts back the bytes as they were before it, its redo
// the bytes after it, and Undo names it.
TEST(EditHistory, EveryKindOfEditUndoesAndRedoesToTheExactBytes)
{
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        Window win;
        if (c.before)
            c.before(win);
        const Shown before = shown(*win.w.window);
        const int steps = win.stack().index();
        c.edit(win);
        const Shown after = shown(*win.w.window);
        if (after == before) {
            ADD_FAILURE() << "the edit changed nothing";
            continue;
        }
        EXPECT_EQ(win.stack().index(), steps + 1) << "one step";
        EXPECT_EQ(win.undoCaption(), QString::fromUtf8(c.undoCaption));
        EXPECT_TRUE(win.action("Action_Edycja_Cofnij")->isEnabled());
        EXPECT_FALSE(win.action("Action_Edycja_Ponow")->isEnabled());

        win.undo();
        EXPECT_EQ(shown(*win.w.window), before);
        EXPECT_EQ(win.redoCaption(), QString::fromUtf8(c.undoCaption).replace(0, 4, QStringLiteral("Redo")));
        win.redo();
        EXPECT_EQ(shown(*win.w.window), after);
        win.undo();
        EXPECT_EQ(shown(*win.w.window), before);
    }
}

// The views follow an undo: the grid's cell, the intro line, the text field, the radio group.
TEST(EditHistory, ViewsShowWhatAnUndoPutBack)
{
    Window win;
    const int version = win.w.window->settingsSession().centralVersionCode();
    auto* intro = win.find<QLineEdit>("Edit_Napis_Intro1");
    const QString introBefore = intro->text();
    intro->selectAll();
    QTest::keyClicks(intro, QStringLiteral("HI"));
    QTest::keyClicks(win.textField(2, 0), QStringLiteral("TXT"));
    win.find<QRadioButton>("RadioGroup_jaka_centrala_item_0")->click();
    EXPECT_NE(win.w.window->settingsSession().centralVersionCode(), version);
    win.undo();
    EXPECT_EQ(win.w.window->settingsSession().centralVersionCode(), version);
    EXPECT_TRUE(win.w.window->findChild<QRadioButton*>(
        QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(findCentralVersion(version)->radioItem))->isChecked());
    win.undo();
    EXPECT_TRUE(win.textField(2, 0)->text().isEmpty());
    win.undo();
    EXPECT_EQ(intro->text(), introBefore);
    EXPECT_FALSE(win.action("Action_Edycja_Cofnij")->isEnabled());
    win.redo();
    EXPECT_EQ(intro->text(), QStringLiteral("HI"));

    // The compare window lists again what an undo of a taken value brought back.
    win.action("Action_Plik_Porownaj")->trigger();
    CompareWindow* compare = compareWindow(*win.w.window);
    SettingsModel other = win.w.window->settingsModel();
    other.setCode(40, QStringLiteral("4040"));
    compare->compareWith(other, QStringLiteral("other.vel"));
    ASSERT_EQ(compare->changes().size(), 1);
    compare->takeAll();
    EXPECT_TRUE(compare->changes().isEmpty());
    win.undo();
    EXPECT_EQ(compare->changes().size(), 1);
}

// The mark of unsaved changes follows the stack's clean state: clean after a save, unsaved
// after an undo past it, clean again after the redo back.
TEST(EditHistory, CleanStateFollowsSaveUndoAndRedo)
{
    Window win;
    const QString path = win.w.dir.filePath(QStringLiteral("saved.vel"));
    win.w.window->setFileDialogHandler([path](bool, const QString&, const QString&, const QString&) { return path; });
    EXPECT_TRUE(win.stack().isClean());
    win.setCode(5, QStringLiteral("5555"));
    EXPECT_FALSE(win.stack().isClean());
    EXPECT_TRUE(win.w.window->isWindowModified());

    win.w.window->Action_Plik_Zapisz_jako_ustawienia();
    EXPECT_TRUE(win.stack().isClean());
    EXPECT_FALSE(win.w.window->isWindowModified());
    EXPECT_FALSE(win.w.window->hasUnsavedWork());

    win.undo();
    EXPECT_FALSE(win.stack().isClean());
    EXPECT_TRUE(win.w.window->isWindowModified());
    EXPECT_TRUE(win.w.window->hasUnsavedWork());
    win.redo();
    EXPECT_TRUE(win.stack().isClean());
    EXPECT_FALSE(win.w.window->isWindowModified());

    // A new edit after the saved one, undone: back at the saved state.
    win.setCode(6, QStringLiteral("6666"));
    EXPECT_TRUE(win.w.window->isWindowModified());
    win.undo();
    EXPECT_TRUE(win.stack().isClean());
    EXPECT_FALSE(win.w.window->isWindowModified());
}

// A read from the unit over edits, undone: the edits are back, in the model and the image.
TEST(EditHistory, ReadFromTheUnitThenUndoBringsTheEditsBack)
{
    Window win;
    pollNow(*win.w.window);
    win.setCode(33, QStringLiteral("1234"));
    win.pick(optionList(2), 1);
    const Shown edited = shown(*win.w.window);
    win.w.window->D1_VELX_Odczytaj_ustawienia();
    ASSERT_TRUE(waitForDevice(*win.w.window));
    EXPECT_NE(win.w.window->settingsModel().code(33), QStringLiteral("1234"));
    win.undo();
    EXPECT_EQ(win.w.window->settingsModel().code(33), QStringLiteral("1234"));
    EXPECT_EQ(shown(*win.w.window), edited);
    EXPECT_EQ(win.undoCaption(), QStringLiteral("Undo Central parameters - part 1, Delay opening of INPUT"));
}

// Open and New start a new history: nothing to undo or redo after them.
TEST(EditHistory, OpenAndNewStartANewHistory)
{
    Window win;
    const QString path = codesFile(win);
    win.w.window->setFileDialogHandler([path](bool, const QString&, const QString&, const QString&) { return path; });
    win.boxes.answers = {IdNo, IdNo}; // do not save the edits first
    for (const auto& [name, command] : {std::pair{"New", &TForm_Main::Action_Plik_Nowe_ustawienia},
                                        std::pair{"Open", &TForm_Main::Action_Plik_Otworz_ustawienia}}) {
        SCOPED_TRACE(name);
        win.setCode(7, QStringLiteral("7777"));
        win.undo();
        win.setCode(8, QStringLiteral("8888"));
        win.setCode(9, QStringLiteral("9999"));
        win.undo();
        ASSERT_TRUE(win.stack().canUndo());
        ASSERT_TRUE(win.stack().canRedo());
        (win.w.window.get()->*command)();
        EXPECT_EQ(win.stack().count(), 0);
        EXPECT_FALSE(win.action("Action_Edycja_Cofnij")->isEnabled());
        EXPECT_FALSE(win.action("Action_Edycja_Ponow")->isEnabled());
        EXPECT_EQ(win.undoCaption(), QStringLiteral("Undo"));
        EXPECT_TRUE(win.stack().isClean());
    }
    EXPECT_EQ(win.w.window->settingsModel().code(7), QStringLiteral("4321")); // the file is open
}

// The captions name the step in the interface language, the history window's list too, and a
// switch of the language words them anew.
TEST(EditHistory, CaptionsNameTheStepInPolishEnglishAndGerman)
{
    Window win;
    win.setCode(33, QStringLiteral("1234"));
    win.setCode(34, QStringLiteral("2345"));
    win.undo();
    const struct {
        int language;
        const char* undo;
        const char* redo;
        const char* listed; // the first step in the history window
        const char* menu;
    } cases[] = {
        {kPolish, "Cofnij: kod lokalu 33", "Ponów: kod lokalu 34", "Kod lokalu 33", "Edycja"},
        {kEnglish, "Undo code of apartment 33", "Redo code of apartment 34", "Code of apartment 33", "Edit"},
        {kGerman, "Rückgängig: Code der Wohnung 33", "Wiederholen: Code der Wohnung 34", "Code der Wohnung 33",
         "Bearbeiten"},
    };
    HistoryWindow* history = win.w.window->historyCommands().historyWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        win.w.window->changeInterfaceLanguage(c.language);
        EXPECT_EQ(win.undoCaption(), QString::fromUtf8(c.undo));
        EXPECT_EQ(win.redoCaption(), QString::fromUtf8(c.redo));
        EXPECT_EQ(win.stack().text(0), QString::fromUtf8(c.listed));
        EXPECT_EQ(withoutMnemonic(win.find<QMenu>("Edycja")->title()), QString::fromUtf8(c.menu));
        EXPECT_EQ(history->windowTitle(), uiText(c.language, kHistoryTitleRow));
        EXPECT_EQ(history->view()->emptyLabel(), uiText(c.language, kHistoryStartRow));
        // The item keeps a keyboard letter of its own.
        EXPECT_TRUE(win.action("Action_Edycja_Cofnij")->text().contains(QLatin1Char('&')));
    }
    // A state put back keeps the interface language of the views.
    win.redo();
    EXPECT_EQ(win.w.window->settingsModel().language(), kGerman);
    EXPECT_EQ(win.w.window->settingsModel().code(34), QStringLiteral("2345"));
    // The Edit menu stands right after File.
    const QList<QAction*> bar = win.w.window->menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[0]->menu(), win.find<QMenu>("Plik"));
    EXPECT_EQ(bar[1]->menu(), win.find<QMenu>("Edycja"));
}

// The history window: choosing the start of the history undoes every step, choosing the last
// redoes them; it fits a small screen and is greyed while the unit is being talked to.
TEST(EditHistory, HistoryWindowMovesThroughTheSteps)
{
    Window win;
    const Shown start = shown(*win.w.window);
    const QString code2 = win.w.window->settingsModel().code(2);
    win.setCode(1, QStringLiteral("1111"));
    win.setCode(2, QStringLiteral("2222"));
    const Shown end = shown(*win.w.window);
    win.action("Action_Edycja_Historia")->trigger();
    HistoryWindow* history = win.w.window->historyCommands().historyWindow();
    ASSERT_TRUE(history->isVisible());
    QUndoView* list = history->view();
    ASSERT_EQ(list->model()->rowCount(), 3); // the start and two steps
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(shown(*win.w.window), start);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(shown(*win.w.window), end);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(win.w.window->settingsModel().code(2), code2);
    EXPECT_EQ(win.w.window->settingsModel().code(1), QStringLiteral("1111"));

    win.w.window->D1_Blokada(true, false);
    EXPECT_FALSE(history->isEnabled());
    win.w.window->D1_Blokada(false, false);
    EXPECT_TRUE(history->isEnabled());
}

// Ctrl+Z in a line edit with the focus undoes the typing there; elsewhere it undoes the last
// step of the history. Ctrl+Shift+Z and Ctrl+Y redo.
TEST(EditHistory, CtrlZInAFocusedLineEditIsTheLineEditsOwn)
{
    Window win;
    win.w.window->show();
    win.w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.w.window.get()));
    win.setCode(33, QStringLiteral("1234"));
    auto* description = win.find<QLineEdit>("D1_Edit_Krotki_Opis");
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("Hall"));
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(description->text().isEmpty());
    // The line edit undid its typing (and the model followed): no step of the history was
    // undone, so there is nothing to redo.
    EXPECT_TRUE(win.w.window->settingsModel().description().isEmpty());
    EXPECT_FALSE(win.stack().canRedo());
    EXPECT_EQ(win.w.window->settingsModel().code(33), QStringLiteral("1234"));

    auto* codes = win.find("D1_StringGrid_Kody_Lokali");
    codes->setFocus();
    QTest::keyClick(codes, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(win.w.window->settingsModel().code(33), QStringLiteral("1234"));
    QTest::keyClick(codes, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(win.w.window->settingsModel().code(33), QStringLiteral("1234"));
    QTest::keyClick(codes, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(codes, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(win.w.window->settingsModel().code(33), QStringLiteral("1234"));
    win.w.window->hide();
}
