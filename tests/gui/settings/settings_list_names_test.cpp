// The control names of the settings lists live with the views, not in the core model.

#include "settings/settings_list_names.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velx {
namespace {

TEST(SettingsListNames, EveryListHasItsControlName)
{
    // The samples cover options, both extra numbers with different fields, the additional input, a
    // module and both port kinds, so a name built from the wrong index or field fails here.
    EXPECT_EQ(listObjectName(SettingsList::Option5), "D1_ComboBox_Parametry_centrali_bit_5");
    EXPECT_EQ(listObjectName(SettingsList::Option16), "D1_ComboBox_Parametry_centrali_bit_16");
    EXPECT_EQ(listObjectName(extraNumberList(2, ExtraNumberField::Rings)), "D1_ComboBox_Numery_dodatkowe_2_Liczba_dzwonkow");
    EXPECT_EQ(listObjectName(extraNumberList(1, ExtraNumberField::Number)), "D1_ComboBox_Numery_dodatkowe_1_Numer");
    EXPECT_EQ(listObjectName(SettingsList::AdditionalInput), "D1_ComboBox_Wejscie_dodatkowe");
    EXPECT_EQ(listObjectName(SettingsList::Module2Function), "D1_ComboBox_Modul_we_wy_2");
    EXPECT_EQ(listObjectName(SettingsList::InputP1), "D1_ComboBox_Wartosc_we_portu_P1");
    EXPECT_EQ(listObjectName(SettingsList::OutputP2), "D1_ComboBox_Wyjscie_portu_P2");
    // Each integer below kSettingsListCount is cast to a list. The set catches two lists sharing a
    // name, and the empty-string check catches a list left without one.
    QSet<QString> names;
    for (int l = 0; l < kSettingsListCount; ++l)
        names.insert(listObjectName(static_cast<SettingsList>(l)));
    EXPECT_EQ(names.size(), kSettingsListCount) << "one name per list";
    EXPECT_FALSE(names.contains(QString()));
}

} // namespace
} // namespace velx
