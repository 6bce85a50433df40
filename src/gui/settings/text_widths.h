#pragma once
// Widths of the texts the settings pages show, measured once in each font at each resolution
// for the program's run: grids and lists repeat a few texts (numbers, Yes and No) many times
// over, and the pages are fitted to them again with every language and every file.

#include <QFontMetrics>
#include <QHash>
#include <QString>

class QWidget;

namespace velx {

class TextWidths {
public:
    // The widths in the widget's font at the widget's resolution.
    explicit TextWidths(const QWidget& widget);

    int of(const QString& text);

private:
    QFontMetrics metrics_;
    QHash<QString, int>& widths_;
};

} // namespace velx
