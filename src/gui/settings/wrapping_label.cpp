/*
 * A word-wrapping label that caches heightForWidth for each width and, when oneLineWidth is set,
 * widens its size hint to its text's one-line width. Both caches belong to one text, font and
 * style. Each query first compares the text with measuredText_, and font, style and contents-rect
 * changes clear the caches.
 */
#include "settings/wrapping_label.h"

#include <QEvent>

#include <algorithm>

namespace velx {

namespace {
// Layouts ask for a handful of widths; a window dragged wider and narrower asks for more.
constexpr qsizetype kMostWidths = 64;
} // namespace

WrappingLabel::WrappingLabel(QWidget* parent, bool oneLineWidth)
    : QLabel(parent), oneLineWidth_(oneLineWidth)
{
    setWordWrap(true);
}

void WrappingLabel::checkMeasuredText() const
{
    if (text() == measuredText_)
        return;
    measuredText_ = text();
    heights_.clear();
    oneLine_ = -1;
}

QSize WrappingLabel::sizeHint() const
{
    const QSize wrapped = QLabel::sizeHint();
    if (!oneLineWidth_)
        return wrapped;
    checkMeasuredText();
    if (oneLine_ < 0)
        oneLine_ = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 2;
    // The width never drops below that of the unwrapped text, while the height stays the wrapped
    // one.
    return {std::max(wrapped.width(), oneLine_), wrapped.height()};
}

int WrappingLabel::heightForWidth(int width) const
{
    checkMeasuredText();
    if (const auto known = heights_.constFind(width); known != heights_.constEnd())
        return *known;
    // Once 64 widths are held, the whole cache is dropped before the new width is added.
    if (heights_.size() >= kMostWidths)
        heights_.clear();
    const int height = QLabel::heightForWidth(width);
    heights_.insert(width, height);
    return height;
}

void WrappingLabel::changeEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::ContentsRectChange) {
        heights_.clear();
        oneLine_ = -1;
    }
    QLabel::changeEvent(event);
}

} // namespace velx
