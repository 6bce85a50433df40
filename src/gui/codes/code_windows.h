#pragma once
// The code table dialog and the name cards window on the main window: each is made at its
// first opening and kept, and opened modally, centred over the window, from the buttons beside
// the codes grid (D1_BitBtn_Generuj_tabele_kodow, D1_BitBtn_Przygotuj_wizytowki).

namespace velx {

class TForm_Main;

void connectCodeWindows(TForm_Main& window);

} // namespace velx
