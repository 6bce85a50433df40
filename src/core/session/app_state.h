#pragma once
// The process-wide state of one run: what the version and build queries found, the
// device-link flags and the interface language. The open settings and texts (model, image,
// central version, files) are the sessions' (session/settings_session.h, texts_session.h).
//
// The main window owns exactly one AppState for the whole run and hands it (by reference)
// to the windows, device operations and file commands that need it; velx-cli owns one per
// command. Plain data, no behaviour beyond the start values below.

#include "link/driver.h"

#include <QString>

#include <optional>

namespace velx {

// What the status line's version field shows.
enum class StatusLineKind {
    SupportedVersions, // which central versions the program supports (no unit identified)
    ConnectedUnit,     // the unit that answered the version query
};

struct AppState {
    int buildCode = 0;            // hundreds = role (0 master, 1 slave, 2 custom), rest = K-number
    QString versionText;          // " 53, ", " 60, ", " 550, ", " 557, ", " 610, " or " 617, "
    StatusLineKind statusLineKind = StatusLineKind::SupportedVersions;
    int deviceNumber = 1;         // device family; only 1 exists
    int fileFormatWord = 4;       // first word of every settings file

    bool cablePresent = false;
    // The cable is plugged in but would not open at the last poll (no permission, held by
    // another program), and why; nothing while it opens or is not there.
    std::optional<device::OpenRefusal> cableRefusal;
    // Worth an open for a command: plugged in, even when the last poll could not open it (the
    // command's own open then tells why, or finds it mended).
    bool cablePlugged() const { return cablePresent || cableRefusal.has_value(); }
    bool versionProbed = false;   // version already asked since the cable was plugged in
    bool listening = false;       // the test console is listening to the unit
    bool locked = false;          // a device transfer runs
    bool serviceMode = false;     // administrator logged in
    bool importCodes = false;     // the next settings-file read imports codes only

    int language = 0;             // interface language 0..5
    int previousLanguage = 0;     // the language before the last switch
};

} // namespace velx
