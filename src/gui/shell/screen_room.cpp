/*
 * Decides where windows go and how large they are. availableRoom and availableRooms report the
 * free screen area, or the single rectangle set by setAvailableRoomOverride. fitToScreen,
 * fitScrollingDialog and restoreWindowPlace size and place windows inside that room. Dialogs built
 * with scrollingContent hold their controls in a resizable scroll area, found again by object
 * name, so wholeContentSize can ask for the content's full size before fitting. windowPlace and
 * restoreWindowPlace carry a window's client geometry and maximized state through WindowMemory.
 */
#include "shell/screen_room.h"

#include "common/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace velx {

namespace {

std::optional<QRect>& roomOverride()
{
    // A single override shared by all callers; while it is set, it replaces every screen query in
    // this file.
    static std::optional<QRect> room;
    return room;
}

const char* const kScrollName = "ScrollArea_Zawartosc";

} // namespace

void setAvailableRoomOverride(std::optional<QRect> room)
{
    roomOverride() = room;
}

QRect availableRoom(const QWidget* window, const QWidget* anchor)
{
    if (roomOverride())
        return *roomOverride();
    QScreen* screen = nullptr;
    // A hidden anchor window is passed over, and the window's own screen is asked next.
    if (anchor && anchor->window()->isVisible())
        screen = anchor->window()->screen();
    if (!screen && window)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024×768 room is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QList<QRect> availableRooms()
{
    if (roomOverride())
        return {*roomOverride()};
    QList<QRect> rooms;
    for (const QScreen* screen : QGuiApplication::screens())
        rooms << screen->availableGeometry();
    return rooms;
}

void fitToScreen(QWidget* window, QSize wanted, const QWidget* anchor)
{
    const QRect room = availableRoom(window, anchor);
    // The frame the window manager gave the window, once it has been shown; assumed before.
    QMargins frame = kAssumedWindowFrame;
    // While the window manager has not framed the window, the two geometries coincide and the
    // assumed frame stays.
    if (window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        // The margins are the gaps on each side: an outer rectangle at (0,0) with the inner one at
        // (8,31) gives left 8 and top 31.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    const QWidget* over = anchor && anchor->window()->isVisible() ? anchor->window() : nullptr;
    const QPoint centre = over ? over->frameGeometry().center() : room.center();
    const QRect client = fitWithin(wanted, centre, room, frame);
    // Never held larger than the room by a least size.
    window->setMinimumSize(window->minimumSize().boundedTo(client.size()));
    window->resize(client.size());
    // move() positions the frame's corner, so the frame's left and top are subtracted from the
    // client's top-left.
    window->move(client.topLeft() - QPoint(frame.left(), frame.top()));
}

QWidget* scrollingContent(QWidget* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QString::fromLatin1(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content is created without a parent; setWidget gives it one inside the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Zawartosc"));
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return content;
}

QSize wholeContentSize(const QWidget* dialog)
{
    // Only a direct child with the name scrollingContent gave counts; otherwise the dialog's own
    // size hint is used.
    const auto* scroll = dialog->findChild<QScrollArea*>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly);
    if (!scroll || !scroll->widget())
        return dialog->sizeHint();
    // Room for a scroll bar is not asked for: at the whole size none is needed.
    return scroll->widget()->sizeHint().expandedTo(scroll->widget()->minimumSizeHint());
}

void fitScrollingDialog(QWidget* dialog, QSize designed, const QWidget* anchor)
{
    // expandedTo takes the larger value in each dimension: designed 600×400 and content 500×700
    // ask for 600×700.
    fitToScreen(dialog, wholeContentSize(dialog).expandedTo(designed), anchor);
}

void restoreWindowPlace(QWidget& window, const WindowMemory& memory)
{
    if (memory.geometry) {
        const QList<QRect> rooms = availableRooms();
        const QRect framed = memory.geometry->marginsAdded(kAssumedWindowFrame);
        for (const QRect& room : rooms) {
            // A room is used only if it contains the whole title-bar strip (the framed width by
            // the top frame height, at the framed top-left) and keptPlaceIsVisible accepts the
            // framed rectangle against all rooms.
            if (!room.contains(QRect(framed.topLeft(), QSize(framed.width(), kAssumedWindowFrame.top())))
                || !keptPlaceIsVisible(framed, kAssumedWindowFrame.top(), rooms))
                continue;
            // The size is capped to the room minus the assumed frame, then raised to the window's
            // minimum, which is itself capped to the room.
            const QSize size = memory.geometry->size().boundedTo(room.marginsRemoved(kAssumedWindowFrame).size());
            window.setGeometry(QRect(memory.geometry->topLeft(), size.expandedTo(window.minimumSize().boundedTo(room.size()))));
            break;
        }
    }
    if (memory.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

WindowMemory windowPlace(const QWidget& window)
{
    WindowMemory memory;
    // normalGeometry gives the place the window has when not maximized; when it is invalid, the
    // current geometry is kept instead.
    memory.geometry = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    memory.maximized = window.isMaximized();
    return memory;
}

} // namespace velx
