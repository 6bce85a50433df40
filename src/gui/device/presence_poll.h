#pragma once
// One tick of the presence poll, as it runs on the device thread: is the cable plugged in,
// what did the unit send while the test console listens, and (once per plug-in) which unit
// answers the version probe.

#include "device/device_worker.h"
#include "protocol/probe.h"
#include "protocol/unit_status.h"

#include <QByteArray>

#include <optional>

namespace velx {

struct PollRequest {
    bool probe = false;     // ask the unit's version (once after each plug-in)
    bool listening = false; // the test console listens: collect what the unit sent
};

struct PollOutcome {
    bool opened = false;            // the cable is plugged in
    bool refused = false;           // ... or it is there but would not open, because of:
    device::OpenRefusal refusal = device::OpenRefusal::Unknown;
    QByteArray heard;               // bytes the unit sent (listening only)
    bool probed = false;
    device::ProbeResult probe;
    device::UnitStatus unit;        // when the probe found a supported unit
    std::optional<bool> rtsLevel;   // the RTS line as the probe left it, when it was driven
};

PollOutcome pollCable(DeviceLink& link, const PollRequest& request);

} // namespace velx
