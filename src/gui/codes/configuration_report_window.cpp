/*
 * Shows the report of the settings being edited as a paged preview, and prints it or exports it as
 * a PDF. prepare stores the serial number, sets the interface strings and calls rebuild. rebuild
 * builds the report from the model, the central unit's version code, today's date and the serial
 * number, splits it into pages, and goes to showPage. showPage drives the preview, the page label
 * and the arrow buttons. Print and export both work from the current pages_ list, so they follow
 * the leave-out-codes box as it was last set.
 */
#include "codes/configuration_report_window.h"

#include "session/settings_session.h"

#include "codes/report_preview.h"
#include "common/file_access.h"
#include "common/program_title.h"
#include "editor/settings_model.h"
#include "print/report_painter.h"
#include "print/report_pdf.h"
#include "printing/print_job.h"
#include "session/app_state.h"
#include "shell/message_box.h"
#include "shell/screen_room.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velx {

namespace {
namespace row {
// Rows of the interface text table, read through text() in the current language.
constexpr int kPrint = 513;
constexpr int kClose = 514;
constexpr int kExportPdf = 830;
constexpr int kPdfFilter = 831;
constexpr int kPrinterFailed = 832;
constexpr int kTitle = 956;
constexpr int kLeaveOutCodes = 959;
constexpr int kPageOf = 962;
constexpr int kPreviousPage = 968;
constexpr int kNextPage = 969;
constexpr int kOutputIsOpenFile = 989;
} // namespace row

// Sets the Qt object name and returns the widget, so a widget can be made and named in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

ConfigurationReportWindow::ConfigurationReportWindow(const SettingsSession& session, const AppState& state,
                                                     QWidget* parent)
    : QDialog(parent), session_(session), model_(session.model()), state_(state)
{
    setObjectName(QStringLiteral("Form_Configuration_Report"));
    setModal(true);
    preview_ = new ReportPreview(this);
    preview_->setMinimumSize(420, 480);
    leaveOutCodes_ = named(new QCheckBox(this), "CheckBox_Pomin_kody");
    pageLabel_ = named(new QLabel(this), "Label_Strona");
    previous_ = named(new QToolButton(this), "Button_Poprzednia_strona");
    previous_->setArrowType(Qt::LeftArrow);
    next_ = named(new QToolButton(this), "Button_Nastepna_strona");
    next_->setArrowType(Qt::RightArrow);
    fit_ = named(new QToolButton(this), "Button_Dopasuj");
    fit_->setText(QStringLiteral("\u2194"));
    zoomIn_ = named(new QToolButton(this), "Button_Powieksz");
    zoomIn_->setText(QStringLiteral("+"));
    zoomOut_ = named(new QToolButton(this), "Button_Pomniejsz");
    zoomOut_->setText(QStringLiteral("\u2212"));
    print_ = named(new QPushButton(this), "Button_Drukuj");
    exportPdf_ = named(new QPushButton(this), "Button_Eksport_PDF");
    close_ = named(new QPushButton(this), "Button_Zamknij");
    // With auto-default off, none of these buttons becomes the default button that Enter would
    // press.
    for (QPushButton* button : {print_, exportPdf_, close_})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(leaveOutCodes_);
    top->addStretch(1);
    top->addWidget(previous_);
    top->addWidget(pageLabel_);
    top->addWidget(next_);
    top->addSpacing(12);
    top->addWidget(fit_);
    top->addWidget(zoomIn_);
    top->addWidget(zoomOut_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(print_);
    bottom->addWidget(exportPdf_);
    bottom->addWidget(close_);
    // The content scrolls where the screen is smaller than it (printConfiguration fits the window).
    auto* column = new QVBoxLayout(scrollingContent(this));
    column->addLayout(top);
    column->addWidget(preview_, 1);
    column->addLayout(bottom);

    // Toggling the box rebuilds the report with or without the codes, keeping the shown page where
    // it still exists.
    connect(leaveOutCodes_, &QCheckBox::toggled, this, [this] { rebuild(); });
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(shown_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(shown_ + 1); });
    connect(fit_, &QToolButton::clicked, preview_, &ReportPreview::fitToWidth);
    connect(zoomIn_, &QToolButton::clicked, preview_, &ReportPreview::zoomIn);
    connect(zoomOut_, &QToolButton::clicked, preview_, &ReportPreview::zoomOut);
    connect(print_, &QPushButton::clicked, this, &ConfigurationReportWindow::printClick);
    connect(exportPdf_, &QPushButton::clicked, this, &ConfigurationReportWindow::exportPdfClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

QString ConfigurationReportWindow::text(int r) const
{
    return uiText(state_.language, r);
}

void ConfigurationReportWindow::applyInterfaceStrings()
{
    setWindowTitle(QString::fromLatin1(kProgramTitle) + QStringLiteral("  ::  ") + text(row::kTitle));
    leaveOutCodes_->setText(text(row::kLeaveOutCodes));
    previous_->setToolTip(text(row::kPreviousPage));
    next_->setToolTip(text(row::kNextPage));
    print_->setText(text(row::kPrint));
    exportPdf_->setText(text(row::kExportPdf));
    close_->setText(text(row::kClose));
}

void ConfigurationReportWindow::prepare(const QString& serialNumber)
{
    serialNumber_ = serialNumber;
    applyInterfaceStrings();
    // Resetting to 0 makes rebuild open on the first page at every showing.
    shown_ = 0;
    rebuild();
}

void ConfigurationReportWindow::rebuild()
{
    const ConfigurationReport report = configurationReport(model_, session_.centralVersionCode(),
                                                           {QDate::currentDate(), serialNumber_}, state_.language,
                                                           !leaveOutCodes_->isChecked());
    pages_ = configurationReportPages(report, state_.language);
    // Keeps the shown page if the new report still has it, otherwise takes the last page: e.g.
    // index 3 shown with two pages now gives 1. With no pages, keep is -1 and showPage returns
    // without drawing.
    const int keep = std::min(shown_, static_cast<int>(pages_.size()) - 1);
    shown_ = -1; // a different report: the view starts again at the page's width
    showPage(keep);
}

void ConfigurationReportWindow::showPage(int index)
{
    // Out-of-range indexes are ignored, so the arrow handlers can ask for one step past either end
    // with no effect.
    if (index < 0 || index >= pages_.size())
        return;
    // other is true only right after rebuild set shown_ to -1; page turns within one report pass
    // false.
    const bool other = shown_ < 0;
    shown_ = index;
    preview_->showPage(pages_[index], other);
    // The label takes the 1-based page and the page count: index 0 of 3 pages gives 1 and 3.
    pageLabel_->setText(text(row::kPageOf).arg(index + 1).arg(pages_.size()));
    // The arrows are disabled at the ends: previous on the first page, next on the last.
    previous_->setEnabled(index > 0);
    next_->setEnabled(index + 1 < pages_.size());
}

void ConfigurationReportWindow::printClick()
{
    if (pages_.isEmpty())
        return;
    const int count = static_cast<int>(pages_.size());
    QPainter painter;
    const std::unique_ptr<PrintJob> job =
        startSheetPrint(count, state_.language, this, printDialog_, painter, text(row::kPrinterFailed));
    // A null job means nothing is drawn.
    if (!job)
        return;
    // No range chosen (0 - 0) prints every page.
    const int from = job->fromPage() > 0 ? std::clamp(job->fromPage(), 1, count) : 1;
    // The range is clamped to the report: e.g. 2 to 9 on a 4-page report prints pages 2 to 4, and
    // a "to" below "from" is raised to "from".
    const int to = job->toPage() > 0 ? std::clamp(job->toPage(), from, count) : count;
    for (int page = from; page <= to; ++page) {
        // Every page after the first starts a new sheet.
        if (page > from)
            job->newPage();
        // Dividing the resolution by 25.4 turns dots per inch into dots per millimetre for the
        // page drawing.
        drawReportPage(painter, pages_[page - 1], job->resolution() / 25.4);
    }
    // The painter is ended here, while the job it draws on still exists.
    painter.end();
}

void ConfigurationReportWindow::exportPdfClick()
{
    if (pages_.isEmpty())
        return;
    // A handler set by setPdfNameHandler replaces the save dialog; either one gives an empty path
    // to cancel.
    QString path = pdfName_ ? pdfName_(this)
                            : QFileDialog::getSaveFileName(this, text(row::kExportPdf), QString(), text(row::kPdfFilter));
    if (path.isEmpty())
        return;
    // A name with no suffix gets .pdf (report becomes report.pdf); a name with any other suffix is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Writing over the settings file open in the editor is refused with a warning; the check is
    // skipped when no file is open.
    if (!session_.fileName().isEmpty() && sameFile(path, session_.fileName())) {
        MessageBox(textNamingFile(text(row::kOutputIsOpenFile), path), QString(), MbWarning);
        return;
    }
    // A Failure that tests true means writing failed, and its text goes into an error box.
    if (const Failure failed = writeReportPdf(pages_, path))
        MessageBox(fileNotWrittenText(state_.language, failed), QString(), MbError);
}

} // namespace velx
