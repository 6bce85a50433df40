/*
 * Shows one ReportPage in a scroll area: a private canvas is sized to the page at the current zoom
 * plus a grey margin and repaints it with drawReportPage at pixelsPerMm. showPage stores the page
 * and either refits to the width or keeps the zoom; every zoom change goes through applyZoom,
 * which clamps it and resizes the canvas. fitting_ remembers fit-to-width so viewport resizes
 * refit, until setZoom clears it.
 */
#include "codes/report_preview.h"

#include "print/report_painter.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace velx {

namespace {

constexpr int kMargin = 8; // grey around the sheet

class PageCanvas : public QWidget {
public:
    explicit PageCanvas(ReportPreview* preview)
        : QWidget(preview), preview_(preview)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        drawReportPage(painter, preview_->page(), preview_->pixelsPerMm(), QPointF(kMargin, kMargin));
    }

private:
    ReportPreview* preview_;
};

} // namespace

ReportPreview::ReportPreview(QWidget* parent)
    : QScrollArea(parent), canvas_(new PageCanvas(this))
{
    setObjectName(QStringLiteral("QRPreview1"));
    setWidget(canvas_);
    // The canvas keeps the page's size and is scrolled, not stretched to the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

double ReportPreview::pixelsPerMm() const
{
    // At zoom 100 and 96 dpi: 1.0 × 96 / 25.4 ≈ 3.78 pixels per millimetre.
    return zoom_ / 100.0 * logicalDpiX() / 25.4;
}

void ReportPreview::resizePage()
{
    const double scale = pixelsPerMm();
    // Rounded up, plus the margin on both sides: a 210 mm page at 3.78 px/mm gives ceil(793.7) +
    // 16 = 810 px.
    canvas_->resize(int(std::ceil(page_.widthMm * scale)) + 2 * kMargin,
                    int(std::ceil(page_.heightMm * scale)) + 2 * kMargin);
    canvas_->update();
}

void ReportPreview::showPage(const ReportPage& page, bool resetView)
{
    page_ = page;
    if (resetView) {
        horizontalScrollBar()->setValue(0);
        fitToWidth();
    } else {
        resizePage();
    }
}

void ReportPreview::applyZoom(int percent)
{
    // Steps past either end stop there: zoomOut at 10 stays 10.
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    resizePage();
}

void ReportPreview::setZoom(int percent)
{
    fitting_ = false;
    applyZoom(percent);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (fitting_)
        fitToWidth();
}

void ReportPreview::fitToWidth()
{
    // Scroll bars go off first, so no scroll bar narrows the viewport the fit is measured from.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const double trueWidth = page_.widthMm * logicalDpiX() / 25.4;
    const int available = viewport()->width() - 2 * kMargin;
    fitting_ = true;
    // Viewport 600 px, 96 dpi, 210 mm page: 100 × 584 / 793.7 = 73.6, floored to 73 so the page
    // never overflows the width.
    applyZoom(int(std::floor(100.0 * available / trueWidth)));
}

void ReportPreview::zoomIn()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setZoom(zoom_ + kZoomStep);
}

void ReportPreview::zoomOut()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setZoom(zoom_ - kZoomStep);
}

} // namespace velx
