// A settings file of any bytes: read, checked, loaded into the editor as the Open command
// does, its codes imported, and saved back into an image.

#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "image/settings_file.h"
#include "ui_language/interface_strings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velx;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SettingsFileContent content = parseSettingsFile(bytes);
    if (content.settingsBytesPresent < 0 || content.settingsBytesPresent > kSettingsAreaBytes
        || content.description.size() > kDescriptionCapacity)
        std::abort();
    SettingsModel model(kEnglish);
    importedCodes(content, 1, 255);
    AppState state;
    const OpenOutcome outcome = openSettings(QStringLiteral("fuzz.vel"), content, state, model);
    if (outcome.loaded())
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(state.image, 53, state.masterSlaveMarker);
    return 0;
}
