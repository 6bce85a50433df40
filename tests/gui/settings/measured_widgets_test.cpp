// Widgets of the settings pages that remember what they measured: what they remember must
// follow their text and their font.

#include "settings/codes_grid.h"
#include "settings/settings_list_box.h"
#include "settings/wrapping_label.h"
#include "gui/shell/gui_test_support.h"
#include "ui_language/interface_strings.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velx {
namespace {

TEST(MeasuredWidgets, WrappingLabelHeightFollowsItsTextAndFont)
{
    testing::application();
    WrappingLabel label(nullptr, true);
    label.setText(QStringLiteral("Open"));
    const int narrow = label.fontMetrics().horizontalAdvance(QStringLiteral("Opening after")) + 4;
    const int oneLine = label.heightForWidth(narrow);
    EXPECT_EQ(label.heightForWidth(narrow), oneLine); // asked again: the same answer

    label.setText(QStringLiteral("Opening after delay of the door"));
    const int wrapped = label.heightForWidth(narrow);
    EXPECT_GT(wrapped, oneLine) << "a longer text wraps to more lines at the same width";
    EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(label.text()))
        << "the label asks for its text on one line";

    QFont bigger = label.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    label.setFont(bigger);
    EXPECT_GT(label.heightForWidth(narrow), wrapped) << "a bigger font takes more room";
    EXPECT_GE(label.sizeHint().width(), QFontMetrics(bigger).horizontalAdvance(label.text()));
}

// List boxes share their measurements: a box with another font must not take the widths
// measured for the first one.
TEST(MeasuredWidgets, ListBoxWidthFollowsItsFont)
{
    testing::application();
    const SettingsModel model(kEnglish);
    SettingsListBox plain(SettingsList::Option1);
    plain.showFrom(model, kEnglish);
    const int plainWidth = plain.sizeHint().width();

    SettingsListBox big(SettingsList::Option1);
    QFont bigger = big.font();
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
    big.setFont(bigger);
    big.showFrom(model, kEnglish);
    EXPECT_GT(big.sizeHint().width(), plainWidth);

    SettingsListBox again(SettingsList::Option1);
    again.showFrom(model, kEnglish);
    EXPECT_EQ(again.sizeHint().width(), plainWidth);
}

// Grid cells keep their laid-out texts: after a font change a cell's text must sit where
// QPainter::drawText puts it in that font (left in the cell, centred in its height).
TEST(MeasuredWidgets, GridTextsFollowTheGridsFont)
{
    testing::application();
    const SettingsModel model(kEnglish);
    CodesGrid grid(model);
    grid.resize(grid.sizeHint() + QSize(300, 0)); // room to spare in every cell
    // The rows holding dark ink in a picture of the cell, as (first, last).
    auto inkRows = [](const QImage& image, const QRect& area) {
        int first = -1, last = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = y - area.top();
                    last = y - area.top();
                }
        return std::pair{first, last};
    };
    auto shownAndExpected = [&](int row, int column) {
        const QModelIndex index = grid.model()->index(row, column);
        const QImage picture = grid.viewport()->grab().toImage(); // lays the grid out first
        const QRect cell = grid.visualRect(index);
        const QRect inside = cell.adjusted(1, 1, -1, -1); // the cell without its grid lines
        const auto shown = inkRows(picture, inside);
        QImage reference(cell.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        painter.setFont(grid.font());
        painter.drawText(QRect(QPoint(0, 0), cell.size()).adjusted(2, 0, -1, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        painter.end();
        const auto expected = inkRows(reference, inside.translated(-cell.topLeft()));
        return std::pair{shown, expected};
    };
    const auto [before, beforeExpected] = shownAndExpected(2, 3);
    ASSERT_GE(before.first, 0) << "the cell shows a code";
    EXPECT_EQ(before, beforeExpected);
    for (const qreal scale : {0.6, 1.2}) {
        QFont font = grid.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        grid.setFont(font);
        const auto [shown, expected] = shownAndExpected(2, 3);
        EXPECT_EQ(shown, expected) << "scale " << scale;
    }
}

} // namespace
} // namespace velx
