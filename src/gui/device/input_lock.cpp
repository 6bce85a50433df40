/*
 * Keeps user input away from one window for as long as a lock object lives. The constructor
 * installs an application-wide event filter and the destructor removes it. The filter swallows
 * input whose target lies in the locked window, or in a chain of popups leading back to it.
 * enableLockedControls separately enables or disables a fixed list of named child widgets.
 */
#include "device/input_lock.h"

#include <QApplication>
#include <QEvent>

namespace velx {

namespace {

// What the lock disables (and unlocking enables again). Controls of tabs that are not built
// yet are simply not found.
constexpr const char* kLockedControls[] = {
    "D1_StringGrid_Kody_Lokali",
    "D1_StringGrid_Ustawienia_Hotelowe",
    "D1_StringGrid_Parametry",
    "D1_GroupBox_Krotki_opis",
    "D1_GroupBox_Modul_we_wy_1",
    "D1_GroupBox_Modul_we_wy_2",
    "D1_GroupBox_Numery_dodatkowe_1",
    "D1_GroupBox_Numery_dodatkowe_2",
    "D1_GroupBox_Intro",
    "D1_GroupBox_Wejscie_dodatkowe",
    "D1_GroupBox_Parametry_centrali_1",
    "D1_GroupBox_Parametry_centrali_2",
    "D1_BitBtn_Przygotuj_wizytowki",
    "D1_BitBtn_Generuj_tabele_kodow",
    "D1_StringGrid_Ustawienia_Dzwonienia",
    "D1_GroupBox_Jezyk_1",
    "D1_GroupBox_Jezyk_2",
    "D1_GroupBox_Jezyki_Eksport_txt",
    "D1_GroupBox_Jezyki_Zapis_Odczyt_Plik",
    "D1_GroupBox_Jezyki_Zapis_Odczyt_VELX",
    "GroupBox_Operacje_Na_Plikach",
    "GroupBox_Zapisz_Odczyt_VELX",
    "Button_Odczytaj_Dane_Podstawowe",
    "Button_Zapisz_Dane_Podstawowe",
    "ToolBar",
};

} // namespace

void enableLockedControls(QWidget& window, bool enabled)
{
    for (const char* name : kLockedControls)
        if (auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name)))
            widget->setEnabled(enabled);
}

InputLock::InputLock(QWidget* window) : window_(window)
{
    // Filtering on the application object sees events meant for every widget before those widgets
    // handle them.
    qApp->installEventFilter(this);
}

InputLock::~InputLock()
{
    qApp->removeEventFilter(this);
}

bool InputLock::isUserInput(int eventType)
{
    switch (eventType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool InputLock::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the event through. Events are dropped only while the window still
    // exists, the event is user input and the target is a widget. The QPointer turns null when the
    // window is destroyed, which switches the filter off.
    if (!window_ || !isUserInput(event->type()) || !watched->isWidgetType())
        return false;
    // Widgets of the main window and its menus; a message box is a window of its own.
    const QWidget* widget = static_cast<QWidget*>(watched);
    const QWidget* top = widget->window();
    // Menus are popup windows of their own. Climbing from each popup to its parent's window
    // reaches the main window behind a chain of submenus. A dialog is not a popup, so the climb
    // stops there and its input passes.
    while (top && top != window_ && top->windowType() == Qt::Popup && top->parentWidget())
        top = top->parentWidget()->window();
    // True drops the event: it never reaches the widget.
    return top == window_;
}

} // namespace velx
