// Finding and loading the print module (see print_job.h).

#include "printing/print_job.h"

#include "common/file_access.h"
#include "shell/message_box.h"
#include "ui_language/interface_strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <utility>

namespace velx {

namespace {
constexpr int kModuleMissingRow = 1325;

QString& moduleFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QStringList printModuleCandidates(const QString& programFolder)
{
    const QDir folder(programFolder);
    return {folder.filePath(QStringLiteral(VELX_PRINT_MODULE_NAME)),
            QDir::cleanPath(folder.filePath(QStringLiteral(VELX_PRINT_MODULE_FROM_PROGRAM "/" VELX_PRINT_MODULE_NAME)))};
}

QString setPrintModuleFolder(const QString& folder)
{
    return std::exchange(moduleFolder(), folder);
}

std::unique_ptr<PrintJob> makePrintJob(PrintJob::Resolution resolution, QString* error)
{
    const QStringList candidates = printModuleCandidates(
        moduleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolder());
    QString path = candidates.last();
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // A module is loaded once and stays for the rest of the run; one that could not be loaded
    // is tried again at the next print.
    static std::map<QString, std::pair<std::unique_ptr<QLibrary>, PrintJobFunction>> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        auto library = std::make_unique<QLibrary>(path);
        PrintJobFunction make = nullptr;
        if (library->load())
            make = reinterpret_cast<PrintJobFunction>(library->resolve(kPrintJobEntry));
        if (!make) {
            if (error)
                *error = shownPath(path) + QStringLiteral(" (") + library->errorString() + QLatin1Char(')');
            library->unload();
            return nullptr;
        }
        found = loaded.emplace(path, std::make_pair(std::move(library), make)).first;
    }
    return std::unique_ptr<PrintJob>(found->second.second(resolution));
}

std::unique_ptr<PrintJob> startPrintJob(PrintJob::Resolution resolution, int language)
{
    QString whyNot;
    std::unique_ptr<PrintJob> job = makePrintJob(resolution, &whyNot);
    if (!job)
        MessageBox(uiText(language, kModuleMissingRow).arg(whyNot), QString(), MbError);
    return job;
}

} // namespace velx
