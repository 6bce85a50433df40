#pragma once
// Every window of the program opens within the screen it opens on: these helpers find the
// room that screen leaves free and fit a window (size and place) into it, and give a dialog
// whose content may be larger than a scaled screen a scroll area to hold that content.

#include "common/window_memory.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QScrollArea;
class QWidget;

namespace velx {

// The available geometry of the screen `window` opens on: the screen of `anchor`'s window
// when there is one, else the window's own, else the primary screen.
QRect availableRoom(const QWidget* window, const QWidget* anchor = nullptr);

// The available geometries of all screens there are now.
QList<QRect> availableRooms();

// Tests pretend a smaller screen: every room is this one while it is set.
void setAvailableRoomOverride(std::optional<QRect> room);

// Gives the top-level `window` the client size `wanted` where the room allows and less where it
// does not, centred on `anchor`'s window (else on the room), wholly inside the room, frame
// included. The window stays resizable down to what the room allows.
void fitToScreen(QWidget* window, QSize wanted, const QWidget* anchor = nullptr);

// A dialog's content that scrolls when the dialog is made smaller than it: the dialog gets a
// frameless scroll area filling it, and the returned widget inside is where the dialog lays
// out its controls.
QWidget* scrollingContent(QWidget* dialog);
// The size a dialog made with scrollingContent() would like: its content's whole size.
QSize wholeContentSize(const QWidget* dialog);
// Fits such a dialog to the screen at its designed size, or its content's whole size when that
// is larger, centred on `anchor`'s window.
void fitScrollingDialog(QWidget* dialog, QSize designed, const QWidget* anchor);

// A kept place (the client area, as windowPlace() gives it) is used only where a screen now
// shows its whole title bar and at least half of the window; it is put back as the client area
// it was, so that the window does not creep by its frame from run to run.
void restoreWindowPlace(QWidget& window, const WindowMemory& memory);
// The window's place and size to keep (its normal place when it is maximized).
WindowMemory windowPlace(const QWidget& window);

} // namespace velx
