#pragma once
// A drop-down list bound to one list of the settings model: it shows the model's items in
// the current language (with the kept extra item when the stored value has none) and the
// model's position, and reports the user's pick; the owner runs the model's change rules.

#include "editor/settings_model.h"

#include <QComboBox>

namespace velx {

class SettingsListBox : public QComboBox {
    Q_OBJECT
public:
    SettingsListBox(SettingsList list, QWidget* parent = nullptr);

    SettingsList list() const { return list_; }
    // Items (refilled only when they changed), position and availability from the model.
    void showFrom(const SettingsModel& model, int language);

signals:
    void picked(velx::SettingsList list, int position);

private:
    SettingsList list_;
    QList<ShownText> items_;
    int itemsLanguage_ = -1;
};

} // namespace velx
