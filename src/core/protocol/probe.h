#pragma once
// The version probe that runs once after the cable is plugged in: ask with RTS raised, and
// when that gives nothing, ask again with RTS lowered.

#include "link/cable.h"
#include "protocol/protocol.h"
#include "link/rts_module.h"

#include <functional>

namespace velx::device {

struct ProbeResult {
    VersionInfo version;
    bool answered() const { return version.reply != 0; }
};

// Expects the cable open (it is closed first, so that the RTS module can open it) and leaves
// it open when an open worked. `rtsChanged(high)` is called whenever the line was driven.
ProbeResult probeVersion(Cable& cable, RtsModule& rts, const std::function<void(bool high)>& rtsChanged = {});

} // namespace velx::device
