/*
 * Builds each kind of drawable element for a page. Each factory starts from a default
 * ReportElement, sets its kind and only the fields that kind uses, and leaves the rest at their
 * defaults: plain black labels that are not wrapped, and thin pens. Callers may change any field
 * afterwards.
 */
#include "report/report_layout.h"

namespace velx {

ReportElement ReportElement::label(QRectF rect, QString text, ReportFontFamily family, double pointSize, int style,
                                   ReportAlign align)
{
    ReportElement e;
    e.kind = Kind::Label;
    e.rect = rect;
    e.text = std::move(text);
    e.family = family;
    e.pointSize = pointSize;
    e.style = style;
    e.align = align;
    return e;
}

ReportElement ReportElement::rectangle(QRectF rect, double penWidth)
{
    ReportElement e;
    e.kind = Kind::Rectangle;
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

ReportElement ReportElement::line(QPointF from, QPointF to, double penWidth)
{
    ReportElement e;
    e.kind = Kind::Line;
    // QRectF(from, to) keeps from as topLeft and to as bottomRight without normalising, so a line
    // drawn leftwards or upwards keeps its direction, with a negative width or height.
    e.rect = QRectF(from, to);
    e.penWidth = penWidth;
    return e;
}

ReportElement ReportElement::ellipse(QRectF rect, double penWidth)
{
    ReportElement e;
    e.kind = Kind::Ellipse;
    e.rect = rect;
    e.penWidth = penWidth;
    return e;
}

ReportElement ReportElement::image(QRectF rect, ReportPicture picture)
{
    ReportElement e;
    e.kind = Kind::Picture;
    e.rect = rect;
    e.picture = picture;
    return e;
}

} // namespace velx
