#pragma once
// The one drawing routine of printed pages: the preview, the printer and the PDF all call it,
// so that they show the same page. Positions come in millimetres and are drawn at their true
// size: `pixelsPerMm` is the device's resolution (or the preview's zoom) in pixels per mm.

#include "report/report_layout.h"

#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace velx {

// Draws a page with its top-left corner at `origin` (device pixels).
void drawReportPage(QPainter& painter, const ReportPage& page, double pixelsPerMm, QPointF origin = {});

// The installed family a sheet's font is drawn with: the named font where it is installed,
// else its metric-compatible equivalent (Carlito for Calibri, Liberation Sans for Arial,
// Liberation Sans Narrow for Arial Narrow). Empty when neither is installed.
QString installedFontFamily(ReportFontFamily family);
// One line for each sheet font of which neither the named font nor its equivalent is
// installed ("Arial (or Liberation Sans)"); such text is drawn in the default font.
QStringList missingReportFonts();

} // namespace velx
