// The print module: the printer and the print dialog over Qt Print Support (see print_job.h).
// Built as velx-print, loaded by the program when it first prints.

#include "printing/print_job.h"

#include <QPrintDialog>
#include <QPrinter>

namespace velx {
namespace {

// Wraps one QPrinter. Every call forwards to it, and only the offered page range is kept aside as
// the dialog's bounds.
class PrinterJob final : public PrintJob {
public:
    // QPrinter takes its resolution mode only in its constructor, so the mode is chosen here.
    explicit PrinterJob(Resolution resolution)
        : printer_(resolution == Resolution::High ? QPrinter::HighResolution : QPrinter::ScreenResolution)
    {
    }

    void setPageSize(const QPageSize& size) override { printer_.setPageSize(size); }
    void setPageOrientation(QPageLayout::Orientation orientation) override
    {
        printer_.setPageOrientation(orientation);
    }
    void setFullPage(bool fullPage) override { printer_.setFullPage(fullPage); }
    void offerPages(int first, int last) override
    {
        first_ = first;
        last_ = last;
        // Makes the whole range the first choice, and first_ and last_ keep it as the dialog's
        // limits.
        printer_.setFromTo(first, last);
    }
    bool runDialog(QWidget* parent) override
    {
        QPrintDialog dialog(&printer_, parent);
        // When last_ is 0, no range was offered and the dialog shows no page-range choice. With
        // pages 1..3 offered, the dialog is limited to 1..3 with the range option on.
        if (last_ > 0) {
            dialog.setMinMax(first_, last_);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        }
        // The dialog was built on printer_, so the user's choices land in printer_.
        return dialog.exec() == QDialog::Accepted;
    }
    int fromPage() const override { return printer_.fromPage(); }
    int toPage() const override { return printer_.toPage(); }

    QPagedPaintDevice* device() override { return &printer_; }
    bool newPage() override { return printer_.newPage(); }
    int resolution() const override { return printer_.resolution(); }
    QString printerName() const override { return printer_.printerName(); }
    QPrinter& printer() override { return printer_; }

private:
    QPrinter printer_;
    int first_ = 0;
    int last_ = 0; // 0: no page range offered
};

} // namespace
} // namespace velx

// extern "C" keeps the name unmangled so that kPrintJobEntry finds it. The caller owns the new
// job.
extern "C" Q_DECL_EXPORT velx::PrintJob* velxMakePrintJob(velx::PrintJob::Resolution resolution)
{
    return new velx::PrinterJob(resolution);
}
