/*
 * Gives each SettingsList the objectName its drop-down list carries, built from the list's place
 * in the enum.
 */
#include "settings/settings_list_names.h"

namespace velx {

QString listObjectName(SettingsList list)
{
    const int i = static_cast<int>(list);
    if (list <= SettingsList::ExtraNumber2AutoOpen) {
        static const char* const fields[] = {"Numer", "Adres", "Ton", "Liczba_dzwonkow", "Glosnosc", "Autootw"};
        // Six lists per extra number. For example, index 9 gives panel 9 / 6 + 1 = 2 and field 9 %
        // 6 = 3, "D1_ComboBox_Numery_dodatkowe_2_Liczba_dzwonkow".
        return QStringLiteral("D1_ComboBox_Numery_dodatkowe_%1_%2").arg(i / 6 + 1).arg(QLatin1String(fields[i % 6]));
    }
    if (list >= SettingsList::Option1 && list <= SettingsList::Option16)
        return QStringLiteral("D1_ComboBox_Parametry_centrali_bit_%1").arg(i - static_cast<int>(SettingsList::Option1) + 1);
    switch (list) {
    case SettingsList::AdditionalInput: return QStringLiteral("D1_ComboBox_Wejscie_dodatkowe");
    case SettingsList::Module1Function: return QStringLiteral("D1_ComboBox_Modul_we_wy_1");
    case SettingsList::Module2Function: return QStringLiteral("D1_ComboBox_Modul_we_wy_2");
    case SettingsList::InputP1: return QStringLiteral("D1_ComboBox_Wartosc_we_portu_P1");
    case SettingsList::InputP2: return QStringLiteral("D1_ComboBox_Wartosc_we_portu_P2");
    case SettingsList::OutputP1: return QStringLiteral("D1_ComboBox_Wyjscie_portu_P1");
    case SettingsList::OutputP2: return QStringLiteral("D1_ComboBox_Wyjscie_portu_P2");
    // Any other list gets an empty name.
    default: return {};
    }
}

} // namespace velx
