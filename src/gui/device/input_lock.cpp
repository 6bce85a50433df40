#include "device/input_lock.h"

#include <QApplication>
#include <QEvent>

namespace velx {

InputLock::InputLock(QWidget* window) : window_(window)
{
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
    if (!window_ || !isUserInput(event->type()) || !watched->isWidgetType())
        return false;
    // Widgets of the main window and its menus; a message box is a window of its own.
    const QWidget* widget = static_cast<QWidget*>(watched);
    const QWidget* top = widget->window();
    while (top && top != window_ && top->windowType() == Qt::Popup && top->parentWidget())
        top = top->parentWidget()->window();
    return top == window_;
}

} // namespace velx
