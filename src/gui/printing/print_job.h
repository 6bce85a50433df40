#pragma once
// Printing on the platform's printers. The printer and its dialog (Qt Print Support) live in
// the module velx-print, which the program loads the first time something is printed: Qt Print
// Support is not loaded when the program starts.
//
// The module holds no part of the program: it sees only Qt (Core, Gui, Widgets, Print
// Support), and the program sees only the class below.

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace velx {

// One print: the printer's settings, the dialog that asks for them, and the sheets painted.
class PrintJob {
public:
    // Screen: the printer's resolution follows the screen's; High: the printer's own.
    enum class Resolution { Screen, High };

    virtual ~PrintJob() = default;

    virtual void setPageSize(const QPageSize& size) = 0;
    virtual void setPageOrientation(QPageLayout::Orientation orientation) = 0;
    // True: positions are measured from the sheet's corner, not from the printable area.
    virtual void setFullPage(bool fullPage) = 0;
    // The dialog lets the user choose among the pages first..last, all of them chosen at first.
    virtual void offerPages(int first, int last) = 0;
    // The print dialog over `parent`: true when the user confirmed it.
    virtual bool runDialog(QWidget* parent) = 0;
    // The pages chosen (0 for both when the user chose no range).
    virtual int fromPage() const = 0;
    virtual int toPage() const = 0;

    // What is painted on (QPainter::begin, QTextDocument::print).
    virtual QPagedPaintDevice* device() = 0;
    // Ends the sheet being painted and starts the next one.
    virtual bool newPage() = 0;
    // Dots per inch of the pages.
    virtual int resolution() const = 0;
    virtual QString printerName() const = 0;

    // The printer itself, for whoever answers in place of the dialog (tests, which link Qt
    // Print Support themselves).
    virtual QPrinter& printer() = 0;
};

// The module's entry point, looked up by this name: a new job, owned by the caller.
inline constexpr char kPrintJobEntry[] = "velxMakePrintJob";
using PrintJobFunction = PrintJob* (*)(PrintJob::Resolution resolution);

// Where the program looks for the module, in this order: next to the program, then in the
// folder it is installed to. `programFolder`: the folder of the running program.
QStringList printModuleCandidates(const QString& programFolder);

// The folder the module is looked for from in place of the running program's (tests); an empty
// name goes back to the program's own. Returns the one set before.
QString setPrintModuleFolder(const QString& folder);

// A job of the module (loaded at the first call, kept for the rest of the run), or null with
// `error` set to why the module could not be loaded; a failed load is tried again at the next
// call.
std::unique_ptr<PrintJob> makePrintJob(PrintJob::Resolution resolution, QString* error);

// makePrintJob for a window's Print button: where the module cannot be loaded, an error box in
// the interface language `language` names the file, and null is returned.
std::unique_ptr<PrintJob> startPrintJob(PrintJob::Resolution resolution, int language);

// Who answers the print dialog in its place (tests): true to print.
using PrintDialogAnswer = std::function<bool(QPrinter& printer, QWidget* parent)>;

// A print of A4 sheets drawn from their corner (the report and the name cards): the job at the
// printer's own resolution with pages 1..pageCount offered, once the dialog over `parent` (or
// `answer`, when set) confirmed it, and painting begun on it with `painter`. Null when the
// module is missing or the dialog was cancelled (nothing said), or when the printer could not
// be started (the user was told, with `printerFailed` after the printer's name).
std::unique_ptr<PrintJob> startSheetPrint(int pageCount, int language, QWidget* parent, const PrintDialogAnswer& answer,
                                          QPainter& painter, const QString& printerFailed);

} // namespace velx
