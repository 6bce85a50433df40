/*
 * Shows the parameter grid. ParametersGridModel formats each cell and masks the value column of
 * the secret rows unless secrets are shown. ParametersGrid colours all value cells alike,
 * highlights the current row, and asks for the parameters edit page on a double-click or edit
 * request.
 */
#include "settings/parameters_grid.h"

#include <QMouseEvent>

namespace velx {

namespace {
constexpr QChar kSecretDot(0x2022); // a bullet per hidden digit
}

ParametersGridModel::ParametersGridModel(const SettingsModel& model, QObject* parent)
    : SettingsGridModel(model, SettingsModel::kParametersGridColumns, SettingsModel::kParametersGridRows, parent)
{
}

bool ParametersGridModel::isSecretRow(int row)
{
    return row == static_cast<int>(ParameterRow::InstallerPassword) || row == static_cast<int>(ParameterRow::AdminCode);
}

void ParametersGridModel::setSecretsShown(bool shown)
{
    if (secretsShown_ == shown)
        return;
    secretsShown_ = shown;
    // refresh makes the view redraw the masked or unmasked cells at once.
    refresh();
}

QString ParametersGridModel::cellText(int column, int row) const
{
    const ShownText cell = settings().parametersGridText(column, row);
    // Only column 1 of a secret row is masked, and a word keeps its text. A value "1234" becomes
    // four bullets, so the length stays visible.
    if (column == 1 && isSecretRow(row) && !secretsShown_ && !cell.isWord())
        return QString(cell.literal.size(), kSecretDot);
    return shownText(cell, language());
}

ParametersGrid::ParametersGrid(const SettingsModel& model, QWidget* parent)
    : SettingsGridView(parent), model_(new ParametersGridModel(model, this))
{
    setObjectName(QStringLiteral("D1_StringGrid_Parametry"));
    setModel(model_);
    setDesignedSizes({110, 110}, 18);
    // Starts on the first value cell, below the headings row.
    setCurrentIndex(model_->index(1, 1));
}

CellLook ParametersGrid::valueCellLook(int /*column*/, int /*row*/) const
{
    CellLook look{fromBgr(grid_colour::kLight)};
    look.titleSpace = true;
    return look;
}

bool ParametersGrid::highlighted(int /*column*/, int row) const
{
    // The highlight follows the current index, so the grid keeps no selection state of its own.
    return currentIndex().isValid() && currentIndex().row() == row;
}

// Nothing to record: the edit reads the current index when it opens.
void ParametersGrid::cellChosen(int /*column*/, int /*row*/) {}

void ParametersGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    SettingsGridView::mouseDoubleClickEvent(event);
    requestEdit();
}

void ParametersGrid::requestEdit()
{
    emit editRequested();
}

} // namespace velx
