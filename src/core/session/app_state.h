#pragma once
// The process-wide state of one run: the configuration image, what the version and build
// queries found, the current file names and the interface language.
//
// The main window owns exactly one AppState for the whole run and hands it (by reference)
// to the windows, device operations and file commands that need it; velx-cli owns one per
// command. Plain data, no behaviour beyond the start values below.

#include "common/central_versions.h"
#include "image/config_image.h"
#include "link/driver.h"

#include <QString>

#include <optional>

namespace velx {

struct AppState {

    ConfigImage image;

    int centralVersionCode = kDefaultCentralVersionCode; // a code of central_versions.h
    int buildCode = 0;            // hundreds = role (0 master, 1 slave, 2 custom), rest = K-number
    QString versionText;          // " 53, ", " 60, ", " 550, ", " 557, ", " 610, " or " 617, "
    int deviceNumber = 1;         // device family; only 1 exists
    int fileFormatWord = 4;       // first word of every settings file

    bool serviceMode = false;     // administrator logged in

    quint8 masterSlaveMarker = 0; // copied to the image by the model-to-image pass when 0xA5 or 0x5A

    QString settingsFileName;
    // How many bytes of the settings area the settings came with: fewer than all 2048 after
    // opening a short file (the rest kept the editor's values), all after New, a read from
    // the unit or a whole file.
    int settingsBytesHeld = layout::kSettingsAreaSize;
    bool settingsFromShortFile() const { return settingsBytesHeld < layout::kSettingsAreaSize; }
    QString textsFileName;
    QString exportFileName;

    int language = 0;             // interface language 0..5
};

} // namespace velx
