#pragma once
// D1_StringGrid_Ustawienia_Hotelowe: the ten hotel zones (apartment range, shift, two extra
// numbers with their addresses). The selected zone's row stays highlighted.

#include "settings/settings_grid.h"

namespace velx {

class HotelGridModel : public SettingsGridModel {
    Q_OBJECT
public:
    explicit HotelGridModel(const SettingsModel& model, QObject* parent = nullptr);

protected:
    QString cellText(int column, int row) const override;
};

class HotelGrid : public SettingsGridView {
    Q_OBJECT
public:
    HotelGrid(const SettingsModel& model, QWidget* parent = nullptr);

    HotelGridModel* gridModel() const { return model_; }
    int selectedZone() const { return zone_; }

    CellLook valueCellLook(int column, int row) const override;
    bool highlighted(int column, int row) const override;

signals:
    void zoneSelected(int zone);
    void editRequested(int zone); // the hotel page of the row edit dialog

protected:
    void cellChosen(int column, int row) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void requestEdit() override;

private:
    HotelGridModel* model_;
    int zone_ = 0;
};

} // namespace velx
