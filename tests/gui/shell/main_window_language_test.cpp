// Switching the interface language in the main window.

#include "gui/shell/gui_test_support.h"
#include "ui_language/result_words.h"
#include "shell/standard_dialog_language.h"
#include "shell/status_line.h"
#include "shell/theme.h"
#include "shell/window_widgets.h"

#include "common/ini_file.h"
#include "session/settings_session.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"
#include "ui_language/shown_text.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTabWidget>

using namespace velx;
using namespace velx::testing;

namespace {

struct Captions {
    QString fileMenu, newItem, languageMenu, polishItem, restartItem, fileGroup, readButton, firstTab,
        connection, version;
};

Captions captionsOf(const WindowOnSimulator& w)
{
    const TForm_Main& window = *w.window;
    return {
        withoutMnemonic(window.findChild<QMenu*>(QStringLiteral("Plik"))->title()),
        withoutMnemonic(window.findChild<QAction*>(QStringLiteral("Action_Plik_Nowe_ustawienia"))->text()),
        withoutMnemonic(window.findChild<QMenu*>(QStringLiteral("LanguageMenu"))->title()),
        withoutMnemonic(window.findChild<QAction*>(QStringLiteral("Jezyk0"))->text()),
        withoutMnemonic(window.findChild<QAction*>(QStringLiteral("Ponowne_uruchomienie_centrali"))->text()),
        w.find<QGroupBox>("GroupBox_Operacje_Na_Plikach")->title(),
        w.find<QPushButton>("Button_Odczytaj_Dane_Podstawowe")->text(),
        w.find<QTabWidget>("PageControl")->tabText(0),
        w.find<QLabel>("Label2_status_baru")->text(),
        w.find<QLabel>("Label221_status_baru")->text(),
    };
}

} // namespace

TEST(InterfaceLanguageSwitch, EnglishThenPolishThenGerman)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("absent"), kEnglish);
    TForm_Main& window = *w.window;
    pollNow(window);
    window.settingsModel().setAdminCode(std::nullopt);
    // The administrator code cell as a view shows it in the window's language.
    const auto adminCell = [&] {
        return shownText(window.settingsModel().parameterCell(ParameterRow::AdminCode), window.state().language);
    };

    Captions english = captionsOf(w);
    EXPECT_EQ(english.fileMenu, QStringLiteral("File"));
    EXPECT_EQ(english.newItem, QStringLiteral("New settings"));
    EXPECT_EQ(english.languageMenu, QStringLiteral("Language"));
    EXPECT_EQ(english.polishItem, QStringLiteral("Polski")); // in its own words
    EXPECT_EQ(english.restartItem, QStringLiteral("Restarting the panel"));
    EXPECT_EQ(english.fileGroup, QStringLiteral(" Operations on files "));
    EXPECT_EQ(english.readButton, QStringLiteral("Read settings from VELX"));
    EXPECT_EQ(english.firstTab, QStringLiteral("Settings"));
    EXPECT_EQ(english.connection, QStringLiteral("Connection status: No VEL-USB cable connected      "));
    EXPECT_EQ(adminCell(), QStringLiteral("none"));

    for (const int language : {kPolish, kGerman}) {
        SCOPED_TRACE(language);
        const QString before = adminCell();
        window.findChild<QAction*>(QStringLiteral("Jezyk%1").arg(language))->trigger();
        EXPECT_EQ(window.state().language, language);
        EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("Jezyk%1").arg(language))->isChecked());
        EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("Jezyk1"))->isChecked());
        const Captions now = captionsOf(w);
        EXPECT_EQ(now.fileMenu, uiText(language, 0));
        EXPECT_EQ(now.newItem, uiText(language, 1));
        EXPECT_EQ(now.languageMenu, uiText(language, 20));
        EXPECT_EQ(now.polishItem, QStringLiteral("Polski"));
        EXPECT_EQ(now.restartItem, uiText(language, 17));
        EXPECT_EQ(now.fileGroup, uiText(language, 30));
        EXPECT_EQ(now.readButton, uiText(language, 42));
        EXPECT_EQ(now.firstTab, uiText(language, 50));
        EXPECT_EQ(now.connection, uiText(language, 771));
        EXPECT_EQ(now.version, uiText(language, 773));
        EXPECT_NE(now.fileMenu, english.fileMenu);
        EXPECT_NE(now.connection, english.connection);
        // The "none" cell shows the new language's word; the stored state is the same.
        EXPECT_EQ(adminCell(), uiText(language, 214));
        EXPECT_NE(adminCell(), before);
        EXPECT_FALSE(window.settingsModel().adminCode());
        EXPECT_EQ(IniFile::load(w.iniPath).value("VELX", "Jezyk"), QString::number(language));
    }
    EXPECT_EQ(uiText(kPolish, 214), QStringLiteral("brak"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(InterfaceLanguageSwitch, ConnectedUnitTextIsRedrawnInTheNewLanguage)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("version=161,build=101"), kEnglish);
    TForm_Main& window = *w.window;
    pollNow(window);
    ASSERT_EQ(w.find<QLabel>("Label221_status_baru")->text(),
              QStringLiteral("Connected VELX central version  610, Slave, K-01"));
    window.changeInterfaceLanguage(kPolish);
    EXPECT_EQ(w.find<QLabel>("Label221_status_baru")->text(), uiText(kPolish, 772) + QStringLiteral(" 610, Slave, K-01"));
    EXPECT_EQ(w.find<QLabel>("Label2_status_baru")->text(), uiText(kPolish, StatusLine::kRowSimulatedUnit));
    EXPECT_NE(uiText(kPolish, 772), uiText(kEnglish, 772));
}

TEST(InterfaceLanguageSwitch, MenuOffersEnglishPolishGermanSlovakAndHidesTheRest)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QString(), kEnglish);
    const auto item = [&](int language) {
        return w.window->findChild<QAction*>(QStringLiteral("Jezyk%1").arg(language));
    };
    EXPECT_TRUE(item(0)->isVisible() && item(0)->isEnabled());
    EXPECT_TRUE(item(1)->isVisible() && item(1)->isEnabled());
    EXPECT_TRUE(item(2)->isVisible() && item(2)->isEnabled());
    EXPECT_TRUE(item(5)->isVisible());
    EXPECT_FALSE(item(5)->isEnabled());
    EXPECT_FALSE(item(4)->isVisible());
    EXPECT_EQ(withoutMnemonic(item(4)->text()), QStringLiteral("Test"));
    EXPECT_EQ(withoutMnemonic(item(5)->text()), QStringLiteral("Slovenčina")); // in its own words
}

TEST(InterfaceLanguageSwitch, LanguageThatCannotBeKeptIsTold)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    // Something has put a folder where velx.ini was.
    ASSERT_TRUE(QFile::remove(w.iniPath));
    ASSERT_TRUE(QDir().mkdir(w.iniPath));
    w.window->changeInterfaceLanguage(kGerman);
    EXPECT_EQ(w.window->state().language, kGerman); // the switch itself happened
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].flags, MbWarning);
    EXPECT_TRUE(boxes.boxes[0].text.contains(w.iniPath)) << boxes.boxes[0].text.toStdString();
}

TEST(InterfaceLanguageSwitch, QtsOwnButtonsAndDialogsFollowTheLanguage)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("absent"), kGerman);
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    EXPECT_EQ(yes(), QStringLiteral("&Ja"));
    w.window->changeInterfaceLanguage(kPolish);
    EXPECT_EQ(yes(), QStringLiteral("&Tak"));
    w.window->changeInterfaceLanguage(kEnglish);
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
}

namespace {

// The caption as a window system puts it on screen. Qt appends the application's display
// name to every window title that does not already end with it ("title — name") once a
// display name has been set; one that was never set follows the application name, and then
// nothing is appended.
QString captionOnScreen(const QWidget& window)
{
    const QString title = shownCaption(window);
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name + QStringLiteral("-probe"));
    const bool displayNameSet = QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    const QString displayName = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    if (!displayNameSet || title.endsWith(displayName))
        return title;
    return title + QStringLiteral(" \u2014 ") + displayName;
}

} // namespace

TEST(MainWindow, NoDisplayNameIsAppendedToTheCaption)
{
    // The program's captions are complete as they are ("VELX v3.12  ::  a.vel"): the window
    // system shows them without a program name after them.
    BoxRecorder boxes;
    application();
    nameApplication(); // as the program names itself at start
    WindowOnSimulator w;
    const QString path = w.dir.filePath(QStringLiteral("a.vel"));
    {
        SettingsSession file(kEnglish);
        const Failure error = file.save(path);
        ASSERT_FALSE(error) << failureText(kEnglish, error).toStdString();
    }
    w.window->show();
    w.window->openSettingsFile(path);
    EXPECT_EQ(captionOnScreen(*w.window), QStringLiteral("VELX v3.12  ::  a.vel  [simulated unit]"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("velx"));
}

TEST(InterfaceLanguageSwitch, TheMenuNamesEachLanguageInItsOwnWords)
{
    BoxRecorder boxes;
    for (const int language : {kPolish, kEnglish, kGerman}) {
        WindowOnSimulator w(QString(), language);
        const auto item = [&](int l) {
            return withoutMnemonic(w.window->findChild<QAction*>(QStringLiteral("Jezyk%1").arg(l))->text());
        };
        EXPECT_EQ(item(0), QStringLiteral("Polski"));
        EXPECT_EQ(item(1), QStringLiteral("English"));
        EXPECT_EQ(item(2), QStringLiteral("Deutsch"));
    }
}

TEST(InterfaceLanguageStartUp, AFirstStartSpeaksTheSystemsLanguageAndTheIniChoiceHolds)
{
    BoxRecorder boxes;
    const QLocale before;
    const struct {
        QLocale::Language system;
        int iniLanguage; // -1: no velx.ini yet
        int expected;
    } cases[] = {
        {QLocale::German, -1, kGerman},
        {QLocale::Polish, -1, kPolish},
        {QLocale::English, -1, kEnglish},
        {QLocale::Italian, -1, kEnglish},
        {QLocale::German, kPolish, kPolish},
        {QLocale::Polish, kEnglish, kEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.system << "/" << c.iniLanguage);
        QLocale::setDefault(QLocale(c.system));
        WindowOnSimulator w(QString(), c.iniLanguage);
        EXPECT_EQ(w.window->state().language, c.expected);
        EXPECT_EQ(withoutMnemonic(w.find<QMenu>("Plik")->title()), uiText(c.expected, 0));
        EXPECT_EQ(IniFile::load(w.iniPath).value("VELX", "Jezyk"), QString::number(c.expected));
    }
    QLocale::setDefault(before);
}

// A velx.ini edited in two encodings is told at start-up with the lines at fault, read as far
// as it can be, and never written over (a language switch included).
TEST(InterfaceLanguageStartUp, AVelxIniThatMixesEncodingsIsToldAndKept)
{
    application();
    BoxRecorder boxes;
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("velx.ini"));
    const QByteArray mixed("[VELX]\nJezyk=2\n; Uwagi: \xc5\x9bwieca\n; Uwagi: \x9cwieca\n");
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mixed);
    }
    StartupOptions startup;
    startup.iniPath = iniPath;
    startup.cableLockPath = startup.iniPath + QStringLiteral(".cable-lock"); // not the shared one
    startup.loadDriver = [](const device::DriverChoice&) {
        device::DriverLoad load;
        load.driver = std::make_unique<device::SimulatedCentralUnit>(device::SimulatorOptions{});
        return load;
    };
    auto window = std::make_unique<TForm_Main>(startup);
    EXPECT_EQ(window->state().language, kGerman);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].flags, MbWarning);
    // Told in the window's language, German here.
    for (const char* named : {"velx.ini", "Zeile 4 ist kein UTF-8", "Zeile 3 aber ist UTF-8"})
        EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromUtf8(named))) << boxes.boxes[0].text.toStdString();

    window->changeInterfaceLanguage(kEnglish);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(boxes.boxes[1].text.contains(QLatin1String("line 4 is not UTF-8"))) << boxes.boxes[1].text.toStdString();
    window.reset();
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mixed);
}

namespace {

// Every group box of the first settings page gets at least the height its contents ask for.
QStringList clippedGroupBoxes(const WindowOnSimulator& w)
{
    QStringList clipped;
    for (const QGroupBox* box : w.find("PageControl")->findChildren<QGroupBox*>()) {
        if (box->isVisible() && box->height() < box->minimumSizeHint().height())
            clipped << box->objectName() + QStringLiteral(" ") + box->title();
    }
    return clipped;
}

} // namespace

TEST(InterfaceLanguageSwitch, TheLayoutIsRedoneAtOnceWithoutASideScrollBar)
{
    BoxRecorder boxes;
    applyIcebergClassico(application()); // the program's own look, group boxes framed and padded
    const auto plainLook = qScopeGuard([] { QApplication::setStyle(QStringLiteral("Fusion")); });
    WindowOnSimulator w(QStringLiteral("absent"), kEnglish);
    TForm_Main& window = *w.window;
    window.startWithoutSplash();
    EXPECT_TRUE(waitForDevice(window));
    window.resize(window.firstWindowSize());
    window.show();
    QCoreApplication::processEvents();
    auto* scroll = w.find<QScrollArea>("ScrollArea_Main");
    ASSERT_NE(scroll, nullptr);
    for (const int language : {kGerman, kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        window.findChild<QAction*>(QStringLiteral("Jezyk%1").arg(language))->trigger();
        QCoreApplication::processEvents(); // one turn of the event loop, no tab change
        // The page as wide as its widest language needs, within the window: no side scroll bar.
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_GE(scroll->widget()->height(), scroll->widget()->minimumSizeHint().height());
        EXPECT_EQ(clippedGroupBoxes(w), QStringList());
    }
}

TEST(SettingsPage2, RingingHeadingsStayInViewWhenThePageScrolls)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("absent"), kGerman);
    TForm_Main& window = *w.window;
    window.startWithoutSplash();
    EXPECT_TRUE(waitForDevice(window));
    window.resize(1000, 520); // lower than the page: it scrolls
    window.show();
    w.find<QTabWidget>("PageControl")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* grid = w.find<QTableView>("D1_StringGrid_Ustawienia_Dzwonienia");
    auto* headings = w.find("D1_StringGrid_Ustawienia_Dzwonienia_Naglowki");
    auto* scroll = w.find<QScrollArea>("ScrollArea_Main");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(headings, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // In sight by itself: nothing painted over it.
    EXPECT_FALSE(headings->isVisible());
    const QRect rowZero(0, grid->rowViewportPosition(0), grid->viewport()->width(), grid->rowHeight(0));
    const QImage asDrawn = grid->viewport()->grab(rowZero).toImage();

    const int gridTop = grid->viewport()->mapTo(scroll->widget(), QPoint(0, 0)).y();
    scroll->verticalScrollBar()->setValue(gridTop + 5 * grid->rowHeight(1));
    QCoreApplication::processEvents();
    ASSERT_TRUE(headings->isVisible());
    // Along the top of what is seen of the page, and drawn as the grid draws its first row.
    EXPECT_EQ(headings->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
    const QImage shown = headings->grab().toImage();
    EXPECT_EQ(shown.size(), asDrawn.size());
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == asDrawn.convertToFormat(QImage::Format_RGB32));

    scroll->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(headings->isVisible());
}

namespace {

// The keyboard letters of the menu bar's menus and of each menu's items: "" where one has none,
// and the letters given twice in one place.
QStringList missingOrSharedLetters(const TForm_Main& window)
{
    QStringList faults;
    const auto letterOf = [](const QString& text) {
        const qsizetype marker = text.indexOf(QLatin1Char('&'));
        return marker >= 0 && marker + 1 < text.size() ? text.at(marker + 1).toLower() : QChar();
    };
    const auto check = [&faults, &letterOf](const QString& where, const QStringList& texts) {
        QSet<QChar> seen;
        for (const QString& text : texts) {
            const QChar letter = letterOf(text);
            if (letter.isNull())
                faults << where + QStringLiteral(": no letter in ") + text;
            else if (seen.contains(letter))
                faults << where + QStringLiteral(": ") + letter + QStringLiteral(" twice, again in ") + text;
            seen.insert(letter);
        }
    };
    QStringList titles;
    for (QAction* entry : window.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu)
            continue;
        titles << menu->title();
        QStringList items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && !item->menu())
                items << item->text();
        check(withoutMnemonic(menu->title()), items);
    }
    check(QStringLiteral("menu bar"), titles);
    return faults;
}

} // namespace

// Every item of every menu, the ones other parts of the window put in too (CSV, Print,
// Compare, Backups), can be reached by its own letter, in every language the window switches to.
TEST(InterfaceLanguageSwitch, EveryMenuItemHasAKeyboardLetterOfItsOwn)
{
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("absent"), kEnglish);
    TForm_Main& window = *w.window;
    EXPECT_EQ(missingOrSharedLetters(window), QStringList());
    for (const int language : {kPolish, kGerman, kEnglish}) {
        SCOPED_TRACE(language);
        window.findChild<QAction*>(QStringLiteral("Jezyk%1").arg(language))->trigger();
        EXPECT_EQ(missingOrSharedLetters(window), QStringList());
    }
}
