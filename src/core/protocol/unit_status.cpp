/*
 * Gathers what is known of a unit from its version reply. Role and K-number come from the build
 * code when the versions table line has roles. The serial-number block is read over the open cable
 * when the line asks for it. A fixed list of builds marks the restart command as not allowed.
 */
#include "protocol/unit_status.h"

#include <array>

namespace velx::device {

UnitStatus describeUnit(Cable& cable, const VersionInfo& version)
{
    UnitStatus status;
    status.version = version;
    const CentralVersion* line = findCentralVersion(version.code);
    if (line && line->hasRoles) {
        status.role = roleOf(version.build);
        status.kNumber = kNumberOf(version.build);
    }
    if (line && line->readsSerialNumber) {
        std::array<std::uint8_t, kBlockSize> block{};
        const bool ok = Protocol(cable).readBlock(kSerialNumberBlock, block);
        status.serial = serialNumberFrom(ok, block);
    }
    // Builds whose units do not take the restart command.
    const int build = version.build;
    status.restartAllowed = !(build == 10 || build == 101 || build == 201 || build == 1);
    return status;
}

} // namespace velx::device
