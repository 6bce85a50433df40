#pragma once
// D1_GroupBox_Krotki_opis: a short description of the installation, kept in the settings
// file only (the unit has no room for it).

#include "editor/settings_model.h"

#include <QGroupBox>

class QLineEdit;

namespace velx {

class DescriptionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DescriptionPanel(SettingsModel& model, QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);

signals:
    void edited(); // the user changed the description

private:
    SettingsModel& model_;
    QLineEdit* edit_;
};

} // namespace velx
