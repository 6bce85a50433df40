// velx-cli info: which central unit is on the cable.

#include "cli/cli_context.h"
#include "common/file_access.h"
#include "link/cable.h"
#include "protocol/probe.h"
#include "protocol/protocol.h"
#include "link/rts_module.h"
#include "protocol/unit_status.h"
#include "ui_language/result_words.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velx::cli {

int runInfo(CliContext& context)
{
    bool json = false;
    // Arguments are checked by hand: any argument other than --json or a help flag is refused,
    // including a file name.
    for (const QString& arg : std::as_const(context.args)) {
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Help wins even after --json, and is handled before any driver is loaded.
            return showUsage(context, "info");
        } else {
            context.error(context.text(1438).arg(escapedForDisplay(arg)));
            return ExitUsage;
        }
    }

    auto driver = context.loadDriver();
    // loadDriver has already told why there is no driver.
    if (!driver)
        return ExitDevice;

    device::Cable cable(*driver);
    // The lambda captures context by reference; the cable is local to this function, so it never
    // outlives the context.
    cable.reportError = [&](const Failure& failure) { context.error(failure); };
    if (!cable.openAndConfigure()) {
        // A refused open is told with its reason; any other failure is reported as no cable
        // present.
        if (cable.refusedLastOpen())
            context.error(cableRefusedText(context.language, cable.lastOpenRefusal()));
        else
            context.error(context.text(733)); // no cable
        return ExitDevice;
    }
    device::RtsModule rts(*driver);
    rts.reportError = [&](const Failure& failure) { context.error(failure); };
    const device::ProbeResult probe = device::probeVersion(cable, rts);
    const device::VersionInfo& version = probe.version;
    if (!version.supported) {
        // The cable is closed before every return that follows a successful open.
        cable.close();
        context.error(context.text(731)); // not a supported unit, or not answering
        return ExitDevice;
    }

    // describeUnit queries the open cable, which is closed as soon as this last query returns and
    // before anything is printed.
    const device::UnitStatus status = device::describeUnit(cable, version);
    cable.close();
    // A missing role or K number becomes an empty string in both output formats.
    const QString role = status.role ? roleWords(*status.role) : QString();
    const QString k = status.kNumber ? kNumberWords(*status.kNumber) : QString();
    const QString serial = serialWords(status.serial);

    if (json) {
        const QJsonObject object{
            {QStringLiteral("version_reply"), version.reply},
            {QStringLiteral("version_code"), version.code},
            {QStringLiteral("version_text"), version.versionText},
            {QStringLiteral("build"), version.build},
            {QStringLiteral("role"), role},
            {QStringLiteral("k"), k},
            {QStringLiteral("serial"), serial},
            {QStringLiteral("driver"), driver->name()},
        };
        // The compact JSON document is printed as a single line.
        context.out << jsonWithControlsEscaped(QJsonDocument(object).toJson(QJsonDocument::Compact)) << Qt::endl;
    } else {
        // The text form prints one "key: value" line per field, with the same keys as the JSON
        // object.
        context.out << "version_reply: " << version.reply << '\n'
                    << "version_code: " << version.code << '\n'
                    << "version_text: \"" << escapedForDisplay(version.versionText) << "\"\n"
                    << "build: " << version.build << '\n'
                    << "role: \"" << role << "\"\n"
                    << "k: \"" << k << "\"\n"
                    << "serial: \"" << escapedForDisplay(serial) << "\"\n"
                    << "driver: \"" << driver->name() << "\"" << Qt::endl;
    }
    return ExitOk;
}

} // namespace velx::cli
