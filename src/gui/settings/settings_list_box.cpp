#include "settings/settings_list_box.h"

#include "settings/settings_list_names.h"
#include "settings/text_widths.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace velx {

SettingsListBox::SettingsListBox(SettingsList list, QWidget* parent)
    : QComboBox(parent), list_(list)
{
    setObjectName(listObjectName(list));
    setEditable(false);
    setMaxVisibleItems(16);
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
        widest_.clear();
        for (const QString& text : texts)
            if (text.size() == longest)
                widest_ << text;
        clear();
        addItems(texts);
        sizeHint_ = QSize();
        updateGeometry();
        items_ = items;
        itemsLanguage_ = language;
    }
    setCurrentIndex(model.listPosition(list_));
    setEnabled(model.listEnabled(list_));
}

QSize SettingsListBox::sizeHint() const
{
    if (!sizeHint_.isValid()) {
        const QFontMetrics metrics = fontMetrics();
        TextWidths widths(*this);
        int width = widths.of(QStringLiteral("0"));
        for (const QString& text : widest_)
            width = std::max(width, widths.of(text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        sizeHint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                              QSize(width, std::max(metrics.height(), 14) + 2), this);
    }
    return sizeHint_;
}

QSize SettingsListBox::minimumSizeHint() const { return sizeHint(); }

void SettingsListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizeHint_ = QSize();
    // QComboBox builds its pop-up list to hand it a new font or style (a change of the
    // interface's font or of the style reaches every list at once). A pop-up made later is our
    // child and takes our font and style then, so until it exists the change is only ours.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        && !findChild<QAbstractItemView*>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace velx
