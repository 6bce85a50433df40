#pragma once
// The process-wide state of one run: what the version and build queries found and the
// interface language. The open settings and texts (model, image, central version, files) are
// the sessions' (session/settings_session.h, texts_session.h).
//
// The main window owns exactly one AppState for the whole run and hands it (by reference)
// to the windows, device operations and file commands that need it; velx-cli owns one per
// command. Plain data, no behaviour beyond the start values below.

#include "link/driver.h"

#include <QString>

#include <optional>

namespace velx {

struct AppState {
    int buildCode = 0;            // hundreds = role (0 master, 1 slave, 2 custom), rest = K-number
    QString versionText;          // " 53, ", " 60, ", " 550, ", " 557, ", " 610, " or " 617, "
    int deviceNumber = 1;         // device family; only 1 exists
    int fileFormatWord = 4;       // first word of every settings file

    bool serviceMode = false;     // administrator logged in

    int language = 0;             // interface language 0..5
};

} // namespace velx
