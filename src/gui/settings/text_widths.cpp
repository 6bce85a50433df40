#include "settings/text_widths.h"

#include <QWidget>

namespace velx {

namespace {

// A page shows a few hundred distinct texts; a table starts over if it ever holds far more.
constexpr qsizetype kMostTexts = 8192;

QHash<QString, int>& widthsFor(const QWidget& widget)
{
    static QHash<QString, QHash<QString, int>> byFont;
    return byFont[widget.font().key() + QLatin1Char('@') + QString::number(widget.logicalDpiX())];
}

} // namespace

TextWidths::TextWidths(const QWidget& widget) : metrics_(widget.fontMetrics()), widths_(widthsFor(widget))
{
    if (widths_.size() >= kMostTexts)
        widths_.clear();
}

int TextWidths::of(const QString& text)
{
    auto width = widths_.constFind(text);
    if (width == widths_.constEnd())
        width = widths_.insert(text, metrics_.horizontalAdvance(text));
    return *width;
}

} // namespace velx
