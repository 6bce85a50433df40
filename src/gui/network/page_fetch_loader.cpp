// Finding and loading the network module (see page_fetch.h).

#include "network/page_fetch.h"

#include "common/file_access.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <utility>

namespace velx {

QStringList networkModuleCandidates(const QString& programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral(VELX_NETWORK_MODULE_NAME)),
            QDir::cleanPath(
                folder.filePath(QStringLiteral(VELX_NETWORK_MODULE_FROM_PROGRAM "/" VELX_NETWORK_MODULE_NAME)))};
}

std::unique_ptr<PageFetcher> makePageFetcher(const QString& programFolder, QString* error)
{
    const QStringList candidates = networkModuleCandidates(programFolder);
    QString path = candidates.last();
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // A module is loaded once and stays for the rest of the run; one that could not be loaded
    // is tried again at the next request.
    static std::map<QString, std::pair<std::unique_ptr<QLibrary>, PageFetcherFunction>> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        auto library = std::make_unique<QLibrary>(path);
        PageFetcherFunction make = nullptr;
        if (library->load())
            make = reinterpret_cast<PageFetcherFunction>(library->resolve(kPageFetcherEntry));
        if (!make) {
            if (error)
                *error = shownPath(path) + QStringLiteral(" (") + library->errorString() + QLatin1Char(')');
            library->unload();
            return nullptr;
        }
        found = loaded.emplace(path, std::make_pair(std::move(library), make)).first;
    }
    return std::unique_ptr<PageFetcher>(found->second.second());
}

} // namespace velx
