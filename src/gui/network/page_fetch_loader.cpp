// Finding and loading the network module (see page_fetch.h).

#include "network/page_fetch.h"

#include "common/program_module.h"

namespace velx {

QStringList networkModuleCandidates(const QString& programFolder)
{
    return programModuleCandidates(programFolder, QStringLiteral(VELX_NETWORK_MODULE_NAME),
                                   QStringLiteral(VELX_NETWORK_MODULE_FROM_PROGRAM));
}

std::unique_ptr<PageFetcher> makePageFetcher(const QString& programFolder, QString* error)
{
    // Loaded once and kept for the rest of the run; a module that could not be loaded is tried
    // again at the next request.
    const auto make = reinterpret_cast<PageFetcherFunction>(
        keptModuleEntry(networkModuleCandidates(programFolder), kPageFetcherEntry, error));
    return make ? std::unique_ptr<PageFetcher>(make()) : nullptr;
}

} // namespace velx
