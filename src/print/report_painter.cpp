/*
 * Draws report pages given in millimetres onto any QPainter. Each element's rectangle is scaled by
 * pixelsPerMm, shifted by origin and drawn according to its kind. Fonts come from
 * installedFontFamily, the named family or its listed equivalent, and are sized so that text keeps
 * its millimetre size whatever the device's DPI. Pictures are SVG resources, registered the first
 * time one is drawn.
 */
#include "print/report_painter.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

// The pictures are resources of this static library, registered explicitly (outside any
// namespace) so that the linker keeps them.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace velx {

namespace {

struct FontChoice {
    ReportFontFamily family;
    const char* named;
    const char* equivalent;
};
// For each family the named font is tried before its equivalent. missingReportFonts reports an
// entry only when neither is installed.
constexpr FontChoice kFonts[] = {
    {ReportFontFamily::Calibri, "Calibri", "Carlito"},
    {ReportFontFamily::Arial, "Arial", "Liberation Sans"},
    {ReportFontFamily::ArialNarrow, "Arial Narrow", "Liberation Sans Narrow"},
};

const char* pictureResource(ReportPicture picture)
{
    switch (picture) {
    case ReportPicture::Logo: return ":/report/logo.svg";
    case ReportPicture::Key: return ":/report/key.svg";
    case ReportPicture::HashKey: return ":/report/hash_key.svg";
    case ReportPicture::TableStrip: return ":/report/table_strip.svg";
    }
    return "";
}

void drawPicture(QPainter& painter, ReportPicture picture, const QRectF& target)
{
    // A function-local static is initialised once, so the resources are registered on the first
    // picture drawn and never again.
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    QSvgRenderer renderer(QString::fromLatin1(pictureResource(picture)));
    renderer.render(&painter, target);
}

// Colours are stored as 0xRRGGBB; the top byte is forced to full alpha, so 0x336699 becomes
// 0xFF336699.
QColor colourOf(quint32 rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QFont fontFor(const ReportElement& e, double pixelsPerMm, const QPaintDevice* device)
{
    QFont font(installedFontFamily(e.family));
    // A point is 1/72 inch; the painter turns point sizes into pixels at the device's logical
    // resolution, so the size is scaled to land on pixelsPerMm instead.
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // At 1200 dpi with 1200/25.4 px/mm, 10 pt stays 10 pt. In a 96 dpi preview at 4 px/mm it
    // becomes 10 × 4 × 25.4 / 96 ≈ 10.58 pt, which the painter turns into the same 4 px/mm scale.
    font.setPointSizeF(e.pointSize * pixelsPerMm * 25.4 / dpi);
    font.setBold(e.style & ReportFont::Bold);
    font.setItalic(e.style & ReportFont::Italic);
    font.setHintingPreference(QFont::PreferNoHinting); // the same text widths at every zoom
    font.setKerning(true);
    return font;
}

Qt::Alignment alignmentOf(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Left: return Qt::AlignLeft;
    case ReportAlign::Centre: return Qt::AlignHCenter;
    case ReportAlign::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QPen penFor(const ReportElement& e, double pixelsPerMm)
{
    QPen pen(Qt::black);
    // The width is in mm and is never below one pixel, so 0.2 mm at 4 px/mm (0.8 px) is drawn at 1
    // px instead of fading.
    pen.setWidthF(std::max(1.0, e.penWidth * pixelsPerMm));
    pen.setJoinStyle(Qt::MiterJoin);
    if (e.dashed)
        pen.setDashPattern({3.0, 3.0}); // a cutting line: half ink
    return pen;
}

} // namespace

QString installedFontFamily(ReportFontFamily family)
{
    // Names are matched case-insensitively, but the returned name is the table's spelling.
    const QStringList installed = QFontDatabase::families();
    for (const FontChoice& choice : kFonts) {
        if (choice.family != family)
            continue;
        for (const char* name : {choice.named, choice.equivalent})
            if (installed.contains(QLatin1String(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
    }
    return {};
}

QStringList missingReportFonts()
{
    QStringList missing;
    for (const FontChoice& choice : kFonts)
        if (installedFontFamily(choice.family).isEmpty())
            missing << QStringLiteral("%1 (or %2)").arg(QLatin1String(choice.named), QLatin1String(choice.equivalent));
    return missing;
}

void drawReportPage(QPainter& painter, const ReportPage& page, double pixelsPerMm, QPointF origin)
{
    const auto toPixels = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.x() * pixelsPerMm, origin.y() + mm.y() * pixelsPerMm, mm.width() * pixelsPerMm,
                      mm.height() * pixelsPerMm);
    };
    // The painter state is saved at the start and restored at the end, so the caller's pen, brush
    // and hints are left as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(toPixels({0, 0, page.widthMm, page.heightMm}), Qt::white);
    for (const ReportElement& e : page.elements) {
        const QRectF r = toPixels(e.rect);
        switch (e.kind) {
        case ReportElement::Kind::Rectangle:
            painter.setPen(penFor(e, pixelsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case ReportElement::Kind::Ellipse:
            painter.setPen(penFor(e, pixelsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(r);
            break;
        case ReportElement::Kind::Line:
            painter.setPen(penFor(e, pixelsPerMm));
            // A line element's rectangle holds its two ends; a zero-height rectangle gives a
            // horizontal line.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportElement::Kind::Picture:
            drawPicture(painter, e.picture, r);
            break;
        case ReportElement::Kind::Label: {
            // An opaque label blanks its rectangle even when it has no text to draw.
            if (e.opaque)
                painter.fillRect(r, Qt::white);
            if (e.text.isEmpty())
                break;
            // Saved per label so that its clip, font and pen do not carry into the next element.
            painter.save();
            if (e.clipped)
                painter.setClipRect(r, Qt::IntersectClip);
            painter.setFont(fontFor(e, pixelsPerMm, painter.device()));
            painter.setPen(colourOf(e.colour));
            int flags = Qt::AlignTop | alignmentOf(e.align);
            // Without wrapping, TextDontClip lets a line run past its rectangle unless `clipped`
            // set a clip above.
            flags |= e.wrap ? Qt::TextWordWrap : Qt::TextDontClip;
            painter.drawText(r, flags, e.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

} // namespace velx
