// Finding and loading the network module (see page_fetch.h).

#include "network/page_fetch.h"

#include "common/file_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace velx {

QStringList networkModuleCandidates(const QString& programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral(VELX_NETWORK_MODULE_NAME)),
            QDir::cleanPath(
                folder.filePath(QStringLiteral(VELX_NETWORK_MODULE_FROM_PROGRAM "/" VELX_NETWORK_MODULE_NAME)))};
}

std::unique_ptr<PageFetcher> makePageFetcher(QString* error)
{
    // Loaded once; a module that could not be loaded is tried again at the next request.
    static QLibrary library;
    static PageFetcherFunction make = nullptr;
    if (!make) {
        const QStringList candidates = networkModuleCandidates(QCoreApplication::applicationDirPath());
        QString path = candidates.last();
        for (const QString& candidate : candidates) {
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        library.setFileName(path);
        if (library.load())
            make = reinterpret_cast<PageFetcherFunction>(library.resolve(kPageFetcherEntry));
        if (!make) {
            if (error)
                *error = shownPath(path) + QStringLiteral(" (") + library.errorString() + QLatin1Char(')');
            library.unload();
            return nullptr;
        }
    }
    return std::unique_ptr<PageFetcher>(make());
}

} // namespace velx
