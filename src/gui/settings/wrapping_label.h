#pragma once
// A label whose text wraps where its column is too narrow. Its height for a width is worked
// out once for each text, font and width: the page's layouts ask for it many times over, and
// every question would otherwise lay the text out anew.

#include <QHash>
#include <QLabel>

namespace velx {

class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    // oneLineWidth: the label asks to be as wide as its text on one line (it still wraps
    // when given less); otherwise QLabel's own wish stands.
    explicit WrappingLabel(QWidget* parent = nullptr, bool oneLineWidth = false);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // forgets what was measured when the text is not the one it was measured for
    void checkMeasuredText() const;

    bool oneLineWidth_;
    mutable QString measuredText_;
    mutable QHash<int, int> heights_; // width -> height
    mutable int oneLine_ = -1;
};

} // namespace velx
