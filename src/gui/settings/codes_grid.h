#pragma once
// D1_StringGrid_Kody_Lokali: the entry codes of apartments 1..255, ten to a row. A code that
// differs from the code of its apartment in the table of the current code table number is
// painted red; the table is generated once per table number (the settings model keeps it).

#include "settings/settings_grid.h"

namespace velx {

class CodesGridModel : public SettingsGridModel {
    Q_OBJECT
public:
    explicit CodesGridModel(const SettingsModel& model, QObject* parent = nullptr);

protected:
    QString cellText(int column, int row) const override;
};

class CodesGrid : public SettingsGridView {
    Q_OBJECT
public:
    CodesGrid(const SettingsModel& model, QWidget* parent = nullptr);

    CodesGridModel* gridModel() const { return model_; }
    // The selected apartment, 0 for none.
    int selectedApartment() const { return selected_; }
    void clearSelection();

    CellLook valueCellLook(int column, int row) const override;
    bool highlighted(int column, int row) const override;

signals:
    void apartmentSelected(int apartment); // 0: none
    // A double click on a selected apartment: the code edit page of the row edit dialog.
    void editRequested(int apartment);

protected:
    void cellChosen(int column, int row) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void requestEdit() override;

private:
    const SettingsModel& settings_;
    CodesGridModel* model_;
    int selected_ = 0;
};

} // namespace velx
