/*
 * Shows the apartments' entry codes in a grid whose model takes each cell's text from the settings
 * model. The view keeps one selected apartment number, highlights its cell, paints codes that
 * differ from the code table in a separate colour, emits apartmentSelected when a cell is chosen
 * or the selection cleared, and emits editRequested on a double click.
 */
#include "settings/codes_grid.h"

#include <QMouseEvent>

namespace velx {

CodesGridModel::CodesGridModel(const SettingsModel& model, QObject* parent)
    : SettingsGridModel(model, SettingsModel::kCodesGridColumns, SettingsModel::kCodesGridRows, parent)
{
}

QString CodesGridModel::cellText(int column, int row) const { return settings().codesGridText(column, row); }

CodesGrid::CodesGrid(const SettingsModel& model, QWidget* parent)
    : SettingsGridView(parent), settings_(model), model_(new CodesGridModel(model, this))
{
    setObjectName(QStringLiteral("D1_StringGrid_Kody_Lokali"));
    setModel(model_);
    // Every column is 34 pixels wide except column 0 at 32, with rows 15 pixels high.
    QList<int> widths(SettingsModel::kCodesGridColumns, 34);
    widths[0] = 32;
    setDesignedSizes(widths, 15);
    setCurrentIndex(model_->index(1, 1));
}

void CodesGrid::clearSelection()
{
    // The viewport is repainted because highlighted() reads selected_, and listeners are told with
    // apartment 0.
    selected_ = 0;
    viewport()->update();
    emit apartmentSelected(0);
}

CellLook CodesGrid::valueCellLook(int column, int row) const
{
    // Odd rows alternate light and warm by column, even rows are pale: column 2 of row 1 is light,
    // column 3 of row 1 warm, any cell of row 2 pale.
    CellLook look;
    if (row % 2 == 1)
        look.background = fromBgr(column % 2 == 0 ? grid_colour::kLight : grid_colour::kWarm);
    else
        look.background = fromBgr(grid_colour::kPale);
    const int n = SettingsModel::apartmentAtCodesCell(column, row);
    // Cells with no apartment (n is 0) are never checked against the table.
    if (n != 0 && settings_.codeDiffersFromTable(n))
        look.text = fromBgr(grid_colour::kDifferentCode);
    return look;
}

bool CodesGrid::highlighted(int column, int row) const
{
    return selected_ != 0 && SettingsModel::apartmentAtCodesCell(column, row) == selected_;
}

void CodesGrid::cellChosen(int column, int row)
{
    selected_ = SettingsModel::apartmentAtCodesCell(column, row);
    emit apartmentSelected(selected_);
}

void CodesGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, then an edit is requested only if an apartment is
    // selected.
    SettingsGridView::mouseDoubleClickEvent(event);
    requestEdit();
}

void CodesGrid::requestEdit()
{
    if (selected_ != 0)
        emit editRequested(selected_);
}

} // namespace velx
