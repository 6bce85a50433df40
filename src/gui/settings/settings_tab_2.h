#pragma once
// The content of D1_TabSheet_Ustawienia_2: the ringing settings of every apartment, the
// selected apartment, the legend and the "Global" button.

#include "editor/settings_model.h"
#include "session/app_state.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velx {

class RingingGrid;

class SettingsTab2 : public QWidget {
    Q_OBJECT
public:
    SettingsTab2(SettingsModel& model, AppState& state, QWidget* parent = nullptr);

    void showModel();
    void applyInterfaceStrings();
    RingingGrid* ringingGrid() const { return grid_; }

signals:
    // "Global": the ringing page of the row edit dialog for all apartments.
    void globalEditRequested();

private:
    SettingsModel& model_;
    AppState& state_;
    RingingGrid* grid_;
    QLabel* title_;
    QLabel* legend_;
    QLabel* apartmentCaption_;
    QLabel* apartment_;
    QPushButton* global_;
};

} // namespace velx
