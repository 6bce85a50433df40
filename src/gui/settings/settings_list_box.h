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

    // As wide as the widest item. Measured here, from the items' texts: QComboBox's own size
    // policies build the pop-up list of every combo box at once, which made start-up slow.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void picked(velx::SettingsList list, int position);

protected:
    void changeEvent(QEvent* event) override;

private:
    SettingsList list_;
    QList<ShownText> items_;
    int itemsLanguage_ = -1;
    QStringList widest_;       // the items of the greatest length, measured for the size
    mutable QSize sizeHint_;   // cached until the items, the font or the style change
};

} // namespace velx
