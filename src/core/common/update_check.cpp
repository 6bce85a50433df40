/*
 * Builds the update-check URL from the [Update] Url setting. Only the setting's host and port are
 * kept; the https scheme, the path and the query come from the program's constants.
 */
#include "common/update_check.h"

#include <QUrlQuery>

namespace velx {

UpdateCheckAddress updateCheckAddress(const QString& hostSetting, int language)
{
    // A blank or whitespace-only setting falls back to kDefaultUpdateHost.
    const QString setting = hostSetting.trimmed().isEmpty() ? QString::fromLatin1(kDefaultUpdateHost)
                                                            : hostSetting.trimmed();
    const QUrl given(setting, QUrl::StrictMode);
    UpdateCheckAddress address;
    if (given.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        address.problem = UpdateUrlProblem::NotHttps;
        return address;
    }
    if (!given.isValid() || given.host().isEmpty()) {
        address.problem = UpdateUrlProblem::NoHost;
        return address;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(given.host());
    // QUrl::port() gives -1 when the setting names no port, which leaves the URL on https's
    // default port.
    url.setPort(given.port());
    url.setPath(QString::fromLatin1(kUpdateCheckPath));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ver_nmb"), QString::number(kUpdateCheckProgramNumber));
    query.addQueryItem(QStringLiteral("prog"), QStringLiteral("VELX"));
    // Only language 0 asks for "pl"; every other value asks for "en".
    query.addQueryItem(QStringLiteral("lang"), language == 0 ? QStringLiteral("pl") : QStringLiteral("en"));
    url.setQuery(query);
    address.url = url;
    return address;
}

} // namespace velx
