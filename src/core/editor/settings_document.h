#pragma once
// What the settings file commands report: the outcome of an open and of a code import, and
// the code import itself over the model. They report what happened and which message belongs
// to it; showing it is the caller's part. The open settings and their file are the settings
// session's (session/settings_session.h).

#include "common/file_access.h"
#include "editor/settings_model.h"
#include "image/settings_file.h"

#include <QString>

namespace velx {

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

// The outcome of a load refused for `messageRow`.
OpenOutcome refusedOpen(int messageRow);
// The outcome of a file that could not be read.
OpenOutcome failedOpen(Failure failure);

struct CodeImportOutcome : OpenOutcome {
    int imported = 0; // how many apartments took a code
};

// Takes only the codes of apartments first..last from a settings file into the model; the
// image, the description and the current file name stay as they are.
CodeImportOutcome importCodes(const QString& path, int first, int last, SettingsModel& model);

} // namespace velx
