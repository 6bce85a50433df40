#pragma once
// What is known of the unit after a successful version query: its version, role and K-number,
// serial number (read from the unit for generation 161), and whether it takes the restart
// command. Facts only: the status line and velx-cli choose how to word them.

#include "link/cable.h"
#include "protocol/protocol.h"

#include <optional>

namespace velx::device {

struct UnitStatus {
    VersionInfo version;
    std::optional<UnitRole> role; // generations 155 and 161 only
    std::optional<int> kNumber;   // generations 155 and 161 only
    SerialNumber serial;          // NotRead unless generation 161
    bool restartAllowed = true;
};

// `cable` must be open: for code 161 the serial number block is read from the unit.
UnitStatus describeUnit(Cable& cable, const VersionInfo& version);

} // namespace velx::device
