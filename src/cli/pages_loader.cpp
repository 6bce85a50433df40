// Finding and loading the module of the page-rendering commands (see pages_module.h).

#include "cli/pages_module.h"
#include "common/file_access.h"
#include "common/program_module.h"

#include <QFileInfo>
#include <QLibrary>

#include <memory>

namespace velx::cli {

// The two macros give the module's name and its path relative to the program;
// programModuleCandidates decides the order in which places are tried.
QStringList pagesModuleCandidates(const QString& programFolder)
{
    return programModuleCandidates(programFolder, QStringLiteral(VELX_PAGES_MODULE_NAME),
                                   QStringLiteral(VELX_PAGES_MODULE_FROM_PROGRAM));
}

std::optional<PagesModule> loadPagesModule(const QString& programFolder, QString* error)
{
    const QStringList candidates = pagesModuleCandidates(programFolder);
    // If no candidate exists, the last one is tried anyway, so the error names a real path. This
    // needs at least one candidate.
    QString path = candidates.last();
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // Held by shared_ptr so that copies of the returned PagesModule share the same library.
    auto library = std::make_shared<QLibrary>(path);
    PagesModule module;
    module.library = library;
    if (library->load()) {
        module.createApplication =
            reinterpret_cast<PagesApplicationFunction>(library->resolve(kPagesApplicationEntry));
        module.runCommand = reinterpret_cast<PagesCommandFunction>(library->resolve(kPagesCommandEntry));
    }
    // A module counts as loaded only when both entry points resolve; a module missing either one
    // is refused.
    if (module.createApplication && module.runCommand)
        return module;
    // The error gives the path as shown to users, followed by QLibrary's own reason.
    if (error)
        *error = shownPath(path) + QStringLiteral(" (") + library->errorString() + QLatin1Char(')');
    return std::nullopt;
}

} // namespace velx::cli
