// velx-cli hash-password: the velx.ini line a company puts in place of a login password.

#include "cli_support.h"
#include "common/ini_file.h"
#include "session/admin_login.h"

using namespace velx;
using namespace velx::testing;

namespace {

// Feeds the password on stdin, reparses stdout as an ini file and checks it with the same reader
// and checker the login uses, so the printed line works as it stands.
TEST(CliAdmin, HashPasswordPrintsAnIniLineThatTheLoginHonours)
{
    // The CRLF ending is not part of the password: the check below succeeds with the bare text.
    const CliRun run = runCli({QStringLiteral("hash-password"), QStringLiteral("service")},
                              QProcessEnvironment::systemEnvironment(), "Firma-2027\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Firma-2027"))); // never the password itself
    const IniFile ini = IniFile::fromBytes(run.out.toUtf8());
    ASSERT_TRUE(ini.contains(QStringLiteral("Admin"), QStringLiteral("ServiceHash"))) << run.out.toStdString();
    const AdminPasswordHashes hashes = readAdminPasswordHashes(ini);
    EXPECT_EQ(checkAdminPassword(QStringLiteral("Firma-2027"), hashes), LoginOutcome::Service);
    // Any other password is Wrong, not some other role.
    EXPECT_EQ(checkAdminPassword(QStringLiteral("t842"), hashes), LoginOutcome::Wrong);
}

TEST(CliAdmin, HashPasswordRefusesAMissingRoleOrPassword)
{
    // A missing role, an unknown role, empty stdin and an empty line are each refused with exit 2.
    const struct { QStringList args; QByteArray input; } cases[] = {
        {{QStringLiteral("hash-password")}, "x\n"},
        {{QStringLiteral("hash-password"), QStringLiteral("root")}, "x\n"},
        {{QStringLiteral("hash-password"), QStringLiteral("highlight")}, ""},  // nothing on stdin
        {{QStringLiteral("hash-password"), QStringLiteral("highlight")}, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(c.args, QProcessEnvironment::systemEnvironment(), c.input);
        EXPECT_EQ(run.exitCode, 2);
        // Nothing reaches stdout, so a redirect into an ini file gets no line.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("hash-password"))) << run.err.toStdString();
    }
}

} // namespace
