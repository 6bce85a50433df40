#pragma once
// The address of the update-check page: the host comes from velx.ini ([Update] Url), the
// path and the query are the program's own. Only the scheme, host and port of the setting
// are used, and only over https: a setting that names another scheme or no host gives no
// address, so the program never asks for the page in the clear or somewhere the setting's
// path or query would steer it.

#include <QString>
#include <QUrl>

namespace velx {

// A reserved name that never resolves: an installation sets its own server in velx.ini.
inline constexpr char kDefaultUpdateHost[] = "https://update.velx.example";
inline constexpr char kUpdateCheckPath[] = "/update/chkupdate.php";
inline constexpr int kUpdateCheckProgramNumber = 312;

enum class UpdateUrlProblem { None, NotHttps, NoHost };

struct UpdateCheckAddress {
    QUrl url;                                    // empty when there is a problem
    UpdateUrlProblem problem = UpdateUrlProblem::None;
};

// `hostSetting` as velx.ini holds it (empty: the default); `language` the interface language
// (0 Polish asks for the Polish page, any other the English one).
UpdateCheckAddress updateCheckAddress(const QString& hostSetting, int language);

} // namespace velx
