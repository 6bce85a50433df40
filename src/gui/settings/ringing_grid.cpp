/*
 * Ringing settings grid. RingingGridModel supplies cell text. RingingGrid shrinks its font, sets
 * column widths and attaches a HeadingRowOverlay for row 0. It colours cells by apartment group
 * and row parity and highlights every cell of the chosen apartment. Left and Right move by whole
 * apartment groups, and an edit request names the chosen apartment.
 */
#include "settings/ringing_grid.h"

#include "settings/heading_row_overlay.h"

#include <QKeyEvent>

namespace velx {

namespace {
constexpr int kColumnsPerApartment = 4;
constexpr int kDefaultWidth = 23;
}

RingingGridModel::RingingGridModel(const SettingsModel& model, QObject* parent)
    : SettingsGridModel(model, SettingsModel::kRingingGridColumns, SettingsModel::kRingingGridRows, parent)
{
}

QString RingingGridModel::cellText(int column, int row) const
{
    return shownText(settings().ringingGridText(column, row), language());
}

RingingGrid::RingingGrid(const SettingsModel& model, QWidget* parent)
    : SettingsGridView(parent), model_(new RingingGridModel(model, this))
{
    setObjectName(QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia"));
    setModel(model_);
    // 41 narrow columns: a slightly smaller type keeps the grid within the window.
    QFont smaller = font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
    setFont(smaller);
    QList<int> widths(SettingsModel::kRingingGridColumns, kDefaultWidth);
    // Columns 8 and 40 get their own widths; all the others stay at kDefaultWidth.
    widths[8] = 24;
    widths[40] = 22;
    setDesignedSizes(widths, 16);
    setCurrentIndex(model_->index(1, 1));
    // 27 rows rarely fit a scaled screen: the page scrolls, and the headings stay in sight.
    new HeadingRowOverlay(this);
}

CellLook RingingGrid::valueCellLook(int column, int row) const
{
    // Columns 1–4 form group 0 and 5–8 group 1. Column 6 gives (5 / 4) % 2 = 1, an odd group, so
    // groups alternate colour across the row and rows alternate within a group.
    const bool oddGroup = ((column - 1) / kColumnsPerApartment) % 2 == 1;
    if (row % 2 == 1)
        return {fromBgr(oddGroup ? grid_colour::kLight : grid_colour::kWarm)};
    return {fromBgr(oddGroup ? grid_colour::kPale : grid_colour::kSand)};
}

bool RingingGrid::highlighted(int column, int row) const
{
    // A selection of 0 means none, and then nothing is highlighted.
    return selected_ != 0 && SettingsModel::apartmentAtRingingCell(column, row) == selected_;
}

void RingingGrid::cellChosen(int column, int row)
{
    selected_ = SettingsModel::apartmentAtRingingCell(column, row);
    emit apartmentSelected(selected_);
}

void RingingGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const int last = SettingsModel::kRingingGridColumns - 1;
    // Keys with modifiers go straight to the base class, keeping its own shifted or controlled
    // movement.
    if (current.isValid() && event->modifiers() == Qt::NoModifier) {
        const int column = current.column();
        int target = -1;
        // Left jumps only from column 5 on: column 7 goes to 3, while column 3 falls through to an
        // ordinary one-cell move. Right likewise stops four columns short of the last.
        if (event->key() == Qt::Key_Left && column >= 1 + kColumnsPerApartment && column <= last)
            target = column - kColumnsPerApartment;
        else if (event->key() == Qt::Key_Right && column >= 1 && column <= last - kColumnsPerApartment)
            target = column + kColumnsPerApartment;
        if (target >= 0) {
            setCurrentIndex(model_->index(current.row(), target));
            event->accept();
            return;
        }
    }
    SettingsGridView::keyPressEvent(event);
}

void RingingGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    SettingsGridView::mouseDoubleClickEvent(event);
    requestEdit();
}

void RingingGrid::requestEdit()
{
    // With no apartment chosen a request does nothing.
    if (selected_ != 0)
        emit editRequested(selected_);
}

} // namespace velx
