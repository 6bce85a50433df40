#pragma once
// A drop-down list of the row edit dialog: item i shows minimum + i * step (or the i-th word)
// and stands for that value. A stored value that no item shows (a unit or a file may hold
// one) is kept as one extra item after the regular ones, so that accepting the page without
// touching the list writes it back unchanged.

#include <QComboBox>

namespace velx {

struct FieldLimits;

class ValueList : public QComboBox {
    Q_OBJECT
public:
    explicit ValueList(const char* name, QWidget* parent = nullptr);

    void setNumbers(int minimum, int maximum, int step = 1);
    void setNumbers(const FieldLimits& limits);
    // Words standing for firstValue, firstValue + 1, ...; a later call with as many words
    // only relabels them, keeping the position.
    void setWords(const QStringList& words, int firstValue = 0);

    // Selects the item of `value`, or the kept extra item showing it.
    void setValue(int value);
    int value() const;
    bool holdsKeptValue() const { return count() > regularCount_; }

private:
    int firstValue_ = 0;
    int step_ = 1;
    int regularCount_ = 0;
    int keptValue_ = 0;
};

} // namespace velx
