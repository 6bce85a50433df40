/*
 * Shows one grid of the settings model as a read-only table. A subclass of SettingsGridModel
 * supplies each cell's text through cellText, and setLanguage or refresh repaints every cell.
 * SettingsGridView keeps the designed column widths and row height as its least size, widens
 * columns whose texts do not fit, and shares any spare viewport room among the value columns and
 * rows. Clicks, key presses and moves of the current cell on value cells reach the subclass
 * through cellChosen and requestEdit. SettingsGridDelegate paints title cells in the title palette
 * and value cells as valueCellLook and highlighted say, caching laid-out texts per font.
 */
#include "settings/settings_grid.h"

#include "settings/text_widths.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace velx {

SettingsGridModel::SettingsGridModel(const SettingsModel& model, int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), model_(model), columns_(columns), rows_(rows)
{
}

// A valid parent has no children, so the model stays a flat table.
int SettingsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int SettingsGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant SettingsGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // The title row and column are included, so row 0 and column 0 hold the titles.
    return cellText(index.column(), index.row());
}

Qt::ItemFlags SettingsGridModel::flags(const QModelIndex& index) const
{
    // Title cells can never become the current cell; value cells are shown, never edited.
    if (!index.isValid() || index.row() == 0 || index.column() == 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void SettingsGridModel::setLanguage(int language)
{
    language_ = language;
    refresh();
}

void SettingsGridModel::refresh()
{
    // Covers the whole grid in one signal, from the title corner to the last value cell.
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1), {Qt::DisplayRole});
}

// ---------------------------------------------------------------------------------------

SettingsGridView::SettingsGridView(QWidget* parent)
    : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sections leave column widths and row heights to shareOutWidth alone; the low minimum
    // lets it set narrow sizes.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no selection, the only highlight is the one the delegate paints from highlighted().
    setSelectionMode(QAbstractItemView::NoSelection);
    // Scroll bars are off because the grid's size hints cover every row and the designed widths.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The view is the delegate's parent and owns it.
    setItemDelegate(new SettingsGridDelegate(this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A click on the current cell chooses it again (the label may read "none" meanwhile).
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // A click that also moves the current cell reaches cellChosen through currentChanged as
        // well as here.
        if (index.row() > 0 && index.column() > 0)
            cellChosen(index.column(), index.row());
        viewport()->update();
    });
}

QRgb SettingsGridView::highlightColour() const
{
    return fromBgr(focusFlag_ ? grid_colour::kFocused : grid_colour::kUnfocused);
}

void SettingsGridView::setDesignedSizes(const QList<int>& columnWidths, int rowHeight)
{
    baseWidths_ = columnWidths;
    designedWidths_ = columnWidths;
    // The row height is never less than the font's line height plus 2, whatever was designed.
    rowHeight_ = std::max(rowHeight, fontMetrics().height() + 2);
    if (model()) {
        for (int r = 0; r < model()->rowCount(); ++r)
            setRowHeight(r, rowHeight_);
    }
    shareOutWidth();
    updateGeometry();
}

void SettingsGridView::fitColumnsToText()
{
    if (!model())
        return;
    const QFontMetrics metrics = fontMetrics();
    // Every measured text gets room for the leading space the title cells show when spacedTitles
    // is on.
    const int space = spacedTitles() ? metrics.horizontalAdvance(QLatin1Char(' ')) : 0;
    constexpr int kMargins = 4; // the text starts 2 points in and keeps 2 from the next cell
    // Starting from the designed widths means a column never ends up narrower than designed, and
    // it can narrow back when its texts get shorter.
    QList<int> widths = baseWidths_;
    // Most cells repeat a few texts (numbers, Yes/No): each text is measured once.
    TextWidths measured(*this);
    // Columns beyond the designed list are not measured.
    for (int c = 0; c < std::min<int>(model()->columnCount(), widths.size()); ++c) {
        for (int r = 0; r < model()->rowCount(); ++r)
            widths[c] = std::max(widths[c], measured.of(model()->index(r, c).data().toString()) + space + kMargins);
    }
    // Layout is redone only when some width actually changed.
    if (widths != designedWidths_) {
        designedWidths_ = widths;
        shareOutWidth();
        updateGeometry();
    }
}

QSize SettingsGridView::sizeHint() const { return minimumSizeHint(); }

QSize SettingsGridView::minimumSizeHint() const
{
    const int width = std::accumulate(designedWidths_.begin(), designedWidths_.end(), 0);
    const int rows = model() ? model()->rowCount() : 0;
    const int frame = 2 * frameWidth();
    // The sum of the designed widths and the rows, plus the frame on both sides and one pixel, the
    // same pixel shareOutWidth keeps back from the viewport.
    return {width + frame + 1, rows * rowHeight_ + frame + 1};
}

void SettingsGridView::focusInEvent(QFocusEvent* event)
{
    focusFlag_ = true;
    QTableView::focusInEvent(event);
    // Repaints so the highlight switches to the focused colour.
    viewport()->update();
}

void SettingsGridView::focusOutEvent(QFocusEvent* event)
{
    focusFlag_ = false;
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void SettingsGridView::resizeEvent(QResizeEvent* event)
{
    // The base class updates the viewport first, so its new size is the one shared out.
    QTableView::resizeEvent(event);
    shareOutWidth();
}

void SettingsGridView::shareOutWidth()
{
    if (!model() || designedWidths_.isEmpty())
        return;
    const int columns = std::min<int>(model()->columnCount(), designedWidths_.size());
    const int designed = std::accumulate(designedWidths_.begin(), designedWidths_.begin() + columns, 0);
    // Example: a 300-pixel viewport with designed widths 100, 60, 60 and 60 leaves 300 - 280 - 1 =
    // 19 spare.
    const int spare = std::max(0, viewport()->width() - designed - 1);
    // The spare room goes to the value columns, evenly; the title column keeps its width.
    const int valueColumns = std::max(1, columns - 1);
    for (int c = 0; c < columns; ++c) {
        int width = designedWidths_[c];
        // Continuing the example, 3 value columns get 19 / 3 = 6 each, and column 1 gets one more
        // for the remainder of 1, giving 67, 66 and 66.
        if (c > 0)
            width += spare / valueColumns + (c <= spare % valueColumns ? 1 : 0);
        setColumnWidth(c, width);
    }
    const int rows = model()->rowCount();
    const int spareHeight = std::max(0, viewport()->height() - rows * rowHeight_ - 1);
    for (int r = 0; r < rows; ++r)
        setRowHeight(r, rowHeight_ + spareHeight / rows + (r < spareHeight % rows ? 1 : 0));
}

void SettingsGridView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool editKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2 || key == Qt::Key_Space;
    const QModelIndex cell = currentIndex();
    // Keys with Ctrl, Alt or Meta, other keys, and title or invalid cells keep the table's usual
    // handling.
    if (!editKey || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        || !cell.isValid() || cell.row() < 1 || cell.column() < 1) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return; // a held key opens the dialog once
    requestEdit();
    // The dialog may have hidden or disabled the grid. Only when it is still usable are the cell
    // and focus put back.
    if (isVisible() && isEnabled()) {
        setCurrentIndex(cell);
        setFocus(Qt::OtherFocusReason);
    }
}

void SettingsGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Repaints on every move, since the highlighted cells may follow the current cell.
    if (current.isValid() && current.row() > 0 && current.column() > 0)
        cellChosen(current.column(), current.row());
    viewport()->update();
}

// ---------------------------------------------------------------------------------------

void SettingsGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    const int row = index.row();
    const QRect rect = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();

    QRgb background;
    QRgb ink = qRgb(0, 0, 0);
    QString shown = text;
    if (column == 0 || row == 0) {
        background = fromBgr(grid_colour::kTitleBrush);
        painter->fillRect(rect, QColor(background));
        painter->setPen(QColor(fromBgr(grid_colour::kTitlePen)));
        // The border is drawn one pixel inside the cell's rect, so it stays within the cell.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        if (grid_->spacedTitles() && !text.isEmpty())
            shown = QLatin1Char(' ') + text;
    } else {
        const CellLook look = grid_->valueCellLook(column, row);
        // The highlight colour replaces the look's background but keeps its text colour.
        background = grid_->highlighted(column, row) ? grid_->highlightColour() : look.background;
        ink = look.text;
        if (look.titleSpace && !text.isEmpty())
            shown = QLatin1Char(' ') + text;
        painter->fillRect(rect, QColor(background));
    }
    // The view paints every cell with the same painter and font: no save and restore.
    painter->setPen(QColor(ink));
    // The text box starts 2 pixels inside the cell and stops 1 short of its right edge.
    drawCellText(painter, rect.adjusted(2, 0, -1, 0), shown);
}

void SettingsGridDelegate::drawCellText(QPainter* painter, const QRect& box, const QString& text) const
{
    if (text.isEmpty())
        return;
    // A new font, or no layout yet, empties the cache, because the cached layouts and the line
    // height belong to the font.
    if (painter->font() != laidOutFont_ || lineHeight_ <= 0) {
        laidOut_.clear();
        laidOutFont_ = painter->font();
        const QFontMetricsF metrics(laidOutFont_, painter->device());
        lineHeight_ = metrics.ascent() + metrics.descent();
    }
    // A grid shows a few hundred distinct texts at most; the store starts over if an
    // endless run of new ones ever comes.
    constexpr qsizetype kMostTexts = 4096;
    auto laid = laidOut_.constFind(text);
    if (laid == laidOut_.constEnd()) {
        if (laidOut_.size() >= kMostTexts)
            laidOut_.clear();
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), laidOutFont_);
        laid = laidOut_.insert(text, prepared);
    }
    // A text wider than its cell is cut at the cell's edge, as drawText cuts it. A prepared
    // width is fractional and the cell's whole: a text less than a pixel over fits as well,
    // its last glyph's own margin taking up the fraction.
    if (laid->size().width() >= box.width() + 1 || lineHeight_ > box.height()) {
        // Example: in a 50-pixel box a prepared width of 50.6 is drawn as static text, while 51.0
        // goes through drawText and is clipped.
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return;
    }
    // Centred from ascent plus descent. For example, a 16-pixel box with a 13-pixel line starts
    // the text 1.5 pixels down.
    painter->drawStaticText(QPointF(box.left(), box.top() + (box.height() - lineHeight_) / 2), *laid);
}

} // namespace velx
