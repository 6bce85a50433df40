#pragma once
// Printed pages as plain data: pages of fixed-position elements measured in millimetres from
// the sheet's top-left corner. A layout says what goes where; the drawing routine (velx_report)
// puts it on a preview, a printer or a PDF, so that all three show the same page.
//
// Usage:
//   ReportPage page{210.0, 297.0, {}};
//   page.elements.push_back(ReportElement::rectangle({10, 10, 94.99, 55.03}));
//   page.elements.push_back(ReportElement::label({13.17, 11.32, 80, 7}, text, ReportFont::Calibri, 14,
//                                                 ReportFont::Bold | ReportFont::Italic));

#include <QList>
#include <QRectF>
#include <QString>

namespace velx {

// The font families the sheets name. The drawing routine takes the named font where it is
// installed, else its metric-compatible free equivalent.
enum class ReportFontFamily { Calibri, Arial, ArialNarrow };

namespace ReportFont {
enum Style { Plain = 0, Bold = 1, Italic = 2 };
}

enum class ReportAlign { Left, Centre, Right };

// The pictures the sheets use (resources of the drawing library).
enum class ReportPicture { Logo, Key, HashKey, TableStrip };

struct ReportElement {
    enum class Kind { Label, Rectangle, Line, Ellipse, Picture };
    Kind kind = Kind::Label;
    QString name;              // the element's name on its sheet ("QRLabel2000"), for finding it
    QRectF rect;               // mm; for a line: from topLeft to bottomRight
    double penWidth = 0.26;    // mm, for shapes and lines
    bool dashed = false;       // lines only

    // Labels.
    QString text;
    ReportFontFamily family = ReportFontFamily::Arial;
    double pointSize = 10;
    int style = ReportFont::Plain;
    ReportAlign align = ReportAlign::Left;
    bool wrap = false;          // wraps at spaces inside rect's width
    quint32 colour = 0x000000;  // RGB
    bool opaque = false;        // white background over everything drawn before it
    // The label never draws outside rect (its card, its box); without it, a label whose text
    // is wider than rect simply runs on.
    bool clipped = false;

    ReportPicture picture = ReportPicture::Logo;

    static ReportElement label(QRectF rect, QString text, ReportFontFamily family, double pointSize,
                               int style = ReportFont::Plain, ReportAlign align = ReportAlign::Left);
    static ReportElement rectangle(QRectF rect, double penWidth = 0.26);
    static ReportElement line(QPointF from, QPointF to, double penWidth = 0.26);
    static ReportElement ellipse(QRectF rect, double penWidth = 0.26);
    static ReportElement image(QRectF rect, ReportPicture picture);
};

struct ReportPage {
    double widthMm = 210.0;
    double heightMm = 297.0;
    QList<ReportElement> elements;
};

// A4 portrait.
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;

// Pen widths of the sheets' shapes: 1, 2 and 3 screen points (1/96 inch) as millimetres.
inline constexpr double kThinPenMm = 25.4 / 96;
inline constexpr double kPen2Mm = 2 * 25.4 / 96;
inline constexpr double kPen3Mm = 3 * 25.4 / 96;

} // namespace velx
