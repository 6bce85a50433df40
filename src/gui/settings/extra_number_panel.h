#pragma once
// D1_GroupBox_Numery_dodatkowe_1 / _2: one extra number (number, address, tone, rings,
// volume, auto-opening).

#include "settings/settings_list_box.h"

#include <QGroupBox>

class QLabel;

namespace velx {

class ExtraNumberPanel : public QGroupBox {
    Q_OBJECT
public:
    ExtraNumberPanel(int extraNumber, QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);
    const QList<SettingsListBox*>& lists() const { return lists_; }

private:
    int extraNumber_;
    QList<SettingsListBox*> lists_;
    QList<QLabel*> captions_; // address, tone, rings, volume, auto-opening
};

} // namespace velx
