/*
 * Ties the hotel zone grid to SettingsModel. HotelGridModel supplies each cell's text in the
 * current language. HotelGrid colours alternate rows, remembers the chosen zone, highlights its
 * row and turns double-clicks into edit requests for that zone.
 */
#include "settings/hotel_grid.h"

#include <QMouseEvent>

namespace velx {

HotelGridModel::HotelGridModel(const SettingsModel& model, QObject* parent)
    : SettingsGridModel(model, SettingsModel::kHotelGridColumns, SettingsModel::kHotelGridRows, parent)
{
}

QString HotelGridModel::cellText(int column, int row) const
{
    return shownText(settings().hotelGridText(column, row), language());
}

HotelGrid::HotelGrid(const SettingsModel& model, QWidget* parent)
    : SettingsGridView(parent), model_(new HotelGridModel(model, this))
{
    setObjectName(QStringLiteral("D1_StringGrid_Ustawienia_Hotelowe"));
    setModel(model_);
    setDesignedSizes({25, 30, 30, 31, 35, 34, 35, 34}, 16);
    // Row 1 is zone 0, which matches zone_'s starting value.
    setCurrentIndex(model_->index(1, 1));
}

CellLook HotelGrid::valueCellLook(int /*column*/, int row) const
{
    // Rows alternate: odd rows light, even rows warm; the column plays no part.
    return {fromBgr(row % 2 == 1 ? grid_colour::kLight : grid_colour::kWarm)};
}

// Grid rows are one past the zone number, so zone 2 lights up row 3.
bool HotelGrid::highlighted(int /*column*/, int row) const { return row == zone_ + 1; }

void HotelGrid::cellChosen(int /*column*/, int row)
{
    // Clicking row 3 selects zone 2; the signal fires even when the zone is unchanged.
    zone_ = row - 1;
    emit zoneSelected(zone_);
}

void HotelGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    SettingsGridView::mouseDoubleClickEvent(event);
    // The base handler runs first, so any selection it makes is already in zone_ when the edit
    // request names it.
    requestEdit();
}

void HotelGrid::requestEdit()
{
    emit editRequested(zone_);
}

} // namespace velx
