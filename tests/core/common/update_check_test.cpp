// The address of the update-check page: the host from velx.ini over https only, the path and
// the query the program's own.

#include "common/update_check.h"

#include <gtest/gtest.h>

using namespace velx;

TEST(UpdateCheckAddress, HostFromTheSettingPathAndQueryFixed)
{
    const struct {
        const char* setting;
        int language;
        const char* url; // empty: refused
        UpdateUrlProblem problem;
    } cases[] = {
        {"", 1, "https://update.velx.example/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=en", UpdateUrlProblem::None},
        {"", 0, "https://update.velx.example/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=pl", UpdateUrlProblem::None},
        {"https://updates.firm.example", 2, "https://updates.firm.example/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=en",
         UpdateUrlProblem::None},
        // Only scheme, host and port are taken: a path, query or user in the setting steer nothing.
        {" https://user:pw@host.example:8443/other/page.php?x=1#top ", 5,
         "https://host.example:8443/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=en", UpdateUrlProblem::None},
        {"https://127.0.0.1:9/", 0, "https://127.0.0.1:9/update/chkupdate.php?ver_nmb=312&prog=VELX&lang=pl",
         UpdateUrlProblem::None},
        {"http://host.example", 1, "", UpdateUrlProblem::NotHttps},
        {"file:///etc/passwd", 1, "", UpdateUrlProblem::NotHttps},
        {"host.example", 1, "", UpdateUrlProblem::NotHttps},
        {"https://", 1, "", UpdateUrlProblem::NoHost},
    };
    for (const auto& c : cases) {
        const UpdateCheckAddress address = updateCheckAddress(QString::fromUtf8(c.setting), c.language);
        EXPECT_EQ(address.problem, c.problem) << c.setting;
        EXPECT_EQ(address.url.toString(), QString::fromUtf8(c.url)) << c.setting;
    }
}
