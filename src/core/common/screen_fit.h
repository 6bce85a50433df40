#pragma once
// Where a window goes on the screens there are now: inside the room a screen leaves free (its
// available geometry, without panels and docks), never larger than that room, and whether a
// place kept from an earlier run still shows the window well enough to be used again.

#include <QList>
#include <QMargins>
#include <QRect>

namespace velx {

// The window manager's frame around a client area, as far as it is known before the window is
// first shown: a title bar and thin borders.
inline constexpr QMargins kAssumedWindowFrame{4, 30, 4, 4};

// The client rectangle for a window that would like `wanted` (client size), centred on
// `centre`, with `frame` around it: the whole framed window lies within `room`, shrunk where
// the room is smaller.
QRect fitWithin(QSize wanted, QPoint centre, const QRect& room, const QMargins& frame = kAssumedWindowFrame);

// Whether a window whose frame was at `frame` may be put back there: its whole title bar
// (the top `titleHeight` pixels) lies on one of `rooms`, and at least half of its area lies on
// them together.
bool keptPlaceIsVisible(const QRect& frame, int titleHeight, const QList<QRect>& rooms);

} // namespace velx
