#pragma once
// What the status line says about the unit after a successful version query: version text,
// role and K-number, serial number (read from the unit for generation 161), and whether the
// restart command may be offered.

#include "link/cable.h"
#include "protocol/protocol.h"

namespace velx::device {

struct UnitStatus {
    QString versionText; // " 610, "
    QString role;        // "Slave, " (155 and 161 only)
    QString kPart;       // "K-01" (155 and 161 only)
    QString serial;      // "Sn:12034507", "Sn: ????", "Sn: Brak"; "Sn:" when not read
    bool restartAllowed = true;
    // What follows string 772 "Connected VELX central version ".
    QString statusText() const { return versionText + role + kPart; }
};

// `cable` must be open: for code 161 the serial number block is read from the unit.
UnitStatus describeUnit(Cable& cable, const VersionInfo& version);

} // namespace velx::device
