#pragma once
// The style of "Iceberg Classico": Fusion underneath, with the theme's own frames, paddings and
// surfaces for group boxes, push buttons, the tool bar, tab widgets and their tabs, progress bars
// and the status line. It sizes and draws these exactly as the theme's former application style
// sheet did, without putting every widget of the program through the style sheet machinery.
//
// Fusion is kept as a separate style object that this style asks (rather than a proxy over it):
// Fusion's own internal questions then go to Fusion, as they did under the style sheet, and only
// the widgets' questions come here.

#include <QCommonStyle>
#include <QElapsedTimer>
#include <QHash>

#include <memory>

namespace velx {

class IcebergStyle : public QCommonStyle {
    Q_OBJECT
public:
    IcebergStyle();
    ~IcebergStyle() override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    void polish(QPalette& palette) override;

    QRect itemTextRect(const QFontMetrics& fm, const QRect& r, int flags, bool enabled, const QString& text) const override;
    QRect itemPixmapRect(const QRect& r, int flags, const QPixmap& pixmap) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;
    QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w = nullptr) const override;
    QRect subElementRect(SubElement subElement, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, const QPoint& pt,
                                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& contentsSize,
                           const QWidget* w = nullptr) const override;
    int styleHint(StyleHint stylehint, const QStyleOption* opt = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap standardPixmap, const QStyleOption* opt = nullptr,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* opt) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2, Qt::Orientation orientation,
                      const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

private:
    // How far the chunk of a busy progress bar (no known end) has run, in pixels; keeps the
    // bar repainted while it is shown.
    int busyOffset(const QWidget* bar, int width) const;
    void stepBusyBars();

    std::unique_ptr<QStyle> base_;
    QElapsedTimer clock_;
    mutable QHash<const QWidget*, qint64> busySince_;
    class QTimer* busyTicker_ = nullptr;
};

} // namespace velx
