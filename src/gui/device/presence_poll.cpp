/*
 * Runs one presence-poll tick on the device thread: opens the cable, optionally reads and probes,
 * then closes it.
 */
#include "device/presence_poll.h"

namespace velx {

PollOutcome pollCable(DeviceLink& link, const PollRequest& request)
{
    PollOutcome outcome;
    device::Cable& cable = link.cable;
    // A failed open returns with opened false, recording whether the cable refused and why.
    if (cable.open() != device::FT_OK) {
        outcome.refused = cable.refusedLastOpen();
        outcome.refusal = cable.lastOpenRefusal();
        return outcome;
    }
    outcome.opened = true;
    cable.configure();
    if (request.listening) {
        device::FtStatus status = device::FT_OTHER_ERROR;
        const QByteArray received = cable.read(33, &status);
        // On a failed read, heard stays empty.
        if (status == device::FT_OK)
            outcome.heard = received;
    }
    if (request.probe) {
        outcome.probe = device::probeVersion(cable, link.rts, [&outcome](bool high) { outcome.rtsLevel = high; });
        outcome.probed = true;
        if (outcome.probe.version.supported && cable.isOpen())
            outcome.unit = device::describeUnit(cable, outcome.probe.version);
    }
    cable.close();
    return outcome;
}

} // namespace velx
