/*
 * Places a window's client rectangle so that the framed window fits inside a screen's free room.
 * It also judges whether a frame kept from an earlier run still shows enough on the current
 * screens to be reused.
 */
#include "common/screen_fit.h"

#include <algorithm>

namespace velx {

QRect fitWithin(QSize wanted, QPoint centre, const QRect& room, const QMargins& frame)
{
    // The room minus the frame, kept at 1x1 or more, so a room smaller than the frame still gives
    // a positive size.
    const QSize roomForClient(std::max(1, room.width() - frame.left() - frame.right()),
                              std::max(1, room.height() - frame.top() - frame.bottom()));
    const QSize size = wanted.boundedTo(roomForClient).expandedTo(QSize(1, 1));
    // Centred on `centre`, then pushed back inside the room, frame included.
    QRect framed(QPoint(0, 0), size.grownBy(frame));
    framed.moveCenter(centre);
    // The upper bound is at least room.left(), so clamp never gets an inverted range. Example: a
    // room 1000 wide at x=0 and a framed width of 400 allow lefts from 0 to 600.
    framed.moveLeft(std::clamp(framed.left(), room.left(), std::max(room.left(), room.right() + 1 - framed.width())));
    framed.moveTop(std::clamp(framed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - framed.height())));
    return framed.marginsRemoved(frame);
}

bool keptPlaceIsVisible(const QRect& frame, int titleHeight, const QList<QRect>& rooms)
{
    if (!frame.isValid())
        return false;
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(1, titleHeight)));
    const bool titleShown = std::any_of(rooms.begin(), rooms.end(), [&](const QRect& room) { return room.contains(titleBar); });
    qint64 shown = 0;
    for (const QRect& room : rooms) {
        const QRect common = room.intersected(frame);
        shown += qint64(common.width()) * common.height();
    }
    // Areas are summed in 64 bits, and 2 * shown >= area is the "at least half" test without a
    // division.
    return titleShown && 2 * shown >= qint64(frame.width()) * frame.height();
}

} // namespace velx
