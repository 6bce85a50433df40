#pragma once
// The control names of the first settings tab's drop-down lists, as the main window names
// them (objectName), so that views and tests find a list by the model's SettingsList.

#include "editor/settings_model.h"

#include <QString>

namespace velx {

// e.g. "D1_ComboBox_Parametry_centrali_bit_5", "D1_ComboBox_Numery_dodatkowe_2_Liczba_dzwonkow".
QString listObjectName(SettingsList list);

} // namespace velx
