#pragma once
// TForm_Wizytowki: the name cards window. It captures the codes, the supported addresses, the
// shift and the table number from the settings editor when shown, lays out the card sheet
// (ten cards from a chosen address) or the code table sheet, shows it in the preview, prints
// it through the platform's print dialog and exports it as a PDF. The layouts are core code
// (codes/name_card_sheets.h); the preview, the printer and the PDF share one drawing routine.
//
// The device's presence poll stays stopped while the window is open (the main window stops
// it on opening, Print stops it again); closing the window starts it again unless the
// interface is locked.

#include "codes/name_card_sheets.h"
#include "editor/settings_model.h"
#include "session/app_state.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTimer;
class QToolButton;

namespace velx {

class DeviceSession;
class ReportPreview;

class TForm_Wizytowki : public QDialog {
    Q_OBJECT
public:
    enum class ShownReport { None = 0, Cards = 1, CodeTable = 2 };

    TForm_Wizytowki(const SettingsModel& model, AppState& state, DeviceSession* device, QWidget* parent = nullptr);

    // Handlers.
    void D1_Button_Przygotuj_wizytowkiClick();
    void D1_Button_Przygotuj_tabele_kodowClick();
    void Button2Click();        // Print
    void exportPdfClick();      // Export PDF

    ShownReport shownReport() const { return shown_; }
    const NameCardsData& data() const { return data_; }
    ReportPreview* preview() const { return preview_; }
    // The layout on view.
    ReportPage currentPage() const;

    // Who asks for the printer settings (tests answer without a dialog): true to print.
    using PrintDialogHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
    void setPrintDialogHandler(PrintDialogHandler handler) { printDialog_ = std::move(handler); }
    // Who asks for the PDF's name (tests answer without a dialog): empty to cancel.
    using PdfNameHandler = std::function<QString(QWidget* parent)>;
    void setPdfNameHandler(PdfNameHandler handler) { pdfName_ = std::move(handler); }
    // The program's file dialog (its start folder, the last one used): title and the filter in
    // the string table's form ("Name (*.x)|*.x"); empty when cancelled.
    using FilePicker = std::function<QString(const QString& title, const QString& filterPairs)>;
    void setFilePicker(FilePicker picker) { filePicker_ = std::move(picker); }

signals:
    // Export PDF wrote the file at `path`.
    void pdfWritten(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyInterfaceStrings();
    void showSheet(ShownReport report);
    void stopPoll();
    int start() const;

    const SettingsModel& model_;
    AppState& state_;
    DeviceSession* device_; // its presence poll pauses while the window is shown
    NameCardsData data_;
    ShownReport shown_ = ShownReport::None;
    PrintDialogHandler printDialog_;
    PdfNameHandler pdfName_;
    FilePicker filePicker_;

    QGroupBox* group_;
    QLabel* title_;
    QLabel* count_;
    QLabel* page_;
    QLabel* fromCaption_;
    QComboBox* from_;
    QLabel* shiftCaption_;
    QLineEdit* shift_;
    QLabel* addressCaption_;
    QLineEdit* address_;
    QPushButton* prepareCards_;
    QLabel* tableTitle_;
    std::array<QLabel*, 3> tableNotes_{};
    QPushButton* prepareTable_;
    QPushButton* print_;
    QPushButton* exportPdf_;
    QPushButton* close_;
    QToolButton* fit_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    ReportPreview* preview_;
};

} // namespace velx
