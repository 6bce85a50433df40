// A settings file of any bytes: read, checked, loaded into the editor as the Open command
// does, its codes imported, and saved back into an image.

#include "session/settings_session.h"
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
    importedCodes(content, 1, 255);
    SettingsSession session(kEnglish);
    const OpenOutcome outcome = session.open(QStringLiteral("fuzz.vel"), content, OpenPolicy::KeepProgramVersion);
    if (outcome.loaded())
        session.commitEdit();
    return 0;
}
