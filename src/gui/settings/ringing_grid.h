#pragma once
// D1_StringGrid_Ustawienia_Dzwonienia: four ringing settings (rings, tone, loud/silent, open
// information) for each apartment, ten apartments to a row. Left and Right jump four
// columns, to the same setting of the neighbouring apartment.

#include "settings/settings_grid.h"

namespace velx {

class RingingGridModel : public SettingsGridModel {
    Q_OBJECT
public:
    explicit RingingGridModel(const SettingsModel& model, QObject* parent = nullptr);

protected:
    QString cellText(int column, int row) const override;
};

class RingingGrid : public SettingsGridView {
    Q_OBJECT
public:
    RingingGrid(const SettingsModel& model, QWidget* parent = nullptr);

    RingingGridModel* gridModel() const { return model_; }
    int selectedApartment() const { return selected_; }

    CellLook valueCellLook(int column, int row) const override;
    bool highlighted(int column, int row) const override;
    bool spacedTitles() const override { return false; }

signals:
    void apartmentSelected(int apartment); // 0: none
    void editRequested(int apartment);     // the individual ringing page of the row edit dialog

protected:
    void cellChosen(int column, int row) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void requestEdit() override;

private:
    RingingGridModel* model_;
    int selected_ = 0;
};

} // namespace velx
