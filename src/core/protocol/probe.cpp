/*
 * Asks for the version with RTS raised and then lowered, closing the cable before each try so the
 * RTS module can open it, and keeps the first reply that is not zero.
 */
#include "protocol/probe.h"

namespace velx::device {

ProbeResult probeVersion(Cable& cable, RtsModule& rts, const std::function<void(bool high)>& rtsChanged)
{
    ProbeResult result;
    for (const bool high : {true, false}) {
        cable.close();
        if (driveRtsLine(rts, cable, high) && rtsChanged)
            rtsChanged(high);
        if (!cable.openAndConfigure())
            continue;
        result.version = Protocol(cable).D1_Odczytaj_Numer_wersji();
        if (result.version.reply != 0)
            break;
    }
    return result;
}

} // namespace velx::device
