// Finding and loading the print module (see print_job.h).

#include "printing/print_job.h"

#include "common/program_module.h"
#include "shell/message_box.h"
#include "ui_language/interface_strings.h"

#include <QCoreApplication>
#include <QPainter>

#include <utility>

namespace velx {

namespace {
// Row of the interface strings for the box shown when the module fails to load; its text takes the
// reason as %1.
constexpr int kModuleMissingRow = 1325;

// A function-local static, set only by setPrintModuleFolder. When empty, it means the program's
// own folder.
QString& moduleFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QStringList printModuleCandidates(const QString& programFolder)
{
    return programModuleCandidates(programFolder, QStringLiteral(VELX_PRINT_MODULE_NAME),
                                   QStringLiteral(VELX_PRINT_MODULE_FROM_PROGRAM));
}

QString setPrintModuleFolder(const QString& folder)
{
    // Returns the previous folder, so a test can put it back.
    return std::exchange(moduleFolder(), folder);
}

std::unique_ptr<PrintJob> makePrintJob(PrintJob::Resolution resolution, QString* error)
{
    // Loaded once and kept for the rest of the run; a module that could not be loaded is tried
    // again at the next print.
    const QStringList candidates = printModuleCandidates(
        moduleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolder());
    // The looked-up address is cast to the signature declared in print_job.h, so the module's
    // velxMakePrintJob must have exactly that signature.
    const auto make = reinterpret_cast<PrintJobFunction>(keptModuleEntry(candidates, kPrintJobEntry, error));
    return make ? std::unique_ptr<PrintJob>(make(resolution)) : nullptr;
}

std::unique_ptr<PrintJob> startPrintJob(PrintJob::Resolution resolution, int language)
{
    QString whyNot;
    std::unique_ptr<PrintJob> job = makePrintJob(resolution, &whyNot);
    // The user sees the reason in the box, and the caller still gets null.
    if (!job)
        MessageBox(uiText(language, kModuleMissingRow).arg(whyNot), QString(), MbError);
    return job;
}

std::unique_ptr<PrintJob> startSheetPrint(int pageCount, int language, QWidget* parent, const PrintDialogAnswer& answer,
                                          QPainter& painter, const QString& printerFailed)
{
    // Sheets are drawn at the printer's own resolution.
    std::unique_ptr<PrintJob> job = startPrintJob(PrintJob::Resolution::High, language);
    if (!job)
        return nullptr;
    job->setPageSize(QPageSize(QPageSize::A4));
    job->setPageOrientation(QPageLayout::Portrait);
    job->setFullPage(true); // positions are measured from the sheet's corner
    job->offerPages(1, pageCount);
    // When set, answer takes the dialog's place and can set up the printer directly. A cancel
    // returns null with no message.
    if (!(answer ? answer(job->printer(), parent) : job->runDialog(parent)))
        return nullptr;
    // On failure the box reads "<printer name>: <printerFailed>", and the job is dropped.
    if (!painter.begin(job->device())) {
        MessageBox(QStringLiteral("%1: %2").arg(job->printerName(), printerFailed), QString(), MbError);
        return nullptr;
    }
    // The painter is active on the job's device, so it has to end before the returned job is
    // destroyed.
    return job;
}

} // namespace velx
