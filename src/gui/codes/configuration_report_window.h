#pragma once
// The configuration report window (File > Print configuration...): the report of the settings
// in the editor, page by page in a preview, printed through the platform's print dialog or
// saved as a PDF. A check box leaves the codes out, for a copy that may be shown around.
// The report itself is core code (report/configuration_report.h).

#include "report/configuration_report.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QToolButton;

namespace velx {

class ReportPreview;
class SettingsModel;
class SettingsSession;
struct AppState;

class ConfigurationReportWindow : public QDialog {
    Q_OBJECT
public:
    ConfigurationReportWindow(const SettingsSession& session, const AppState& state, QWidget* parent = nullptr);

    // Builds the report again from the editor (on every opening); `serialNumber` is the
    // unit's when the settings were read from it, else empty.
    void prepare(const QString& serialNumber);

    const QList<ReportPage>& pages() const { return pages_; }
    int shownPage() const { return shown_; } // 0-based
    void showPage(int index);
    ReportPreview* preview() const { return preview_; }
    QCheckBox* leaveOutCodes() const { return leaveOutCodes_; }

    void printClick();
    void exportPdfClick();

    // Who asks for the printer settings (tests answer without a dialog): true to print.
    using PrintDialogHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void setPrintDialogHandler(PrintDialogHandler handler) { printDialog_ = std::move(handler); }
    // Who asks for the PDF's name (tests answer without a dialog): empty to cancel.
    using PdfNameHandler = std::function<QString(QWidget* parent)>;
    void setPdfNameHandler(PdfNameHandler handler) { pdfName_ = std::move(handler); }

private:
    void rebuild();
    void applyInterfaceStrings();
    QString text(int row) const;

    const SettingsSession& session_;
    const SettingsModel& model_;
    const AppState& state_;
    QString serialNumber_;
    QList<ReportPage> pages_;
    int shown_ = 0;
    PrintDialogHandler printDialog_;
    PdfNameHandler pdfName_;

    ReportPreview* preview_;
    QCheckBox* leaveOutCodes_;
    QLabel* pageLabel_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* fit_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QPushButton* print_;
    QPushButton* exportPdf_;
    QPushButton* close_;
};

} // namespace velx
