/*
 * Wraps a base style (Fusion, or else the first style the factory lists) and restyles a few kinds
 * of widget: group boxes, push buttons, tool bars, tab widgets and tab bars, progress bars, and
 * any QFrame named StatusLine. Each restyled surface is one Box value, and the same Box answers
 * both size questions (sizeFromContents, pixelMetric, subElementRect, subControlRect) and painting
 * (drawBox), so layout and drawing agree. Composite controls are drawn through QCommonStyle, whose
 * code calls back into this style's own rects and primitives. Anything not matched goes to base_.
 * Busy progress bars are kept moving by a timer that repaints the bars recorded in busySince_.
 */
#include "shell/iceberg_style.h"

#include <QFrame>
#include <QGroupBox>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace velx {

namespace {

// ---------------------------------------------------------------------------------------------
// The box model of the theme's surfaces: margin, border, padding around the contents, a border
// of one colour with rounded corners, and a background. Sizes, rectangles and painting follow
// the rules the former style sheet was drawn by, to the pixel: borders are drawn edge by edge
// with antialiasing (bottom, right, left, top), rounded corners as quarter arcs of a square-capped
// pen, and a background with rounded corners is filled as an antialiased path that runs along
// the middle of the border.

struct Edges {
    // Pixel widths for each side. Edges serves for margin, border and padding alike, and every
    // side is zero unless set.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Rectangles nest from the widget rect: without the margin it is the border rect, without the
// border the padding rect, and without the padding the contents rect. For example, groupBox
// (margin.top 13, border 1) on a 100x50 rect at 0,0 gives a border rect at (0,13) sized 100x37 and
// a padding rect at (1,14) sized 98x35.
struct Box {
    Edges margin;
    Edges border;      // widths; 0 is no border on that edge
    Edges padding;
    // One colour serves all four edges.
    QColor borderColour;
    // Radii in pixels. fittedRadii turns them into square corners and may zero them in pairs.
    int radiusTopLeft = 0;
    int radiusTopRight = 0;
    int radiusBottomLeft = 0;
    int radiusBottomRight = 0;
    // The default brush is Qt::NoBrush, and fillBackground then paints nothing.
    QBrush background;

    QRect borderRect(const QRect& r) const
    {
        return r.adjusted(margin.left, margin.top, -margin.right, -margin.bottom);
    }
    QRect paddingRect(const QRect& r) const
    {
        return borderRect(r).adjusted(border.left, border.top, -border.right, -border.bottom);
    }
    QRect contentsRect(const QRect& r) const
    {
        return paddingRect(r).adjusted(padding.left, padding.top, -padding.right, -padding.bottom);
    }
    // The whole box around a contents size.
    QSize boxSize(const QSize& contents) const
    {
        // Margin, border and padding are added on both axes. For example, a push button with a
        // frame width of 2 and padding 7/3 turns a 60x20 contents size into 78x30.
        QSize s = contents;
        s.rwidth() += margin.left + margin.right + padding.left + padding.right + border.left + border.right;
        s.rheight() += margin.top + margin.bottom + padding.top + padding.bottom + border.top + border.bottom;
        // A negative contents dimension stays -1, so a "no size" answer passes through instead of
        // becoming a small positive size.
        if (contents.width() < 0)
            s.setWidth(-1);
        if (contents.height() < 0)
            s.setHeight(-1);
        return s;
    }
    // Grows a rectangle by the padding and the border (a title's box around its text).
    QRect aroundContents(const QRect& r) const
    {
        // Grows the rectangle by margin, border and padding on each side, the inverse of
        // contentsRect. For groupTitle only the 2 px side padding is non-zero, so a label spanning
        // x 10..49 becomes 8..51.
        return r.adjusted(-margin.left - padding.left - border.left, -margin.top - padding.top - border.top,
                          margin.right + padding.right + border.right, margin.bottom + padding.bottom + border.bottom);
    }
};

// One size per corner: width is the horizontal radius and height the vertical one. fittedRadii
// builds them square from the Box's integer radii.
struct Radii {
    QSize topLeft, topRight, bottomLeft, bottomRight;
};

// Corners that do not fit the rectangle are dropped in pairs, as the style sheet did.
Radii fittedRadii(const QRect& r, const Box& box)
{
    // For example, a 6 px wide rect with 4 px top corners fails 4 + 4 > 6, so both top corners
    // drop to zero. The bottom pair is judged on its own.
    Radii radii{QSize(box.radiusTopLeft, box.radiusTopLeft), QSize(box.radiusTopRight, box.radiusTopRight),
                QSize(box.radiusBottomLeft, box.radiusBottomLeft), QSize(box.radiusBottomRight, box.radiusBottomRight)};
    if (radii.topLeft.width() + radii.topRight.width() > r.width())
        radii.topLeft = radii.topRight = QSize(0, 0);
    if (radii.bottomLeft.width() + radii.bottomRight.width() > r.width())
        radii.bottomLeft = radii.bottomRight = QSize(0, 0);
    // The height checks run after the width checks, so they see corners the width checks have
    // already zeroed.
    if (radii.topLeft.height() + radii.bottomLeft.height() > r.height())
        radii.topLeft = radii.bottomLeft = QSize(0, 0);
    if (radii.topRight.height() + radii.bottomRight.height() > r.height())
        radii.topRight = radii.bottomRight = QSize(0, 0);
    return radii;
}

// The outline a rounded background is filled with: along the middle of the border.
QPainterPath roundedOutline(const QRect& r, const Box& box)
{
    const Radii radii = fittedRadii(r, box);
    // When no corner is left, the empty path tells fillBackground to fill the plain rectangle
    // instead.
    if (radii.topLeft.isNull() && radii.topRight.isNull() && radii.bottomLeft.isNull() && radii.bottomRight.isNull())
        return QPainterPath();
    const QRectF rect(r);
    const Edges& b = box.border;
    const QSize &tl = radii.topLeft, &tr = radii.topRight, &bl = radii.bottomLeft, &br = radii.bottomRight;
    QPainterPath path;
    // The path runs clockwise from the end of the top-left arc, half a border width inside each
    // edge. The fill therefore stops in the middle of the border, and the border drawn afterwards
    // covers its outer edge.
    qreal y = rect.y() + b.top / 2.0;
    path.moveTo(rect.x() + tl.width(), y);
    path.lineTo(rect.right() - tr.width(), y);
    qreal x = rect.right() - b.right / 2.0;
    // Angles here are in degrees. A start of 90 with a sweep of -90 is the top-right quarter, on
    // an ellipse whose width is twice the radius less the border.
    path.arcTo(x - 2 * tr.width() + b.right, y, tr.width() * 2 - b.right, tr.height() * 2 - b.top, 90, -90);
    path.lineTo(x, rect.bottom() - br.height());
    y = rect.bottom() - b.bottom / 2.0;
    path.arcTo(x - 2 * br.width() + b.right, y - 2 * br.height() + b.bottom, br.width() * 2 - b.right,
               br.height() * 2 - b.bottom, 0, -90);
    path.lineTo(rect.x() + bl.width(), y);
    x = rect.left() + b.left / 2.0;
    path.arcTo(x, rect.bottom() - 2 * bl.height() + b.bottom / 2.0, bl.width() * 2 - b.left,
               bl.height() * 2 - b.bottom, 270, -90);
    path.lineTo(x, rect.top() + tl.height());
    path.arcTo(x, rect.top() + b.top / 2.0, tl.width() * 2 - b.left, tl.height() * 2 - b.top, 180, -90);
    path.closeSubpath();
    return path;
}

void fillBackground(QPainter* p, const QRect& rect, const Box& box)
{
    if (box.background.style() == Qt::NoBrush)
        return;
    // The background covers the border rect, so margins stay unpainted.
    const QRect area = box.borderRect(rect);
    const QPainterPath outline = roundedOutline(area, box);
    if (outline.isEmpty()) {
        p->fillRect(area, box.background);
        return;
    }
    // The caller's antialiasing hint is saved and restored so that later drawing with this painter
    // is unchanged.
    const bool wasAntialiased = p->renderHints() & QPainter::Antialiasing;
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(outline, box.background);
    p->setRenderHint(QPainter::Antialiasing, wasAntialiased);
}

// Which edge drawCorners is drawing; this decides which half of each end corner it strokes.
enum class Side { Top, Right, Bottom, Left };

// A straight piece of a border, between the corners.
void drawEdgeRect(QPainter* p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& colour)
{
    // save/restore keeps the caller's pen and brush, which are changed here only to fill the
    // piece.
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    p->restore();
}

// The rounded corners at both ends of an edge, as arcs of the edge's width.
void drawCorners(QPainter* p, qreal x1, qreal y1, qreal x2, qreal y2, const QSizeF& r1, const QSizeF& r2, Side side,
                 const QColor& colour)
{
    // pw is the edge's thickness: the height of the piece for top and bottom, its width for left
    // and right. Each arc is stroked with a pen this thick, with its centre line half a width
    // inside the outer curve.
    const qreal pw = (side == Side::Top || side == Side::Bottom) ? y2 - y1 : x2 - x1;
    const qreal half = pw / 2;
    p->save();
    p->setBrush(Qt::NoBrush);
    QPen pen(QBrush(colour), pw, Qt::SolidLine, Qt::FlatCap);
    // A square cap extends each arc's ends by half the pen width, so the arc overlaps the straight
    // piece it joins.
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    // drawArc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Each
    // corner's quarter is split 45/45 between its two edges. For example, the top edge strokes 135
    // to 90 of the top-left corner and the left edge strokes 135 to 180.
    switch (side) {
    case Side::Top:
        if (!r1.isEmpty())
            p->drawArc(QRectF(x1 - r1.width() + half, y1 + half, 2 * r1.width() - pw, 2 * r1.height() - pw), 135 * 16,
                       -45 * 16);
        if (!r2.isEmpty())
            p->drawArc(QRectF(x2 - r2.width() + half, y1 + half, 2 * r2.width() - pw, 2 * r2.height() - pw), 45 * 16,
                       45 * 16);
        break;
    case Side::Bottom:
        if (!r1.isEmpty())
            p->drawArc(QRectF(x1 - r1.width() + half, y2 - 2 * r1.height() + half, 2 * r1.width() - pw,
                              2 * r1.height() - pw),
                       -90 * 16, -45 * 16);
        if (!r2.isEmpty())
            p->drawArc(QRectF(x2 - r2.width() + half, y2 - 2 * r2.height() + half, 2 * r2.width() - pw,
                              2 * r2.height() - pw),
                       -90 * 16, 45 * 16);
        break;
    case Side::Left:
        if (!r1.isEmpty())
            p->drawArc(QRectF(x1 + half, y1 - r1.height() + half, 2 * r1.width() - pw, 2 * r1.height() - pw), 135 * 16,
                       45 * 16);
        if (!r2.isEmpty())
            p->drawArc(QRectF(x1 + half, y2 - r2.height() + half, 2 * r2.width() - pw, 2 * r2.height() - pw), 180 * 16,
                       45 * 16);
        break;
    case Side::Right:
        if (!r1.isEmpty())
            p->drawArc(QRectF(x2 - 2 * r1.width() + half, y1 - r1.height() + half, 2 * r1.width() - pw,
                              2 * r1.height() - pw),
                       45 * 16, -45 * 16);
        if (!r2.isEmpty())
            p->drawArc(QRectF(x2 - 2 * r2.width() + half, y2 - r2.height() + half, 2 * r2.width() - pw,
                              2 * r2.height() - pw),
                       315 * 16, 45 * 16);
        break;
    }
    p->restore();
}

// The border of a box drawn inside `rect` (already without the margins).
void drawBorder(QPainter* p, const QRect& rect, const Box& box)
{
    // A box with no border width on any edge draws nothing.
    const Edges& b = box.border;
    if (!b.left && !b.top && !b.right && !b.bottom)
        return;
    const bool wasAntialiased = p->renderHints() & QPainter::Antialiasing;
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF br(rect);
    // Radii are fitted to the border rect, the same rect roundedOutline used for the background,
    // so the fill and the border share their corners.
    const Radii radii = fittedRadii(rect, box);
    const QSize &tl = radii.topLeft, &tr = radii.topRight, &bl = radii.bottomLeft, &brr = radii.bottomRight;
    const QColor& c = box.borderColour;
    // Edges are drawn bottom, right, left, top. Each straight piece runs between its corners'
    // radii and is followed by the arcs that meet it. For example, a 1 px border on a 200x100 rect
    // at 0,0 with no radii gives a bottom piece spanning x 0..200 and y 99..100.
    if (b.bottom > 0) {
        const qreal x1 = br.x() + bl.width();
        const qreal y1 = br.y() + br.height() - b.bottom;
        const qreal x2 = br.x() + br.width() - brr.width();
        const qreal y2 = br.y() + br.height();
        drawEdgeRect(p, x1, y1, x2, y2, c);
        // Arcs are attempted only when either end has a radius; drawCorners then skips the end
        // whose size is empty.
        if (bl.width() || brr.width())
            drawCorners(p, x1, y1, x2, y2, bl, brr, Side::Bottom, c);
    }
    if (b.right > 0) {
        const qreal x1 = br.x() + br.width() - b.right;
        const qreal y1 = br.y() + tr.height();
        const qreal x2 = br.x() + br.width();
        const qreal y2 = br.y() + br.height() - brr.height();
        drawEdgeRect(p, x1, y1, x2, y2, c);
        if (tr.height() || brr.height())
            drawCorners(p, x1, y1, x2, y2, tr, brr, Side::Right, c);
    }
    if (b.left > 0) {
        const qreal x1 = br.x();
        const qreal y1 = br.y() + tl.height();
        const qreal x2 = br.x() + b.left;
        const qreal y2 = br.y() + br.height() - bl.height();
        drawEdgeRect(p, x1, y1, x2, y2, c);
        if (tl.height() || bl.height())
            drawCorners(p, x1, y1, x2, y2, tl, bl, Side::Left, c);
    }
    if (b.top > 0) {
        const qreal x1 = br.x() + tl.width();
        const qreal y1 = br.y();
        const qreal x2 = br.left() + br.width() - tr.width();
        const qreal y2 = br.y() + b.top;
        drawEdgeRect(p, x1, y1, x2, y2, c);
        if (tl.width() || tr.width())
            drawCorners(p, x1, y1, x2, y2, tl, tr, Side::Top, c);
    }
    p->setRenderHint(QPainter::Antialiasing, wasAntialiased);
}

// Background, then border.
void drawBox(QPainter* p, const QRect& rect, const Box& box)
{
    // The background goes first and the border over it. fillBackground takes off the margin
    // itself, while drawBorder is handed the border rect.
    fillBackground(p, rect, box);
    drawBorder(p, box.borderRect(rect), box);
}

QBrush verticalGradient(QRgb top, QRgb bottom)
{
    // In ObjectBoundingMode, 0..1 spans the bounding box of whatever is filled, so one brush runs
    // top to bottom over any rectangle or path.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(top));
    gradient.setColorAt(1, QColor(bottom));
    return QBrush(gradient);
}

// ---------------------------------------------------------------------------------------------
// The theme's surfaces.

constexpr QRgb kFrame = 0x9DB1C4;
constexpr QRgb kLine = 0xB9C9D8;
constexpr QRgb kGroupTitle = 0x24527D;
constexpr QRgb kSelectedTabText = 0x163C5E;
// The horizontal offset of a group box title from the box's leading edge, applied before the
// title's padding. subControlRect mirrors it for right-to-left layouts.
constexpr int kGroupTitleLeft = 8;

Box groupBox()
{
    Box box;
    // The frame starts 13 px below the widget's top. subControlRect places the title at the very
    // top, and drawComplexControl clips the frame out where the title's box crosses it.
    box.margin.top = 13;
    box.border = {1, 1, 1, 1};
    box.borderColour = QColor(kFrame);
    box.radiusTopLeft = box.radiusTopRight = box.radiusBottomLeft = box.radiusBottomRight = 4;
    box.background = QColor(0xF5F8FB);
    return box;
}

Box groupTitle()
{
    Box box;
    // A title has only horizontal padding, which widens the gap cut into the frame on either side
    // of the text.
    box.padding.left = box.padding.right = 2;
    return box;
}

// A push button keeps its native frame (drawn by Fusion) and is padded inside it.
Box pushButton(const QStyle* base, const QWidget* w)
{
    // The border width comes from the base style's frame metric and has no colour. drawBox never
    // paints this box; it only shapes the bevel rect, the contents rect and the button size.
    Box box;
    const int frame = base->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    box.border = {frame, frame, frame, frame};
    box.padding = {7, 3, 7, 3};
    return box;
}

Box toolBar()
{
    Box box;
    // Only a bottom line. The margin and padding are zero, which is also what pixelMetric reports
    // for the tool bar's frame width and item margin.
    box.border.bottom = 1;
    box.borderColour = QColor(kLine);
    box.background = verticalGradient(0xF8FBFD, 0xE3ECF4);
    return box;
}

Box tabPane()
{
    Box box;
    box.border = {1, 1, 1, 1};
    box.borderColour = QColor(kFrame);
    box.background = QColor(0xF9FBFD);
    return box;
}

Box tab(bool selected)
{
    Box box;
    box.margin.right = 1;
    // An unselected tab is pushed down 2 px by its top margin, so the selected tab reaches higher.
    // With no bottom border, the tab opens into the pane below it.
    box.margin.top = selected ? 0 : 2;
    box.border = {1, 1, 1, 0};
    box.borderColour = QColor(kFrame);
    box.padding = {10, 3, 10, 3};
    box.radiusTopLeft = box.radiusTopRight = 4;
    box.background = QColor(selected ? 0xF9FBFD : 0xE2EBF3);
    return box;
}

Box progressBar()
{
    Box box;
    box.border = {1, 1, 1, 1};
    box.borderColour = QColor(kFrame);
    box.radiusTopLeft = box.radiusTopRight = box.radiusBottomLeft = box.radiusBottomRight = 3;
    box.background = QColor(0xFFFFFF);
    return box;
}

Box progressChunk()
{
    Box box;
    // No border or radius, so fillBackground fills the chunk as a plain rectangle with the
    // gradient.
    box.background = verticalGradient(0x5C9BD1, 0x2F6FA8);
    return box;
}

Box statusLine()
{
    Box box;
    // Only a top line, which the status line's contents rect then sits below.
    box.border.top = 1;
    box.borderColour = QColor(kLine);
    box.background = QColor(0xE6EEF5);
    return box;
}

// Which of the theme's surfaces a widget is.
bool isGroupBox(const QWidget* w) { return qobject_cast<const QGroupBox*>(w); }
bool isPushButton(const QWidget* w) { return qobject_cast<const QPushButton*>(w); }
bool isToolBar(const QWidget* w) { return qobject_cast<const QToolBar*>(w); }
bool isTabWidget(const QWidget* w) { return qobject_cast<const QTabWidget*>(w); }
bool isTabBar(const QWidget* w) { return qobject_cast<const QTabBar*>(w); }
bool isProgressBar(const QWidget* w) { return qobject_cast<const QProgressBar*>(w); }
bool isStatusLine(const QWidget* w)
{
    // The && stops before objectName() when the widget is not a QFrame.
    return qobject_cast<const QFrame*>(w) && w->objectName() == QLatin1String("StatusLine");
}

// A null option counts as unselected.
bool isSelectedTab(const QStyleOption* opt) { return opt && (opt->state & QStyle::State_Selected); }

// The colours a surface with a background of its own is painted in: its background stands for
// the surface roles. Only the surface's own drawing uses them; its children keep the
// application's palette (as they did under the style sheet, which gave no palette to children).
QPalette surfacePalette(QPalette pal, const QBrush& brush, QPalette::ColorRole backgroundRole)
{
    // The palette is taken by value, so only the returned copy carries the surface brush in the
    // Base, Button, Window and given background roles, for all three colour groups.
    for (const auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        pal.setBrush(group, QPalette::Base, brush);
        pal.setBrush(group, QPalette::Button, brush);
        pal.setBrush(group, backgroundRole, brush);
        pal.setBrush(group, QPalette::Window, brush);
    }
    return pal;
}

// A tab's colours: its background for the surfaces, and the text colour of the tab in front.
void tabPalette(QPalette* pal, const QStyleOption* opt, QPalette::ColorRole foreground)
{
    // The bevel roles are derived from the tab's own background, so the common tab drawing shades
    // in the tab's colour.
    const bool selected = isSelectedTab(opt);
    const QColor bg = tab(selected).background.color();
    pal->setBrush(QPalette::Base, bg);
    pal->setBrush(QPalette::Window, bg);
    pal->setBrush(QPalette::Light, bg.lighter(115));
    pal->setBrush(QPalette::Midlight, bg.lighter(107));
    pal->setBrush(QPalette::Dark, bg.darker(150));
    pal->setBrush(QPalette::Shadow, bg.darker(300));
    // Only the tab in front gets the theme's text colour; other tabs keep the palette's text
    // colours.
    if (selected) {
        const QColor fg(kSelectedTabText);
        pal->setBrush(foreground, fg);
        pal->setBrush(QPalette::WindowText, fg);
        pal->setBrush(QPalette::Text, fg);
    }
}

} // namespace

IcebergStyle::IcebergStyle()
    : base_(QStyleFactory::create(QStringLiteral("Fusion")))
    , busyTicker_(new QTimer(this))
{
    // When Fusion cannot be created, the first style the factory lists is used instead.
    if (!base_)
        base_.reset(QStyleFactory::create(QStyleFactory::keys().value(0)));
    // Busy offsets are measured on this clock from when each bar was first seen.
    clock_.start();
    // 1000 / 30 truncates to 33 ms between repaints. The timer is only started once a busy bar is
    // seen.
    busyTicker_->setInterval(1000 / 30);
    connect(busyTicker_, &QTimer::timeout, this, &IcebergStyle::stepBusyBars);
}

// Records when a bar was first drawn busy and returns how far its chunk has travelled since,
// wrapped to the bar's width. The method is const but adds to busySince_ and may start the ticker.
int IcebergStyle::busyOffset(const QWidget* bar, int width) const
{
    // A missing bar or a zero width gives 0 without recording anything; this also keeps the modulo
    // below from dividing by zero.
    if (!bar || width <= 0)
        return 0;
    auto since = busySince_.find(bar);
    if (since == busySince_.end()) {
        since = busySince_.insert(bar, clock_.elapsed());
        // The entry is dropped when the bar is destroyed, so the key never outlives its widget.
        connect(bar, &QObject::destroyed, this, [this, bar] { busySince_.remove(bar); });
        if (!busyTicker_->isActive())
            busyTicker_->start();
    }
    // Eight pixels a step, sixty steps a second.
    const qint64 steps = (clock_.elapsed() - *since) * 60 / 1000;
    return int(steps * 8 % width);
}

// Runs on each tick. Visible bars are repainted. Hidden bars and bars in minimised windows are
// dropped, and they are recorded again, with a fresh start time, the next time they are painted
// busy.
void IcebergStyle::stepBusyBars()
{
    for (auto it = busySince_.begin(); it != busySince_.end();) {
        auto* bar = const_cast<QWidget*>(it.key());
        if (!bar->isVisible() || bar->window()->isMinimized()) {
            // Removes every connection from the bar's destroyed signal to this style, including
            // the lambda made in busyOffset.
            disconnect(bar, &QObject::destroyed, this, nullptr);
            it = busySince_.erase(it);
            continue;
        }
        bar->update();
        ++it;
    }
    // With no busy bar left the timer stops, and busyOffset restarts it.
    if (busySince_.isEmpty())
        busyTicker_->stop();
}

IcebergStyle::~IcebergStyle() = default;

void IcebergStyle::polish(QWidget* w)
{
    base_->polish(w);
    // The status line's surface is painted as the widget's background.
    if (isStatusLine(w))
        w->setAttribute(Qt::WA_StyledBackground, true);
}

// Polishing, item text and pixmap placement and the standard palette are passed to the base style
// unchanged.
void IcebergStyle::unpolish(QWidget* w) { base_->unpolish(w); }
void IcebergStyle::polish(QApplication* application) { base_->polish(application); }
void IcebergStyle::unpolish(QApplication* application) { base_->unpolish(application); }
void IcebergStyle::polish(QPalette& palette) { base_->polish(palette); }

QRect IcebergStyle::itemTextRect(const QFontMetrics& fm, const QRect& r, int flags, bool enabled,
                                 const QString& text) const
{
    return base_->itemTextRect(fm, r, flags, enabled, text);
}

QRect IcebergStyle::itemPixmapRect(const QRect& r, int flags, const QPixmap& pixmap) const
{
    return base_->itemPixmapRect(r, flags, pixmap);
}

void IcebergStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    base_->drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}

void IcebergStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    base_->drawItemPixmap(painter, rect, alignment, pixmap);
}

QPalette IcebergStyle::standardPalette() const { return base_->standardPalette(); }

void IcebergStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    // Four primitives are replaced when drawn for the matching widget. Other primitives, and the
    // same primitives for other widgets, go to base_.
    switch (pe) {
    case PE_FrameGroupBox:
        if (isGroupBox(w)) {
            // Only the border is drawn here; drawComplexControl fills the group box's background
            // before asking for this frame.
            drawBorder(p, opt->rect, groupBox());
            return;
        }
        break;
    case PE_FrameTabWidget:
        if (isTabWidget(w) && qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(opt)) {
            drawBox(p, opt->rect, tabPane());
            return;
        }
        break;
    case PE_IndicatorToolBarHandle:
        if (isToolBar(w)) {
            // The base style draws the handle, but with the tool bar's gradient standing in for
            // the surface roles so the handle matches the bar.
            QStyleOption handle(*opt);
            handle.palette = surfacePalette(opt->palette, toolBar().background, w->backgroundRole());
            base_->drawPrimitive(pe, &handle, p, w);
            return;
        }
        break;
    case PE_Widget:
        if (isStatusLine(w)) {
            drawBox(p, opt->rect, statusLine());
            return;
        }
        break;
    default:
        break;
    }
    base_->drawPrimitive(pe, opt, p, w);
}

void IcebergStyle::drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    switch (element) {
    case CE_PushButton:
        if (isPushButton(w)) {
            // Bevel, label within the padding, focus frame: the common way, with this style's rects.
            QCommonStyle::drawControl(element, opt, p, w);
            return;
        }
        break;
    case CE_PushButtonLabel:
        // Any button option gets the common label drawing, whatever the widget, so the label is
        // placed in the contents rect this style reports.
        if (qstyleoption_cast<const QStyleOptionButton*>(opt)) {
            QCommonStyle::drawControl(element, opt, p, w);
            return;
        }
        break;
    case CE_ToolBar:
        if (isToolBar(w)) {
            drawBox(p, opt->rect, toolBar());
            return;
        }
        break;
    case CE_ToolButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(opt)) {
            // Arrow tool buttons use the common arrow drawing; all other tool button labels stay
            // with the base style.
            if (button->features & QStyleOptionToolButton::Arrow) {
                QCommonStyle::drawControl(element, opt, p, w);
                return;
            }
        }
        break;
    case CE_ProgressBar:
        // Groove, contents and label in turn, each asked of this style.
        QCommonStyle::drawControl(element, opt, p, w);
        return;
    case CE_ProgressBarGroove:
        // The groove is the progress bar's white box with a rounded 1 px border.
        if (isProgressBar(w)) {
            drawBox(p, opt->rect, progressBar());
            return;
        }
        break;
    case CE_ProgressBarContents:
        if (const auto* pb = qstyleoption_cast<const QStyleOptionProgressBar*>(opt); pb && isProgressBar(w)) {
            // One chunk as long as the progress (half the bar when the end is not known).
            p->save();
            // The clip keeps chunks that run past the ends, including the wrapped busy chunk,
            // inside the bar.
            p->setClipRect(pb->rect);
            const qint64 minimum = pb->minimum;
            const qint64 maximum = pb->maximum;
            const qint64 progress = pb->progress;
            // A vertical bar is laid out as a horizontal one: width and height are swapped, and
            // the transform rotates each chunk back before it is drawn.
            const bool vertical = !(pb->state & QStyle::State_Horizontal);
            QTransform m;
            QRect rect = pb->rect;
            if (vertical) {
                rect = QRect(rect.y(), rect.x(), rect.height(), rect.width());
                m.rotate(90);
                m.translate(0, -(rect.height() + rect.y() * 2));
            }
            // Vertical bars and right-to-left horizontal bars fill from the far end of the
            // laid-out rect. Inverted appearance flips either case.
            bool reverse = (!vertical && pb->direction == Qt::RightToLeft) || vertical;
            if (pb->invertedAppearance)
                reverse = !reverse;
            const bool indeterminate = pb->minimum == pb->maximum;
            // For example, min 0, max 200 and progress 50 on a 160 px bar give a ratio of 0.25 and
            // a fillWidth of 40.
            const double ratio = indeterminate ? 0.50 : double(progress - minimum) / double(maximum - minimum);
            const int fillWidth = static_cast<int>(rect.width() * ratio);
            const Box chunk = progressChunk();
            const auto drawChunk = [&](int x) {
                drawBox(p, m.mapRect(QRectF(QRect(x, rect.y(), fillWidth, rect.height()))).toRect(), chunk);
            };
            // Only a 0..0 range animates. Equal non-zero ends also count as indeterminate above,
            // but they take the branch below and draw a still half-length chunk.
            if (pb->minimum == 0 && pb->maximum == 0) {
                if (fillWidth > 0) {
                    // Busy: the chunk runs along the bar and comes round again at the start.
                    const int offset = busyOffset(w, rect.width());
                    // For example, on a bar at x 0 that is 100 px wide, with fillWidth 50 and
                    // offset 80, the first chunk spans 80..129 and is clipped at 99. x becomes
                    // 130, which is past rect.right() 99, so a second chunk starts at 0 + (130 -
                    // 99 - 50) = -19 and shows 0..30.
                    int x = reverse ? rect.left() + rect.width() - offset - fillWidth : rect.x() + offset;
                    drawChunk(x);
                    x += reverse ? -fillWidth : fillWidth;
                    if (reverse ? x < rect.left() : x > rect.right())
                        drawChunk(reverse ? rect.right() - (rect.left() - x - fillWidth)
                                          : rect.left() + (x - rect.right() - fillWidth));
                }
            } else {
                // Once the bar has a real range it leaves the busy set, and its destroyed
                // connection is removed with it.
                if (busySince_.remove(w))
                    disconnect(w, &QObject::destroyed, this, nullptr);
                if (fillWidth > 0)
                    drawChunk(reverse ? rect.left() + rect.width() - fillWidth : rect.x());
            }
            p->restore();
            return;
        }
        break;
    case CE_ProgressBarLabel:
        if (const auto* pb = qstyleoption_cast<const QStyleOptionProgressBar*>(opt); pb && isProgressBar(w)) {
            // The text is drawn in one line with the Text role and the bar's alignment, in the
            // rect subElementRect centred on the bar.
            drawItemText(p, pb->rect, int(pb->textAlignment | Qt::TextSingleLine), pb->palette,
                         pb->state & State_Enabled, pb->text, QPalette::Text);
            return;
        }
        break;
    case CE_TabBarTab:
        if (isTabBar(w)) {
            // The common code draws the shape and then the label, each through this style's
            // drawControl, which lands in the case below.
            QCommonStyle::drawControl(element, opt, p, w);
            return;
        }
        break;
    case CE_TabBarTabShape:
    case CE_TabBarTabLabel:
        if (const auto* t = qstyleoption_cast<const QStyleOptionTab*>(opt); t && isTabBar(w)) {
            const Box box = tab(isSelectedTab(opt));
            // Values below TriangularNorth are the four rounded shapes, which get the tab's box
            // with its rounded top corners. Triangular shapes are left to the common drawing,
            // using the tab's palette.
            if (element == CE_TabBarTabShape && t->shape < QTabBar::TriangularNorth) {
                drawBox(p, opt->rect, box);
                return;
            }
            QStyleOptionTab copy(*t);
            tabPalette(&copy.palette, opt, w->foregroundRole());
            // The shape is drawn in the border rect, leaving out the unselected tab's 2 px top
            // margin, and the label is drawn in the contents rect inside the padding.
            copy.rect = element == CE_TabBarTabShape ? box.borderRect(opt->rect) : box.contentsRect(opt->rect);
            QCommonStyle::drawControl(element, &copy, p, w);
            return;
        }
        break;
    case CE_ShapedFrame:
        if (isStatusLine(w))
            return; // drawn with the background
        break;
    default:
        break;
    }
    base_->drawControl(element, opt, p, w);
}

QRect IcebergStyle::subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const
{
    switch (se) {
    case SE_PushButtonContents:
    case SE_PushButtonBevel:
    case SE_PushButtonFocusRect:
        // visualRect mirrors the rect for right-to-left buttons. The bevel fills the border rect,
        // which is the whole rect because the margins are zero, while contents and focus sit
        // inside the frame and the 7/3 padding.
        if (isPushButton(w) && qstyleoption_cast<const QStyleOptionButton*>(opt))
            return visualRect(opt->direction, opt->rect,
                              se == SE_PushButtonBevel ? pushButton(base_.get(), w).borderRect(opt->rect)
                                                       : pushButton(base_.get(), w).contentsRect(opt->rect));
        break;
    case SE_LineEditContents:
    case SE_FrameContents:
    case SE_ShapedFrameContents:
        // The contents start below the 1 px top line.
        if (isStatusLine(w))
            return visualRect(opt->direction, opt->rect, statusLine().contentsRect(opt->rect));
        break;
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        if (const auto* pb = qstyleoption_cast<const QStyleOptionProgressBar*>(opt); pb && isProgressBar(w)) {
            // For example, a bar at 0,0 sized 100x20 has a groove of the whole rect and contents
            // at (1,1) sized 98x18, inside the border.
            if (se == SE_ProgressBarGroove)
                return progressBar().borderRect(pb->rect);
            if (se == SE_ProgressBarContents)
                return progressBar().contentsRect(pb->rect);
            // The text is centred on the bar.
            const QSize size = pb->fontMetrics.size(0, pb->text);
            return alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, pb->rect);
        }
        break;
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents:
        if (isTabWidget(w)) {
            // The pane reaches one pixel up, under the tabs.
            QRect r = QCommonStyle::subElementRect(SE_TabWidgetTabPane, opt, w).adjusted(0, -1, 0, 0);
            if (se == SE_TabWidgetTabContents)
                r = tabPane().contentsRect(r);
            return r;
        }
        break;
    case SE_TabBarTabText:
    case SE_TabBarTabLeftButton:
    case SE_TabBarTabRightButton:
        if (isTabBar(w)) {
            if (const auto* t = qstyleoption_cast<const QStyleOptionTab*>(opt); t && se == SE_TabBarTabText) {
                const auto* bar = static_cast<const QTabBar*>(w);
                // The text rect is worked out from the whole tab, taken from the bar when the tab
                // index is known. The tab's margin, border and padding are removed before the
                // common code places the text in what is left.
                const QRect whole = t->tabIndex != -1 ? bar->tabRect(t->tabIndex) : opt->rect;
                QStyleOptionTab copy(*t);
                copy.rect = tab(isSelectedTab(opt)).contentsRect(whole);
                return QCommonStyle::subElementRect(se, &copy, w);
            }
            return QCommonStyle::subElementRect(se, opt, w);
        }
        break;
    case SE_ProgressBarLayoutItem:
    case SE_FrameLayoutItem:
    case SE_GroupBoxLayoutItem:
        // The layout item rect is the widget rect itself, so layouts add no extra space around
        // these widgets.
        if (isGroupBox(w) || isProgressBar(w) || isStatusLine(w))
            return opt->rect;
        break;
    default:
        break;
    }
    return base_->subElementRect(se, opt, w);
}

void IcebergStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                      const QWidget* w) const
{
    // Group box order: background, frame clipped around the title, check box, title text, focus
    // frame. All of them share the surface palette.
    if (cc == CC_GroupBox && isGroupBox(w)) {
        if (const auto* gb = qstyleoption_cast<const QStyleOptionGroupBox*>(opt)) {
            const Box box = groupBox();
            fillBackground(p, opt->rect, box);
            const QPalette surface = surfacePalette(gb->palette, box.background, w->backgroundRole());
            const bool hasTitle = (gb->subControls & SC_GroupBoxCheckBox) || !gb->text.isEmpty();
            QRect labelRect;
            QRect checkBoxRect;
            bool clipped = false;
            if (hasTitle) {
                labelRect = subControlRect(CC_GroupBox, opt, SC_GroupBoxLabel, w);
                // The label is at least as large as the common style's label rect, so the title
                // text never gets less room than the common layout gives it.
                labelRect.setSize(
                    labelRect.size().expandedTo(QCommonStyle::subControlRect(CC_GroupBox, opt, SC_GroupBoxLabel, w).size()));
                QRect titleRect;
                if (gb->subControls & SC_GroupBoxCheckBox) {
                    checkBoxRect = subControlRect(CC_GroupBox, opt, SC_GroupBoxCheckBox, w);
                    titleRect = groupTitle().aroundContents(checkBoxRect.united(labelRect));
                } else {
                    titleRect = groupTitle().aroundContents(labelRect);
                }
                // The frame stops either side of the title.
                clipped = true;
                p->save();
                // The title's padded box is cut out of the clip, leaving a gap in the top border
                // line behind the title.
                p->setClipRegion(QRegion(opt->rect) - titleRect);
            }
            QStyleOptionFrame frame;
            // Only the QStyleOption part is copied across; the frame-specific fields are set one
            // by one below.
            frame.QStyleOption::operator=(*gb);
            frame.palette = surface;
            frame.features = gb->features;
            frame.lineWidth = gb->lineWidth;
            frame.midLineWidth = gb->midLineWidth;
            frame.rect = subControlRect(CC_GroupBox, opt, SC_GroupBoxFrame, w);
            // This goes through drawPrimitive, where PE_FrameGroupBox draws the border only.
            drawPrimitive(PE_FrameGroupBox, &frame, p, w);
            if (clipped)
                p->restore();
            if (gb->subControls & SC_GroupBoxCheckBox) {
                QStyleOptionButton indicator;
                indicator.QStyleOption::operator=(*gb);
                indicator.palette = surface;
                indicator.rect = checkBoxRect;
                drawPrimitive(PE_IndicatorCheckBox, &indicator, p, w);
            }
            if (!gb->text.isEmpty()) {
                int alignment = int(Qt::AlignCenter | Qt::TextShowMnemonic);
                // Mnemonic underlines are hidden unless the style hint asks for them.
                if (!styleHint(SH_UnderlineShortcut, opt, w))
                    alignment |= Qt::TextHideMnemonic;
                QPalette pal = surface;
                const QBrush title{QColor(kGroupTitle)};
                pal.setBrush(QPalette::WindowText, title);
                pal.setBrush(QPalette::Text, title);
                drawItemText(p, labelRect, alignment, pal, gb->state & State_Enabled, gb->text, QPalette::WindowText);
                if (gb->state & State_HasFocus) {
                    QStyleOptionFocusRect focus;
                    focus.QStyleOption::operator=(*gb);
                    focus.palette = surface;
                    focus.rect = labelRect;
                    drawPrimitive(PE_FrameFocusRect, &focus, p, w);
                }
            }
            return;
        }
    }
    if (cc == CC_ToolButton) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(opt)) {
            // Arrow tool buttons are drawn entirely by the common code, which matches the arrow
            // labels drawn in drawControl.
            if (button->features & QStyleOptionToolButton::Arrow) {
                QCommonStyle::drawComplexControl(cc, opt, p, w);
                return;
            }
        }
    }
    base_->drawComplexControl(cc, opt, p, w);
}

QStyle::SubControl IcebergStyle::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                                       const QPoint& pt, const QWidget* w) const
{
    // Hit tests for these controls run in the common code, which asks this style's subControlRect.
    // Group boxes therefore get the rects worked out here, and the others get the base style's
    // rects.
    switch (cc) {
    case CC_SpinBox:
    case CC_GroupBox:
    case CC_ComboBox:
    case CC_Slider:
    case CC_ToolButton:
        return QCommonStyle::hitTestComplexControl(cc, opt, pt, w);
    default:
        return base_->hitTestComplexControl(cc, opt, pt, w);
    }
}

QRect IcebergStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                   const QWidget* w) const
{
    if (cc == CC_GroupBox && isGroupBox(w)) {
        if (const auto* gb = qstyleoption_cast<const QStyleOptionGroupBox*>(opt)) {
            const Box box = groupBox();
            // The frame is the border rect, and the contents lie inside the 13 px top margin and
            // the 1 px border.
            if (sc == SC_GroupBoxFrame)
                return box.borderRect(opt->rect);
            if (sc == SC_GroupBoxContents)
                return box.contentsRect(opt->rect);
            // The title: at the top left of the margin, 8 px in, padded 2 px either side.
            int tw = opt->fontMetrics.horizontalAdvance(gb->text);
            int th = opt->fontMetrics.height();
            const int spacing = pixelMetric(PM_CheckBoxLabelSpacing, opt, w);
            const int iw = pixelMetric(PM_IndicatorWidth, opt, w);
            const int ih = pixelMetric(PM_IndicatorHeight, opt, w);
            if (gb->subControls & SC_GroupBoxCheckBox) {
                tw = tw + iw + spacing;
                th = std::max(th, ih);
            }
            const Box title = groupTitle();
            // For example, text 60 px wide and 16 px high, left to right, in a rect at 0,0: the
            // title box is 64x16, it moves 8 px to (8,0), and the contents become (10,0) sized
            // 60x16.
            QRect r = alignedRect(opt->direction, Qt::AlignLeft | Qt::AlignTop, title.boxSize(QSize(tw, th)), opt->rect);
            r.translate(opt->direction == Qt::LeftToRight ? kGroupTitleLeft : -kGroupTitleLeft, 0);
            r = title.contentsRect(r);
            if (gb->subControls & SC_GroupBoxCheckBox) {
                if (sc == SC_GroupBoxLabel) {
                    // With a check box, the label starts after the indicator and its spacing and
                    // is centred vertically in the title. The check box itself sits at the left
                    // edge, also centred.
                    r.setLeft(r.left() + iw + spacing);
                    r.setTop(r.center().y() - th / 2);
                } else {
                    r = QRect(r.left(), r.center().y() - ih / 2, iw, ih);
                }
            }
            return r;
        }
    }
    return base_->subControlRect(cc, opt, sc, w);
}

int IcebergStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_ButtonMargin:
    case PM_ButtonDefaultIndicator:
        // Push buttons get no shift, margin or default indicator, so their spacing comes only from
        // the button Box's padding.
        if (isPushButton(widget))
            return 0;
        break;
    case PM_DefaultFrameWidth:
        // Each box reports its left border width as the frame width; all four sides are equal for
        // these boxes.
        if (isGroupBox(widget))
            return groupBox().border.left;
        if (isProgressBar(widget))
            return progressBar().border.left;
        if (isStatusLine(widget))
            return statusLine().border.left;
        break;
    case PM_ToolBarFrameWidth:
        if (isToolBar(widget))
            return toolBar().border.left + toolBar().padding.left;
        break;
    case PM_ToolBarItemMargin:
        if (isToolBar(widget))
            return toolBar().margin.top;
        break;
    case PM_ToolBarItemSpacing:
        if (isToolBar(widget))
            return 2;
        break;
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        // Tab spacing comes from the tab Box in sizeFromContents, so the common space metrics are
        // zero.
        if (isTabBar(widget))
            return 0;
        break;
    case PM_TabBarBaseOverlap: {
        // The metric may be asked for the tab widget itself or for its tab bar; either way the
        // answer is 0, and the pane instead reaches 1 px up under the tabs.
        const QWidget* tabWidget = isTabWidget(widget) ? widget : (widget ? widget->parentWidget() : nullptr);
        if (isTabWidget(tabWidget))
            return 0;
        break;
    }
    default:
        break;
    }
    return base_->pixelMetric(metric, option, widget);
}

QSize IcebergStyle::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& csz, const QWidget* w) const
{
    switch (ct) {
    case CT_PushButton:
        if (isPushButton(w))
            return pushButton(base_.get(), w).boxSize(csz);
        break;
    case CT_GroupBox:
        // This adds the 13 px top margin and the 1 px borders.
        if (isGroupBox(w))
            return groupBox().boxSize(csz);
        break;
    case CT_ProgressBar:
        if (isProgressBar(w))
            return progressBar().boxSize(base_->sizeFromContents(ct, opt, csz, w));
        break;
    case CT_TabBarTab:
        if (isTabBar(w)) {
            int spaceForIcon = 0;
            bool vertical = false;
            if (const auto* t = qstyleoption_cast<const QStyleOptionTab*>(opt)) {
                if (!t->icon.isNull())
                    spaceForIcon = 6 + 4 + 2; // the icon's offset, its spacing, and two pixels more
                vertical = t->shape == QTabBar::RoundedWest || t->shape == QTabBar::RoundedEast
                           || t->shape == QTabBar::TriangularWest || t->shape == QTabBar::TriangularEast;
            }
            // Icon room is added along the tab's length: to the width for horizontal tabs and to
            // the height for vertical ones.
            const QSize sz = csz + QSize(vertical ? 0 : spaceForIcon, vertical ? spaceForIcon : 0);
            // For example, a horizontal tab with a 50x16 label and an icon: 62x16 contents give an
            // 85x25 box when unselected and 85x23 when selected, since only unselected tabs carry
            // the 2 px top margin.
            return tab(isSelectedTab(opt)).boxSize(sz);
        }
        break;
    default:
        break;
    }
    return base_->sizeFromContents(ct, opt, csz, w);
}

// Style hints, standard pixmaps and icons, generated icon pixmaps and layout spacing all come from
// the base style unchanged.
int IcebergStyle::styleHint(StyleHint stylehint, const QStyleOption* opt, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    return base_->styleHint(stylehint, opt, widget, returnData);
}

QPixmap IcebergStyle::standardPixmap(StandardPixmap standardPixmap, const QStyleOption* opt, const QWidget* widget) const
{
    return base_->standardPixmap(standardPixmap, opt, widget);
}

QIcon IcebergStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    return base_->standardIcon(standardIcon, option, widget);
}

QPixmap IcebergStyle::generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* opt) const
{
    return base_->generatedIconPixmap(iconMode, pixmap, opt);
}

int IcebergStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const
{
    return base_->layoutSpacing(control1, control2, orientation, option, widget);
}

} // namespace velx
