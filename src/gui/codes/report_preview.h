#pragma once
// QRPreview1: a page layout on screen, drawn by the same routine as the printer and the PDF.
// The zoom is a percentage of the true size (10..400); fit-to-width chooses it from the
// width of the view.

#include "report/report_layout.h"

#include <QScrollArea>

namespace velx {

class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 10, kMaxZoom = 400, kZoomStep = 10;

    explicit ReportPreview(QWidget* parent = nullptr);

    // A new page. `resetView`: a different sheet than before: back to the left edge, no
    // scroll bars, zoom to fit the width; otherwise the zoom stays.
    void showPage(const ReportPage& page, bool resetView);
    const ReportPage& page() const { return page_; }

    int zoom() const { return zoom_; }
    void setZoom(int percent);        // kept within 10..400
    void fitToWidth();                // hides the scroll bars; follows later resizes
    void zoomIn();                    // +10, shows the scroll bars
    void zoomOut();                   // -10, shows the scroll bars

    double pixelsPerMm() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyZoom(int percent);
    void resizePage();

    ReportPage page_;
    int zoom_ = 100;
    bool fitting_ = false; // fit-to-width holds until the zoom is chosen by hand
    QWidget* canvas_;
};

} // namespace velx
