#pragma once
// D1_StringGrid_Parametry: the unit's numeric parameters, one to a row. The installer
// password (row 6) and the administrator code (row 7) are secrets: their digits are shown
// as dots unless the user holds the "show" button beside the grid. The word for no
// administrator code stays readable. Only the view hides them; the model keeps the digits.

#include "settings/settings_grid.h"

namespace velx {

class ParametersGridModel : public SettingsGridModel {
    Q_OBJECT
public:
    explicit ParametersGridModel(const SettingsModel& model, QObject* parent = nullptr);

    bool secretsShown() const { return secretsShown_; }
    void setSecretsShown(bool shown);
    static bool isSecretRow(int row);

protected:
    QString cellText(int column, int row) const override;

private:
    bool secretsShown_ = false;
};

class ParametersGrid : public SettingsGridView {
    Q_OBJECT
public:
    ParametersGrid(const SettingsModel& model, QWidget* parent = nullptr);

    ParametersGridModel* gridModel() const { return model_; }

    CellLook valueCellLook(int column, int row) const override;
    bool highlighted(int column, int row) const override;

signals:
    void editRequested(); // the parameters page of the row edit dialog, all values at once

protected:
    void cellChosen(int column, int row) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void requestEdit() override;

private:
    ParametersGridModel* model_;
};

} // namespace velx
