/*
 * Returns an interface text for a language and row from a sparse table of English rows. A language
 * outside 0..5, or a row missing from the table, yields an empty QString.
 */
#include "ui_language/interface_strings.h"

#include <map>

namespace velx {

// Provisional: only the rows the device layer needs, in English, until the full table lands.
QString uiText(int language, int row)
{
    // A function-local static, built once on the first call. It holds only the listed rows, so any
    // other row below kStringRowCount comes back empty.
    static const std::map<int, QString> english = {
        {725, QStringLiteral("All VELX settings will be replaced by the current settings!")},
        {726, QStringLiteral("Overwrite?")},
        {727, QStringLiteral("Transmission error occurred!")},
        {728, QStringLiteral("Data were not saved in 100% to VELX.")},
        {729, QStringLiteral("It is recommended to repeat the operation as the device VELX now may not work correctly.")},
        {730, QStringLiteral("Installer password is incorrect!")},
        {731, QStringLiteral("Connected device is not VELX intercom or is not responding!")},
        {732, QStringLiteral("Can not open the transmission!")},
        {733, QStringLiteral("No cable from VEL is plugged into the USB port.")},
        {734, QStringLiteral("VELX central reading error!")},
        {735, QStringLiteral("Transmission error occurred!")},
        {736, QStringLiteral("Data were not readed from VELX.")},
        {737, QStringLiteral("Installer password is incorrect!")},
        {743, QStringLiteral("Please check the software version - tab \"Info\"")},
        {751, QStringLiteral("Install the USB driver!")},
    };
    // Only the language is range-checked: -1 or 6 give an empty text. Rows are never compared with
    // kStringRowCount.
    if (language < 0 || language >= kLanguageCount)
        return {};
    const auto it = english.find(row);
    // Every valid language, 0 Polish as much as 5 Slovak, gets the same English text here.
    return it == english.end() ? QString() : it->second;
}

} // namespace velx
