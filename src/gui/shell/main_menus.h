#pragma once
// The main window's frame above its controls: every action of the window, the menu bar's
// menus, the tool bar, the list of recent files and the menus' keyboard letters. The window
// connects the actions to its handlers.

#include <QSet>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QObject;
class QToolBar;

namespace velx {

// An action named `name` (its objectName, by which tests and the menus find it), owned by
// `owner`.
QAction* namedAction(QObject* owner, const QString& name);
// Puts `actions` into `menu` right after the item `after` (at the end when it is not there),
// after a separator of their own when `separated`.
void insertAfter(QMenu* menu, QAction* after, const QList<QAction*>& actions, bool separated);

struct MainActions {
    QAction* newSettings = nullptr;
    QAction* openSettings = nullptr;
    QAction* saveSettings = nullptr;
    QAction* saveSettingsAs = nullptr;
    QAction* importCodes = nullptr;
    QAction* close = nullptr;
    QAction* adminLogin = nullptr;
    QAction* logOut = nullptr; // shown while service mode is on
    QAction* showBackups = nullptr;
    QAction* restart = nullptr;
    QAction* goToApartment = nullptr;
    QAction* usbInfo = nullptr;
    QAction* help = nullptr;
    QAction* about = nullptr;
    QAction* checkVersion = nullptr;
    QAction* readSettings = nullptr;
    QAction* writeSettings = nullptr;
    QAction* undo = nullptr;    // captions naming the step: the undo history sets them
    QAction* redo = nullptr;
    QAction* history = nullptr; // the history window
    std::array<QAction*, 6> languages{}; // by language number; checkable, one at a time
};

struct MainMenuSet {
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* recent = nullptr;
    QMenu* options = nullptr;
    QMenu* language = nullptr;
    QMenu* info = nullptr;
};

class MainMenus {
public:
    // The actions are the window's children; the menus go into its menu bar, the tool bar
    // along its top.
    explicit MainMenus(QMainWindow* window);

    const MainActions& actions() const { return actions_; }
    const MainMenuSet& menus() const { return menus_; }
    QToolBar* toolBar() const { return toolBar_; }

    // Captions of the menus and items in `language`, each with a keyboard letter of its own.
    void applyTexts(int language);
    // The items other rooms put into the menus (and set the texts of after applyTexts) get a
    // keyboard letter their menu has not given yet.
    void giveLettersToAddedItems();
    // The recent-files menu lists `files` ("&1  path"); choosing one calls `open` with it.
    void showRecentFiles(const QStringList& files, const std::function<void(const QString&)>& open);

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void giveMnemonics(bool ownItemsOnly);

    QMainWindow* window_;
    MainActions actions_;
    MainMenuSet menus_;
    QActionGroup* languageGroup_ = nullptr;
    QSet<QAction*> own_; // the actions made here
    QToolBar* toolBar_ = nullptr;
};

} // namespace velx
