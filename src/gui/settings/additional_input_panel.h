#pragma once
// D1_GroupBox_Wejscie_dodatkowe: the additional input's value and the caption that says what
// the value means (opening, ringing to an apartment, delayed opening).

#include "settings/settings_list_box.h"

#include <QGroupBox>

class QLabel;

namespace velx {

class AdditionalInputPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AdditionalInputPanel(QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);
    SettingsListBox* list() const { return list_; }

private:
    SettingsListBox* list_;
    QLabel* caption_;
};

} // namespace velx
