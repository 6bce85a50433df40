/*
 * Paints a copy of a table view's row 0 as a child of the grid's viewport, placed along the top
 * edge of what the enclosing scroll area currently shows of the grid. follow works out that
 * position from row 0 and the scroll area's viewport. It hides the overlay while row 0 is in
 * sight, while the grid is hidden or has no rows, or when no scroll area encloses it. Event
 * filters on the grid, its viewport and the scroll area's content widget queue follow after show,
 * hide, move, resize and layout events, and the vertical scroll bar calls it directly. paintEvent
 * draws each column through the grid's own item delegate.
 */
#include "settings/heading_row_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace velx {

HeadingRowOverlay::HeadingRowOverlay(QTableView* grid) : QWidget(grid->viewport()), grid_(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("_Naglowki"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // a click goes to the grid's cell below
    hide();
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

QScrollArea* HeadingRowOverlay::enclosingScrollArea()
{
    // The scroll area is looked up lazily and cached in a QPointer, so an area that has been
    // destroyed reads as null and the search runs again on the next call.
    if (!scroll_) {
        for (QWidget* up = grid_->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                scroll_ = area;
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &HeadingRowOverlay::follow);
                // Watching the content widget means layout changes anywhere on the page, not only
                // in the grid, also move the overlay.
                area->widget()->installEventFilter(this);
                break;
            }
        }
    }
    return scroll_;
}

void HeadingRowOverlay::follow()
{
    QScrollArea* area = enclosingScrollArea();
    // With no rows there is nothing to copy, and with no scroll area there is no view edge to
    // stick to.
    if (!area || !grid_->model() || grid_->model()->rowCount() == 0 || !grid_->isVisible()) {
        hide();
        return;
    }
    const int rowTop = grid_->rowViewportPosition(0);
    const int rowHeight = grid_->rowHeight(0);
    // How far the row's top lies above the top of the scroll area's view.
    const int above = -grid_->viewport()->mapTo(area->viewport(), QPoint(0, rowTop)).y();
    if (above <= 0) {
        hide();
        return;
    }
    // This clamp keeps the overlay inside the grid's viewport. With a viewport 300 high and a row
    // 20 high, lowest is 280, so once the grid's bottom scrolls up the copy rides up with it
    // instead of sitting over whatever lies below.
    const int lowest = std::max(0, grid_->viewport()->height() - rowHeight);
    setGeometry(0, std::min(rowTop + above, lowest), grid_->viewport()->width(), rowHeight);
    // Raising keeps the copy above the viewport's other children.
    raise();
    show();
    update();
}

bool HeadingRowOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // The queued call makes follow run later from the event loop, after the event in hand has
        // been handled, so it reads geometry that already reflects that event.
        if (watched != this)
            QMetaObject::invokeMethod(this, &HeadingRowOverlay::follow, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void HeadingRowOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is filled first because the overlay lies over the grid's real cells, which
    // would otherwise show through the delegate's painting.
    painter.fillRect(rect(), grid_->viewport()->palette().brush(grid_->viewport()->backgroundRole()));
    painter.setFont(grid_->font());
    QStyleOptionViewItem option;
    option.initFrom(grid_->viewport());
    option.font = grid_->font();
    option.widget = grid_;
    // As the grid draws a cell: the delegate inside, the grid's lines along the right and bottom.
    const int line = grid_->showGrid() ? 1 : 0;
    const QColor lineColour =
        QColor::fromRgba(static_cast<QRgb>(grid_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid_)));
    const int columns = grid_->model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        const QRect cell(grid_->columnViewportPosition(column), 0, grid_->columnWidth(column), height());
        // When grid lines show, each cell gives up its last pixel column and row to the line. A
        // column 25 wide at x = 0 gives the delegate x 0..23, and the vertical line is drawn at
        // cell.right() = 24.
        option.rect = cell.adjusted(0, 0, -line, -line);
        grid_->itemDelegate()->paint(&painter, option, grid_->model()->index(0, column));
        if (line) {
            painter.setPen(lineColour);
            painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
    }
}

} // namespace velx
