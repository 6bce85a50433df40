/*
 * Loads a shared library from the first candidate path that exists and resolves one entry in it.
 * Each path and entry pair is resolved once, and its library is kept in a mutex-guarded static
 * map, so returned pointers stay valid.
 */
#include "common/program_module.h"

#include "common/file_access.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace velx {

QStringList programModuleCandidates(const QString& programFolder, const QString& fileName,
                                    const QString& fromProgram)
{
    const QDir folder(programFolder);
    // The program's folder comes first, then the fromProgram folder relative to it, cleaned of .
    // and .. parts.
    return {folder.filePath(fileName), QDir::cleanPath(folder.filePath(fromProgram + QLatin1Char('/') + fileName))};
}

QFunctionPointer keptModuleEntry(const QStringList& candidates, const char* entry, QString* error)
{
    if (candidates.isEmpty())
        return nullptr;
    // With no candidate present, the last is still tried, so the error names that path.
    QString path = candidates.last();
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    static std::mutex guard;
    static std::map<std::pair<QString, QByteArray>, std::pair<std::unique_ptr<QLibrary>, QFunctionPointer>> loaded;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_pair(path, QByteArray(entry));
    auto found = loaded.find(key);
    if (found == loaded.end()) {
        auto library = std::make_unique<QLibrary>(path);
        QFunctionPointer function = nullptr;
        if (library->load())
            function = library->resolve(entry);
        // Failures are not stored, so a later call tries again.
        if (!function) {
            if (error)
                *error = shownPath(path) + QStringLiteral(" (") + library->errorString() + QLatin1Char(')');
            library->unload();
            return nullptr;
        }
        found = loaded.emplace(key, std::make_pair(std::move(library), function)).first;
    }
    return found->second.second;
}

} // namespace velx
