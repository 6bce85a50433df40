#pragma once
// D1_GroupBox_Modul_we_wy_1 / _2: an I/O module's function number, its port's input and
// output values, and two lines that say what the port will do with them
// (D1_Ustawienia_labeli_opisu_funkcji_modulow_we_wy).

#include "settings/settings_list_box.h"

#include <QGroupBox>

class QLabel;

namespace velx {

class IoModulePanel : public QGroupBox {
    Q_OBJECT
public:
    IoModulePanel(int module, QWidget* parent = nullptr);
    void showFrom(const SettingsModel& model, int language);
    const QList<SettingsListBox*>& lists() const { return lists_; }

    // The two description lines for a port, in `language`.
    static std::pair<QString, QString> descriptionLines(const PortDescription& description, int language);

private:
    int module_;
    QList<SettingsListBox*> lists_; // input, function, output
    QList<QLabel*> captions_;
    QLabel* line1_;
    QLabel* line2_;
};

} // namespace velx
