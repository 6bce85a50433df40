#include "shell/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace velx {

namespace {

// Cool greys and ice blues; dark slate text for contrast on every surface.
constexpr QRgb kFrost = 0xEEF3F8;      // window background
constexpr QRgb kSnow = 0xFFFFFF;       // fields and grids
constexpr QRgb kGlacier = 0xF3F7FB;    // alternate rows
constexpr QRgb kIceButton = 0xE2EBF3;  // buttons
constexpr QRgb kSlate = 0x1E2A36;      // text
constexpr QRgb kDeepWater = 0x2F6FA8;  // selection and progress
constexpr QRgb kShadowBlue = 0x9DB1C4; // frames
constexpr QRgb kDisabledText = 0x8A97A4;

// No padding inside a group box: the box's least size leaves it out, so a padded box squeezed
// its rows below their own least height (captions lost their descenders). The layouts inside
// keep their margins.
const char kStyleSheet[] = R"(
QGroupBox {
    border: 1px solid #9DB1C4;
    border-radius: 4px;
    margin-top: 13px;
    background: #F5F8FB;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 2px;
    color: #24527D;
}
QPushButton {
    padding: 3px 7px;
}
QToolBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F8FBFD, stop:1 #E3ECF4);
    border-bottom: 1px solid #B9C9D8;
    spacing: 2px;
}
QTabWidget::pane {
    border: 1px solid #9DB1C4;
    background: #F9FBFD;
    top: -1px;
}
QTabBar::tab {
    background: #E2EBF3;
    border: 1px solid #9DB1C4;
    border-bottom: none;
    padding: 3px 10px;
    margin-right: 1px;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
}
QTabBar::tab:selected {
    background: #F9FBFD;
    color: #163C5E;
}
QTabBar::tab:!selected {
    margin-top: 2px;
}
QProgressBar {
    border: 1px solid #9DB1C4;
    border-radius: 3px;
    background: #FFFFFF;
    text-align: center;
}
QProgressBar::chunk {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5C9BD1, stop:1 #2F6FA8);
}
QFrame#StatusLine {
    border-top: 1px solid #B9C9D8;
    background: #E6EEF5;
}
)";

} // namespace

QPalette icebergClassicoPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(kFrost));
    p.setColor(QPalette::WindowText, QColor(kSlate));
    p.setColor(QPalette::Base, QColor(kSnow));
    p.setColor(QPalette::AlternateBase, QColor(kGlacier));
    p.setColor(QPalette::ToolTipBase, QColor(0xFFFDF2));
    p.setColor(QPalette::ToolTipText, QColor(kSlate));
    p.setColor(QPalette::PlaceholderText, QColor(kDisabledText));
    p.setColor(QPalette::Text, QColor(kSlate));
    p.setColor(QPalette::Button, QColor(kIceButton));
    p.setColor(QPalette::ButtonText, QColor(kSlate));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(kDeepWater));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(kDeepWater));
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xF1F5F9));
    p.setColor(QPalette::Mid, QColor(kShadowBlue));
    p.setColor(QPalette::Dark, QColor(0x7C91A6));
    p.setColor(QPalette::Shadow, QColor(0x4A5B6C));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(kDisabledText));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(kFrost));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xA9BBCC));
    return p;
}

void applyIcebergClassico(QApplication& app)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QApplication::setPalette(icebergClassicoPalette());
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

} // namespace velx
