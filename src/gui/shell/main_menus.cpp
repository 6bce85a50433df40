/*
 * Makes the main window's actions, its menu bar, its tool bar and the recent-files list, and keeps
 * their captions and keyboard letters. The constructor runs createActions, createMenus and
 * createToolBar in that order, because the later two only place the actions the first one made.
 * Each action made here is recorded in own_, and giveMnemonics uses that set to tell these items
 * from items other code inserts. applyTexts sets every caption from uiText rows and recomputes the
 * letters of these items, and giveLettersToAddedItems then gives letters to the inserted items
 * without moving the ones already given.
 */
#include "shell/main_menus.h"

#include "shell/window_widgets.h"
#include "ui_language/edit_step_words.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

namespace velx {

namespace {

// The tool bar's pictures: a new page with a green plus (coloured, so that the locked,
// greyed state looks clearly different), a folder, a diskette, an arrow down.
QIcon newSettingsIcon()
{
    // Coordinates sit on half pixels inside the 20-pixel square, so that the thin outlines fall on
    // pixel centres and stay sharp.
    return paintedIcon(20, [](QPainter& p) {
        QPainterPath page;
        page.moveTo(3.5, 1.5);
        page.lineTo(11.5, 1.5);
        page.lineTo(15.5, 5.5);
        page.lineTo(15.5, 18.5);
        page.lineTo(3.5, 18.5);
        page.closeSubpath();
        p.setPen(QPen(QColor(0x2F6FA8), 1.2));
        p.setBrush(QColor(0xEAF3FB));
        p.drawPath(page);
        // The folded corner is drawn with the page's blue pen before the pen is cleared for the
        // badge.
        p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 5.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(15.5, 5.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E9D3A));
        // A radius of 5 around (14.5, 14.5) reaches 19.5, which keeps the badge just inside the
        // square while it covers the page's lower right corner.
        p.drawEllipse(QPointF(14.5, 14.5), 5, 5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 12), QPointF(14.5, 17));
        p.drawLine(QPointF(12, 14.5), QPointF(17, 14.5));
    });
}

QIcon openSettingsIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        // the folder's back with its tab, then its front leaning open
        QPainterPath back;
        back.moveTo(1.5, 4.5);
        back.lineTo(7.0, 4.5);
        back.lineTo(8.5, 6.0);
        back.lineTo(16.5, 6.0);
        back.lineTo(16.5, 17.5);
        back.lineTo(1.5, 17.5);
        back.closeSubpath();
        p.setPen(QPen(QColor(0x9A6418), 1.0));
        p.setBrush(QColor(0xD99A3A));
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(1.5, 17.5);
        // The front reaches x = 19, past the back's right edge at 16.5, which makes it look tilted
        // open.
        front.lineTo(4.0, 9.0);
        front.lineTo(19.0, 9.0);
        front.lineTo(16.5, 17.5);
        front.closeSubpath();
        QLinearGradient shine(0, 9, 0, 17.5);
        shine.setColorAt(0, QColor(0xF7C76A));
        shine.setColorAt(1, QColor(0xE0A23F));
        // The pen is still the brown one set for the back, so both halves share one outline.
        p.setBrush(shine);
        p.drawPath(front);
    });
}

QIcon saveSettingsIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        QPainterPath disk;
        disk.moveTo(2.5, 2.5);
        disk.lineTo(15.0, 2.5);
        disk.lineTo(17.5, 5.0);
        disk.lineTo(17.5, 17.5);
        disk.lineTo(2.5, 17.5);
        disk.closeSubpath();
        p.setPen(QPen(QColor(0x1F3F66), 1.0));
        QLinearGradient body(0, 2.5, 0, 17.5);
        body.setColorAt(0, QColor(0x5C8FC4));
        body.setColorAt(1, QColor(0x2F5F93));
        p.setBrush(body);
        p.drawPath(disk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4F7FA)); // the label
        p.drawRect(QRectF(5.0, 3.0, 10.0, 6.0));
        p.setBrush(QColor(0x2B2F36)); // the shutter
        p.drawRect(QRectF(6.0, 12.0, 8.0, 5.5));
        p.setBrush(QColor(0xC9D3DD));
        // A light slot on the dark shutter, 2 by 3.5 pixels.
        p.drawRect(QRectF(11.0, 13.0, 2.0, 3.5));
    });
}

QIcon importCodesIcon()
{
    return paintedIcon(20, [](QPainter& p) {
        // The gradient's centre (8, 7) lies up and to the left of the ball's centre (10, 10),
        // which puts the highlight at the upper left.
        QRadialGradient ball(QPointF(8.0, 7.0), 11.0);
        ball.setColorAt(0, QColor(0x6CC24A));
        ball.setColorAt(1, QColor(0x2E7D22));
        p.setPen(QPen(QColor(0x23601A), 1.0));
        p.setBrush(ball);
        // A radius of 8.5 around (10, 10) spans 1.5 to 18.5 in both directions.
        p.drawEllipse(QPointF(10.0, 10.0), 8.5, 8.5);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(10.0, 5.0), QPointF(10.0, 14.0));
        QPainterPath head;
        head.moveTo(6.0, 10.5);
        head.lineTo(10.0, 14.5);
        head.lineTo(14.0, 10.5);
        p.drawPath(head);
    });
}

} // namespace

MainMenus::MainMenus(QMainWindow* window)
    : window_(window)
{
    // The order is required: createMenus and createToolBar read the pointers in actions_, which
    // are null until createActions has filled them.
    createActions();
    createMenus();
    createToolBar();
}

QAction* namedAction(QObject* owner, const QString& name)
{
    auto* action = new QAction(owner);
    action->setObjectName(name);
    return action;
}

void insertAfter(QMenu* menu, QAction* after, const QList<QAction*>& actions, bool separated)
{
    const QList<QAction*> items = menu->actions();
    // When `after` is the last item, indexOf + 1 equals the list's size, value() returns nullptr,
    // and QMenu's insert calls with a null `before` append to the end.
    QAction* before = items.value(items.indexOf(after) + 1);
    if (separated)
        menu->insertSeparator(before);
    menu->insertActions(before, actions);
}

void MainMenus::createActions()
{
    // Each action is parented to the window, and it is also put in own_ so that
    // giveMnemonics(true) can pick out the items made here.
    const auto makeAction = [this](const QString& name) {
        QAction* action = namedAction(window_, name);
        own_.insert(action);
        return action;
    };
    MainActions& a = actions_;
    a.newSettings = makeAction(QStringLiteral("Action_Plik_Nowe_ustawienia"));
    a.newSettings->setIcon(newSettingsIcon());
    a.openSettings = makeAction(QStringLiteral("Action_Plik_Otworz_ustawienia"));
    a.openSettings->setIcon(openSettingsIcon());
    a.saveSettings = makeAction(QStringLiteral("Action_Plik_Zapisz_ustawienia"));
    a.saveSettings->setIcon(saveSettingsIcon());
    a.saveSettingsAs = makeAction(QStringLiteral("Action_Plik_Zapisz_jako_ustawienia"));
    a.importCodes = makeAction(QStringLiteral("Importujkody1"));
    a.importCodes->setIcon(importCodesIcon());
    a.close = makeAction(QStringLiteral("Zakocz"));
    a.adminLogin = makeAction(QStringLiteral("Action_Opcje_Admin"));
    a.restart = makeAction(QStringLiteral("Ponowne_uruchomienie_centrali"));
    a.usbInfo = makeAction(QStringLiteral("OUSB1"));
    a.help = makeAction(QStringLiteral("Dodatkowe1"));
    a.about = makeAction(QStringLiteral("Onas1"));
    a.checkVersion = makeAction(QStringLiteral("Sprwersj2"));
    a.readSettings = makeAction(QStringLiteral("Action_VELX_odczytaj_ustawienia"));
    a.writeSettings = makeAction(QStringLiteral("Action_VELX_zapisz_ustawienia"));

    // The platform's keys for the file commands, shown in the menu.
    a.newSettings->setShortcut(QKeySequence::New);
    a.openSettings->setShortcut(QKeySequence::Open);
    a.saveSettings->setShortcut(QKeySequence::Save);
    // Some desktops give Save As no key; Ctrl+Shift+S is what users try there.
    const QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    // keyBindings can return an empty list, and then Ctrl+Shift+S is used as the only key.
    a.saveSettingsAs->setShortcuts(saveAsKeys.isEmpty()
                                       ? QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+S"))}
                                       : saveAsKeys);
    a.close->setShortcut(QKeySequence::Quit);

    a.undo = makeAction(QStringLiteral("Action_Edycja_Cofnij"));
    a.redo = makeAction(QStringLiteral("Action_Edycja_Ponow"));
    a.history = makeAction(QStringLiteral("Action_Edycja_Historia"));
    a.undo->setShortcut(QKeySequence::Undo);
    // Ctrl+Shift+Z and Ctrl+Y both redo, whichever of them the desktop gives Redo.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // The desktop's own bindings stay first, so the first of them remains the one the menu shows.
    // For example, a list holding only Ctrl+Y becomes Ctrl+Y, Ctrl+Shift+Z.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys << key;
    a.redo->setShortcuts(redoKeys);
    a.undo->setEnabled(false);
    a.redo->setEnabled(false);

    // An exclusive group unchecks the previous language whenever another one is checked, so at
    // most one is checked at a time.
    languageGroup_ = new QActionGroup(window_);
    languageGroup_->setExclusive(true);
    for (int language = 0; language < kLanguageCount; ++language) {
        QAction* item = makeAction(QStringLiteral("Jezyk%1").arg(language));
        item->setCheckable(true);
        languageGroup_->addAction(item);
        // The array has six slots indexed by language number, and the fixed indices 3, 4 and 5
        // below depend on that.
        a.languages[static_cast<std::size_t>(language)] = item;
    }
    a.languages[3]->setVisible(false);               // no menu item for the unnamed language
    a.languages[4]->setText(QStringLiteral("Test")); // hidden test language
    a.languages[4]->setVisible(false);
    a.languages[5]->setEnabled(false);               // Slovak is not finished

    // Log out: shown while service mode is on, which the status line says as well.
    a.logOut = makeAction(QStringLiteral("Action_Wyloguj"));
    a.logOut->setVisible(false);
    a.showBackups = makeAction(QStringLiteral("Action_Pokaz_kopie_zapasowe"));
    a.goToApartment = makeAction(QStringLiteral("Action_Przejdz_do_lokalu"));
    a.goToApartment->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
}

void MainMenus::createMenus()
{
    const MainActions& a = actions_;
    QMenuBar* bar = window_->menuBar();
    // Titles start empty and are filled by applyTexts.
    menus_.file = bar->addMenu(QString());
    menus_.file->setObjectName(QStringLiteral("Plik"));
    menus_.file->addAction(a.newSettings);
    menus_.file->addAction(a.openSettings);
    menus_.file->addAction(a.saveSettings);
    menus_.file->addAction(a.saveSettingsAs);
    menus_.file->addSeparator();
    menus_.file->addAction(a.importCodes);
    menus_.file->addSeparator();
    // The recent-files submenu starts with no title and no items, and showRecentFiles fills it
    // later.
    menus_.recent = menus_.file->addMenu(QString());
    menus_.recent->setObjectName(QStringLiteral("Menu_Ostatnie_pliki"));
    menus_.file->addSeparator();
    menus_.file->addAction(a.close);

    menus_.edit = bar->addMenu(QString());
    menus_.edit->setObjectName(QStringLiteral("Edycja"));
    menus_.edit->addAction(a.undo);
    menus_.edit->addAction(a.redo);
    menus_.edit->addSeparator();
    menus_.edit->addAction(a.history);

    menus_.options = bar->addMenu(QString());
    menus_.options->setObjectName(QStringLiteral("OptionsMenu"));
    menus_.options->addAction(a.adminLogin);
    menus_.options->addAction(a.logOut);
    menus_.options->addAction(a.showBackups);
    menus_.options->addAction(a.restart);
    menus_.options->addSeparator();
    menus_.options->addAction(a.goToApartment);

    menus_.language = bar->addMenu(QString());
    menus_.language->setObjectName(QStringLiteral("LanguageMenu"));
    // The menu order is 1, 0, 2, 5, 4. Language 3 is never added to this menu, and language 4 is
    // added but stays hidden.
    for (const int language : {1, 0, 2, 5, 4})
        menus_.language->addAction(a.languages[static_cast<std::size_t>(language)]);

    // The only title given here; applyTexts never changes it, but giveMnemonics still gives it a
    // letter.
    menus_.info = bar->addMenu(QStringLiteral("Info"));
    menus_.info->setObjectName(QStringLiteral("InfoMenu"));
    menus_.info->addAction(a.usbInfo);
    menus_.info->addAction(a.help);
    menus_.info->addAction(a.about);
    menus_.info->addSeparator();
    menus_.info->addAction(a.checkVersion);
}

void MainMenus::createToolBar()
{
    toolBar_ = new QToolBar(window_);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // Matches the 20-pixel painted icons, so they are not scaled.
    toolBar_->setIconSize(QSize(20, 20));
    // A right click on the bar opens no menu, and the event is not passed on to the window either.
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    window_->addToolBar(Qt::TopToolBarArea, toolBar_);
    const std::pair<QAction*, const char*> buttons[] = {
        {actions_.newSettings, "ToolButton_Plik_Nowy"},
        {actions_.openSettings, "ToolButton_Plik_Otworz_Ustawienia"},
        {actions_.saveSettings, "ToolButton_Plik_Zapisz_ustawienia_do_pliku"},
        {actions_.importCodes, "ToolButton_importuj_kody"},
    };
    for (const auto& [action, name] : buttons) {
        toolBar_->addAction(action);
        // The button the tool bar created for the action gets a fixed object name so it can be
        // looked up; if no button comes back, it goes unnamed.
        if (QWidget* button = toolBar_->widgetForAction(action))
            button->setObjectName(QString::fromLatin1(name));
        // The separator splits the three file buttons from the import button.
        if (action == actions_.saveSettings)
            toolBar_->addSeparator();
    }
}

void MainMenus::applyTexts(int language)
{
    const auto text = [language](int row) { return uiText(language, row); };
    const MainActions& a = actions_;
    menus_.file->setTitle(text(0));
    menus_.recent->setTitle(text(786));
    a.newSettings->setText(text(1));
    a.openSettings->setText(text(2));
    a.saveSettings->setText(text(3));
    a.saveSettingsAs->setText(text(4));
    a.close->setText(text(5));
    menus_.edit->setTitle(text(kEditMenuRow));
    a.undo->setText(text(kUndoRow));
    a.redo->setText(text(kRedoRow));
    a.history->setText(text(kHistoryMenuRow));
    menus_.options->setTitle(text(10));
    a.adminLogin->setText(text(11));
    a.restart->setText(text(17));
    a.checkVersion->setText(text(18));
    a.goToApartment->setText(text(917));
    a.logOut->setText(text(926));
    a.showBackups->setText(text(928));
    a.importCodes->setText(text(19));
    menus_.language->setTitle(text(20));
    // Each language is named in its own words ("Polski", "English", "Deutsch"), so that a
    // user finds his own whatever the interface speaks now.
    a.languages[0]->setText(uiText(kPolish, 21));
    a.languages[1]->setText(uiText(kEnglish, 22));
    a.languages[2]->setText(uiText(kGerman, 23));
    a.languages[5]->setText(uiText(5, 26));
    a.usbInfo->setText(text(27));
    a.help->setText(text(28));
    a.about->setText(text(29));
    a.readSettings->setText(text(42));
    a.writeSettings->setText(text(43));
    // These letters are worked out for this module's own items only. Items other code added get
    // theirs when giveLettersToAddedItems runs, which Ustaw_WJ_na_komponentach does last.
    giveMnemonics(true);
}

// Every menu title and every item of a menu gets a letter of its own for the keyboard, in
// whichever language the texts are. With `ownItemsOnly`, the letters are worked out anew for
// the menus' own items alone (the texts were just set); otherwise the items that other rooms
// put into the menus get the first letter no item of their menu has, and the rest keep theirs.
void MainMenus::giveMnemonics(bool ownItemsOnly)
{
    QList<QMenu*> menus;
    QStringList titles;
    // Only menu bar entries that carry a menu are collected, including Info, so every title takes
    // part in choosing letters.
    for (QAction* entry : window_->menuBar()->actions()) {
        if (QMenu* menu = entry->menu()) {
            menus << menu;
            titles << (ownItemsOnly ? withoutMnemonic(menu->title()) : menu->title());
        }
    }
    // The loop below indexes the result by position, so withMnemonics must return one string per
    // input, in the same order.
    titles = withMnemonics(titles);
    for (qsizetype i = 0; i < menus.size(); ++i) {
        menus[i]->setTitle(titles[i]);
        QList<QAction*> items;
        QStringList texts;
        for (QAction* item : menus[i]->actions()) {
            // Separators and submenu entries, such as the recent-files entry, are never given
            // letters here. In the own-items pass, items added by other code keep their text
            // unchanged.
            if (item->isSeparator() || item->menu() || (ownItemsOnly && !own_.contains(item)))
                continue;
            items << item;
            texts << (ownItemsOnly ? withoutMnemonic(item->text()) : item->text());
        }
        texts = withMnemonics(texts);
        for (qsizetype j = 0; j < items.size(); ++j)
            items[j]->setText(texts[j]);
    }
}

void MainMenus::giveLettersToAddedItems()
{
    // Every item takes part with its current text, so own items keep the letters the last
    // applyTexts gave them.
    giveMnemonics(false);
}

void MainMenus::showRecentFiles(const QStringList& files, const std::function<void(const QString&)>& open)
{
    // clear() deletes the actions the menu owns and that no other widget shows, which removes the
    // old items together with their connections.
    menus_.recent->clear();
    for (int i = 0; i < files.size(); ++i) {
        // For example, files[0] "C:/a/b.ini" on Windows becomes "&1  C:\a\b.ini". From the tenth
        // file on, "&10" again marks the digit 1.
        QAction* item =
            menus_.recent->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
        item->setObjectName(QStringLiteral("Action_Ostatni_plik_%1").arg(i + 1));
        // Each item's lambda captures its own copy of the path, and also a copy of `open`, so the
        // caller's function object need not outlive the call.
        const QString path = files[i];
        // Because the window is the connection's context, the connection ends when the window is
        // destroyed.
        QObject::connect(item, &QAction::triggered, window_, [open, path] { open(path); });
    }
    // With an empty list the submenu is disabled, so its entry shows greyed out.
    menus_.recent->setEnabled(!files.isEmpty());
}

} // namespace velx
