#include "settings/settings_list_box.h"

#include "settings/settings_list_names.h"

#include <QSignalBlocker>

namespace velx {

SettingsListBox::SettingsListBox(SettingsList list, QWidget* parent)
    : QComboBox(parent), list_(list)
{
    setObjectName(listObjectName(list));
    setEditable(false);
    setMaxVisibleItems(16);
    // The width comes from the longest item's length, not from measuring up to 1000 items.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::activated, this, [this](int position) { emit picked(list_, position); });
}

void SettingsListBox::showFrom(const SettingsModel& model, int language)
{
    const QSignalBlocker blocker(this);
    const QList<ShownText> items = model.listItems(list_);
    if (items != items_ || language != itemsLanguage_) {
        QStringList texts;
        texts.reserve(items.size());
        for (const ShownText& item : items)
            texts << shownText(item, language);
        qsizetype longest = 1;
        for (const QString& text : texts)
            longest = std::max(longest, text.size());
        setMinimumContentsLength(static_cast<int>(longest));
        clear();
        addItems(texts);
        items_ = items;
        itemsLanguage_ = language;
    }
    setCurrentIndex(model.listPosition(list_));
    setEnabled(model.listEnabled(list_));
}

} // namespace velx
