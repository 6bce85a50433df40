#include "ui_language/interface_strings.h"

#include <map>

namespace velx {

// Provisional: only the rows the device layer needs, in English, until the full table lands.
QString uiText(int language, int row)
{
    static const std::map<int, QString> english = {
        {731, QStringLiteral("Connected device is not VELX intercom or is not responding!")},
        {732, QStringLiteral("Can not open the transmission!")},
        {733, QStringLiteral("No cable from VEL is plugged into the USB port.")},
        {751, QStringLiteral("Install the USB driver!")},
    };
    if (language < 0 || language >= kLanguageCount)
        return {};
    const auto it = english.find(row);
    return it == english.end() ? QString() : it->second;
}

} // namespace velx
