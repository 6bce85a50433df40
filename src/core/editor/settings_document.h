#pragma once
// The settings file commands as the window and velx-cli share them: New, Open, Save and the
// code import, over the process-wide state and the settings model. They report what happened
// and which message belongs to it; showing it is the caller's part.
//
// The current file name changes only after a load or save that worked: a refused or failed
// open and a failed save leave it (and so the caption) as it was.

#include "session/app_state.h"
#include "common/program_title.h"
#include "editor/settings_model.h"
#include "image/settings_file.h"

#include <QString>

namespace velx {

// "VELX v3.12" or "VELX v3.12  ::  NAME" with the current file's name without its folder.
QString windowCaption(const AppState& state);

// New: no file name, all settings tabs back to their defaults, central version 161.
void newSettings(AppState& state, SettingsModel& model);

// The refusal of a texts file given where a settings file belongs, and the other way round.
inline constexpr int kTextsFileNotSettingsRow = 912;
inline constexpr int kSettingsFileNotTextsRow = 913;

struct OpenOutcome {
    enum class Status { Loaded, Refused, Failed };
    Status status = Status::Failed;
    int messageRow = 0;        // 721, 774 or 912 when refused
    bool oldLayout = false;    // a 5.2 file: string 775 was due before loading
    Failure failure;           // the file and the system's reason when it could not be read
    // Of the 2048 settings bytes, how many the file held; fewer means a short file whose
    // missing part kept the values the editor had.
    int settingsBytesHeld = 0;
    bool loaded() const { return status == Status::Loaded; }
    bool shortFile() const { return loaded() && settingsBytesHeld < kSettingsAreaBytes; }
};

// Open: reads the file into the image and the model (the program's central version code and
// its version rules stay; the file's code only selects the layout).
OpenOutcome openSettings(const QString& path, AppState& state, SettingsModel& model);
// The same with a file already read, so that it is read once.
OpenOutcome openSettings(const QString& path, const SettingsFileContent& content, AppState& state,
                         SettingsModel& model);

// Save: rebuilds the image from the model and writes the file; the file name becomes current
// only when the file was written. The failure, naming the file and the reason, when it was not.
Failure saveSettings(const QString& path, AppState& state, const SettingsModel& model);

// What a save would put in the file now (settings bytes, version, description): two equal
// fingerprints mean the file holds what the editor shows. The image is left as it was.
QByteArray settingsFingerprint(const AppState& state, const SettingsModel& model);

struct CodeImportOutcome : OpenOutcome {
    int imported = 0; // how many apartments took a code
};

// Takes only the codes of apartments first..last from a settings file into the model; the
// image, the description and the current file name stay as they are.
CodeImportOutcome importCodes(const QString& path, int first, int last, SettingsModel& model);

} // namespace velx

namespace velx {

struct ReadResult;

// After a complete read from the unit: the blocks go into the image, the version rules of the
// unit's generation are applied first, then the model is refilled from the image.
void takeSettingsFromUnit(const ReadResult& read, AppState& state, SettingsModel& model);

} // namespace velx
