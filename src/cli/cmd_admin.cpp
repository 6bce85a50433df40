// velx-cli hash-password: the velx.ini line that replaces one of the administrator login's
// passwords. The password is read from standard input (not echoed on a terminal), never
// taken from the command line, where other users could see it.

#include "cli/cli_context.h"
#include "cli/terminal.h"
#include "cli/terminal_text.h"
#include "session/admin_login.h"

namespace velx::cli {

int runHashPassword(CliContext& context)
{
    AdminRole role = AdminRole::Service;
    if (context.args.contains(QLatin1String("--help")) || context.args.contains(QLatin1String("-h")))
        return showUsage(context, "hash-password");
    if (context.args.size() != 1 || !adminRoleFromName(context.args.first(), &role)) {
        context.error(context.text(1439));
        return ExitUsage;
    }
    if (isTerminal(stdin))
        context.err << context.text(1440) << Qt::flush;
    std::string line;
    if (!readSecretLine(&line) || line.empty()) {
        context.error(context.text(1441));
        return ExitUsage;
    }
    // The same password typed on terminals of other encodings gives a matching hash.
    const std::optional<QString> password = typedText(context, line);
    if (!password)
        return ExitUsage;
    const QString hash = hashPassword(*password);
    if (hash.isEmpty()) {
        context.error(context.text(1442));
        return ExitFile;
    }
    context.out << "[" << kAdminSection << "]\n" << adminHashKey(role) << '=' << hash << '\n';
    return ExitOk;
}

} // namespace velx::cli
