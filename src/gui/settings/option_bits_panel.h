#pragma once
// D1_GroupBox_Parametry_centrali_1 / _2: eight central-unit option bits each, with the
// captions of the chosen central version. An option the version does not have shows no
// caption and cannot be changed.

#include "settings/settings_list_box.h"

#include <QGroupBox>

class QLabel;

namespace velx {

class OptionBitsPanel : public QGroupBox {
    Q_OBJECT
public:
    // panel 1 holds options 1..8, panel 2 options 9..16.
    OptionBitsPanel(int part, QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);
    const QList<SettingsListBox*>& lists() const { return lists_; }

private:
    int part_;
    QList<SettingsListBox*> lists_;
    QList<QLabel*> captions_;
};

} // namespace velx
