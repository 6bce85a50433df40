// A JSON document of any bytes: what import-json takes must export and import again to the
// same document.

#include "editor/settings_json.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velx;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Bytes that are not JSON give a null document from fromJson, so they end here like arrays and
    // plain values do.
    if (!document.isObject())
        return 0;
    SettingsModel model(kEnglish);
    int centralVersion = 0;
    JsonImportError error;
    // A document the import refuses is no finding; only what it takes must survive the round trip.
    if (!settingsFromJson(document.object(), model, &centralVersion, &error))
        return 0;
    const QJsonObject exported = settingsToJson(model, centralVersion);
    SettingsModel again(kEnglish);
    int againVersion = 0;
    // The model must take back its own export and give the same object again, or the run aborts.
    if (!settingsFromJson(exported, again, &againVersion, &error) || settingsToJson(again, againVersion) != exported)
        std::abort();
    return 0;
}
