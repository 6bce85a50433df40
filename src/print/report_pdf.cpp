/*
 * Renders pages at 1200 dpi into a memory buffer through drawReportPage, then hands the bytes to
 * writeWholeFile. outputRefusal is checked before anything is drawn. Every page gets the first
 * page's size, or the A4 constants when there are no pages.
 */
#include "print/report_pdf.h"

#include "print/report_painter.h"

#include "common/file_access.h"
#include "common/whole_file_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace velx {

namespace {
constexpr int kPdfResolution = 1200; // dots per inch of the drawing; the PDF itself is vector
}

Failure writeReportPdf(const QList<ReportPage>& pages, const QString& path)
{
    if (Failure refused = outputRefusal(path))
        return refused;
    // The document is made in memory and written whole, checked to its end.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner block, so they are gone before the buffer's
        // bytes are read.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("VELX"));
        writer.setResolution(kPdfResolution);
        const double widthMm = pages.isEmpty() ? kA4WidthMm : pages.first().widthMm;
        const double heightMm = pages.isEmpty() ? kA4HeightMm : pages.first().heightMm;
        writer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer))
            return failureOf(FailureKind::PdfNotStarted, path);
        for (int i = 0; i < pages.size(); ++i) {
            // A new page is started before each page but the first; starting the painter opened
            // the first one.
            if (i > 0)
                writer.newPage();
            // 1200 / 25.4 ≈ 47.24 pixels per mm, matching the writer's resolution, so millimetres
            // land at true size.
            drawReportPage(painter, pages[i], kPdfResolution / 25.4);
        }
        painter.end();
    }
    return writeWholeFile(path, file.data());
}

} // namespace velx
