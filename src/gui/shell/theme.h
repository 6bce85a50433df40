#pragma once
// "Iceberg Classico": the program's own light, cool look. Applied once, before the first
// window is shown.

class QApplication;
class QPalette;

namespace velx {

inline constexpr char kThemeName[] = "Iceberg Classico";

// The palette of the theme (also used by widgets that paint their own surfaces).
QPalette icebergClassicoPalette();

// Sets the style and the palette of the whole application.
void applyIcebergClassico(QApplication& app);

} // namespace velx
