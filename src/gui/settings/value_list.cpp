/*
 * A combo box whose first regularCount_ items stand for firstValue_ + index * step_. setNumbers or
 * setWords sets up that mapping and must come before setValue and value(). setValue picks the
 * matching item, or appends one extra item that holds any other value in keptValue_. value() maps
 * the index back.
 */
#include "settings/value_list.h"

#include "editor/field_limits.h"

namespace velx {

ValueList::ValueList(const char* name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(QString::fromLatin1(name));
    setMaxVisibleItems(16);
}

void ValueList::setNumbers(int minimum, int maximum, int step)
{
    QStringList items;
    // Example: (0, 10, 5) gives "0", "5" and "10", with regularCount_ 3; a maximum below the
    // minimum gives no items.
    for (int value = minimum; value <= maximum; value += step)
        items << QString::number(value);
    clear();
    addItems(items);
    firstValue_ = minimum;
    step_ = step;
    regularCount_ = static_cast<int>(items.size());
}

void ValueList::setNumbers(const FieldLimits& limits)
{
    setNumbers(limits.offered.minimum, limits.offered.maximum, limits.step);
}

void ValueList::setWords(const QStringList& words, int firstValue)
{
    if (regularCount_ == words.size() && firstValue_ == firstValue && step_ == 1) {
        for (int i = 0; i < regularCount_; ++i)
            setItemText(i, words[i]);
        return;
    }
    clear();
    addItems(words);
    firstValue_ = firstValue;
    step_ = 1;
    regularCount_ = static_cast<int>(words.size());
}

void ValueList::setValue(int value)
{
    while (count() > regularCount_)
        removeItem(count() - 1);
    const int offset = value - firstValue_;
    // With first value 0, step 5 and three items, 10 selects item 2, while 7 or 15 becomes the
    // extra item at index 3.
    if (offset >= 0 && offset % step_ == 0 && offset / step_ < regularCount_) {
        setCurrentIndex(offset / step_);
        return;
    }
    keptValue_ = value;
    addItem(QString::number(value));
    setCurrentIndex(regularCount_);
}

int ValueList::value() const
{
    const int position = currentIndex();
    if (position >= regularCount_)
        return keptValue_;
    // An empty list reports index -1, which is read as firstValue_.
    return firstValue_ + std::max(position, 0) * step_;
}

} // namespace velx
