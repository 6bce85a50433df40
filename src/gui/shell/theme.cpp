#include "shell/theme.h"

#include "shell/iceberg_style.h"

#include <QApplication>
#include <QPalette>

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
    // The theme's frames and surfaces come from its own style (no application style sheet: that
    // would put every widget through the style sheet machinery at start-up).
    Q_UNUSED(app);
    QApplication::setStyle(new IcebergStyle);
    QApplication::setPalette(icebergClassicoPalette());
}

} // namespace velx
