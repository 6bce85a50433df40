// Fitting a window into the free room of a screen, and when a kept place may be used again.

#include "common/screen_fit.h"

#include <gtest/gtest.h>

using namespace velx;

TEST(ScreenFit, AWindowIsShrunkAndMovedIntoTheRoomWithItsFrame)
{
    const QRect room(0, 0, 800, 470); // 1600 x 1000 at 200 %, less a panel
    const QMargins frame(4, 30, 4, 4);
    const struct {
        QSize wanted;
        QPoint centre;
        QSize size;     // the client size it gets
        bool centred;   // the framed window is centred on `centre` (to a pixel)
    } cases[] = {
        {{400, 300}, {400, 235}, {400, 300}, true},    // fits: centred as asked
        {{700, 662}, {400, 235}, {700, 436}, false},   // too high: as high as the room
        {{1009, 700}, {400, 235}, {792, 436}, false},  // too large both ways
        {{400, 300}, {790, 460}, {400, 300}, false},   // centre near the corner: moved in
        {{400, 300}, {-300, -300}, {400, 300}, false}, // centre off the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wanted.width() << "x" << c.wanted.height());
        const QRect client = fitWithin(c.wanted, c.centre, room, frame);
        EXPECT_EQ(client.size(), c.size);
        EXPECT_TRUE(room.contains(client.marginsAdded(frame)));
        if (c.centred) {
            EXPECT_LE((client.marginsAdded(frame).center() - c.centre).manhattanLength(), 2);
        }
    }
    // Moved in just as far as needed: the window touches the edge it was pushed from.
    EXPECT_EQ(fitWithin({400, 300}, {790, 460}, room, frame).marginsAdded(frame).bottomRight(), room.bottomRight());
    EXPECT_EQ(fitWithin({400, 300}, {-300, -300}, room, frame).marginsAdded(frame).topLeft(), room.topLeft());
    // A room on a second screen to the right.
    const QRect right(1920, 0, 1280, 1024);
    EXPECT_TRUE(right.contains(fitWithin({1009, 700}, {100, 100}, right, frame).marginsAdded(frame)));
}

TEST(ScreenFit, AKeptPlaceIsUsedOnlyWithItsTitleBarAndHalfTheWindowOnAScreen)
{
    const QList<QRect> rooms{QRect(0, 0, 1600, 1000)};
    const struct {
        QRect frame;
        bool usable;
    } cases[] = {
        {QRect(100, 100, 1009, 700), true},
        {QRect(900, 100, 1009, 700), false},  // title bar runs off the right edge
        {QRect(100, -10, 800, 600), false},   // title bar above the top
        {QRect(0, 700, 800, 700), false},     // less than half shown
        {QRect(0, 500, 800, 1000), true},     // exactly half shown
        {QRect(3000, 100, 800, 600), false},  // a screen that is gone
        {QRect(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptPlaceIsVisible(c.frame, 30, rooms), c.usable) << c.frame.x() << "," << c.frame.y();
    // Across two screens side by side: the title bar must lie on one of them.
    const QList<QRect> two{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1600, 1000)};
    EXPECT_TRUE(keptPlaceIsVisible(QRect(1700, 100, 800, 600), 30, two));
    EXPECT_FALSE(keptPlaceIsVisible(QRect(1200, 100, 800, 600), 30, two));
}
