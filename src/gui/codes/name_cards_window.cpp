/*
 * Runs the name cards window: a settings panel on the left and a preview on the right showing one
 * sheet, either the cards or the code table, which can be printed or saved as a PDF. Each showing
 * takes a fresh snapshot of the settings model into data_, fills the start and shift fields from
 * it, and draws both sheets, leaving the cards shown. currentPage builds the shown sheet from
 * data_, the chosen start and the address text, so the preview, the printout and the PDF always
 * match. Editing the address or the start redraws the sheet. Device polling is paused for printing
 * and resumed whenever the window hides.
 */
#include "codes/name_cards_window.h"

#include "codes/report_preview.h"
#include "common/program_title.h"
#include "device/device_session.h"
#include "shell/screen_room.h"
#include "print/report_painter.h"
#include "print/report_pdf.h"
#include "printing/print_job.h"
#include "shell/message_box.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velx {

namespace {

constexpr int kExportPdfRow = 830;   // "Export PDF"
constexpr int kPdfFilterRow = 831;   // "PDF documents (*.pdf)"

// Makes a word-wrapped label with its Qt object name; titleFont makes it bold at 13 pixels, for
// headings.
QLabel* namedLabel(const char* name, QWidget* parent, bool titleFont = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    if (titleFont) {
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(13);
        label->setFont(font);
    }
    return label;
}

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Paints a 20 x 20 icon on a transparent pixmap with a dark, antialiased 1.6-wide pen; the
// caller's function does the strokes.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1.6));
    draw(painter);
    return QIcon(pixmap);
}

// A magnifying glass: a circle, a handle towards the lower right and a minus bar, plus a vertical
// bar when plus is set.
QIcon magnifier(bool plus)
{
    return drawnIcon([plus](QPainter& p) {
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(QPointF(12, 12), QPointF(18, 18));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (plus)
            p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    });
}

// A page outline crossed by a horizontal double-headed arrow.
QIcon fitIcon()
{
    return drawnIcon([](QPainter& p) {
        p.drawRect(QRectF(5.5, 2.5, 9, 15));
        p.drawLine(QPointF(1, 10), QPointF(19, 10));
        p.drawLine(QPointF(1, 10), QPointF(3.5, 7.5));
        p.drawLine(QPointF(1, 10), QPointF(3.5, 12.5));
        p.drawLine(QPointF(19, 10), QPointF(16.5, 7.5));
        p.drawLine(QPointF(19, 10), QPointF(16.5, 12.5));
    });
}

} // namespace

TForm_Wizytowki::TForm_Wizytowki(const SettingsModel& model, AppState& state, DeviceSession* device, QWidget* parent)
    : QDialog(parent), model_(model), state_(state), device_(device)
{
    setObjectName(QStringLiteral("TForm_Wizytowki"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setModal(true);

    group_ = named(new QGroupBox(this), "GroupBox3");
    group_->setFixedWidth(257);
    title_ = namedLabel("Label231", group_, true);
    count_ = namedLabel("Label6", group_);
    page_ = namedLabel("Label7", group_);
    fromCaption_ = namedLabel("Label234", group_);
    from_ = named(new QComboBox(group_), "D1_ComboBox_Nr_lokalu_Od");
    // The list holds 1 to kHighestCardStart, so item index i stands for start i + 1 (see start()).
    for (int address = 1; address <= kHighestCardStart; ++address)
        from_->addItem(QString::number(address));
    shiftCaption_ = namedLabel("Label5", group_);
    shift_ = named(new QLineEdit(group_), "Edit_Przesuniecie_nr_lokalu");
    // The shift is only displayed; it is filled from data_ at each showing.
    shift_->setReadOnly(true);
    addressCaption_ = namedLabel("Label8", group_);
    address_ = named(new QLineEdit(group_), "D1_Edit_Adres");
    // The address is limited to kAddressTextLength characters as it is typed.
    address_->setMaxLength(kAddressTextLength);
    prepareCards_ = named(new QPushButton(group_), "D1_Button_Przygotuj_wizytowki");
    tableTitle_ = namedLabel("Label1", group_, true);
    tableNotes_ = {namedLabel("Label2", group_), namedLabel("Label3", group_), namedLabel("Label4", group_)};
    prepareTable_ = named(new QPushButton(group_), "D1_Button_Przygotuj_tabele_kodow");
    print_ = named(new QPushButton(group_), "Button2");
    // A large button, 75 high; it leaves a third of the panel's width to "Export PDF" beside it.
    print_->setMinimumHeight(75);
    QFont big = print_->font();
    big.setPixelSize(16);
    big.setBold(true);
    print_->setFont(big);
    exportPdf_ = named(new QPushButton(group_), "Button_Eksport_PDF");
    exportPdf_->setMinimumHeight(75);
    close_ = named(new QPushButton(group_), "D1_Button_Zamknij_przygotowanie_wizytowek");
    for (QPushButton* button : {prepareCards_, prepareTable_, print_, exportPdf_, close_})
        button->setAutoDefault(false);

    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(fromCaption_, 1);
    fromRow->addWidget(from_);
    auto* shiftRow = new QHBoxLayout;
    shiftRow->addWidget(shiftCaption_, 1);
    shift_->setFixedWidth(56);
    shiftRow->addWidget(shift_);
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(print_, 2);
    printRow->addWidget(exportPdf_, 1);
    auto* left = new QVBoxLayout(group_);
    left->addWidget(title_);
    left->addWidget(count_);
    left->addWidget(page_);
    left->addLayout(fromRow);
    left->addLayout(shiftRow);
    left->addWidget(addressCaption_);
    left->addWidget(address_);
    left->addWidget(prepareCards_);
    left->addSpacing(12);
    left->addWidget(tableTitle_);
    for (QLabel* note : tableNotes_)
        left->addWidget(note);
    left->addWidget(prepareTable_);
    left->addStretch(1);
    left->addLayout(printRow);
    left->addWidget(close_);

    preview_ = new ReportPreview(this);
    preview_->setMinimumSize(405, 537);
    // The preview stays hidden until showSheet first shows a sheet.
    preview_->hide();
    fit_ = named(new QToolButton(this), "D1_SpeedButton_Fit_To_Window");
    fit_->setIcon(fitIcon());
    zoomIn_ = named(new QToolButton(this), "D1_SpeedButton_Powieksz_podglad");
    zoomIn_->setIcon(magnifier(true));
    zoomOut_ = named(new QToolButton(this), "D1_SpeedButton_Pomniejsz_podglad");
    zoomOut_->setIcon(magnifier(false));
    auto* zoomColumn = new QVBoxLayout;
    zoomColumn->addWidget(fit_);
    zoomColumn->addWidget(zoomIn_);
    zoomColumn->addWidget(zoomOut_);
    zoomColumn->addStretch(1);
    auto* previewBox = new QWidget(this);
    // The box holds the preview's space open even while the preview is hidden.
    previewBox->setMinimumSize(405, 537);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(preview_);

    // The content scrolls where the screen is smaller than it (code_windows.cpp fits the window).
    auto* outer = new QHBoxLayout(scrollingContent(this));
    outer->addWidget(group_);
    outer->addWidget(previewBox, 1);
    outer->addLayout(zoomColumn);
    // The same size that code_windows.cpp passes when it fits this window.
    resize(760, 580);

    connect(prepareCards_, &QPushButton::clicked, this, &TForm_Wizytowki::D1_Button_Przygotuj_wizytowkiClick);
    connect(prepareTable_, &QPushButton::clicked, this, &TForm_Wizytowki::D1_Button_Przygotuj_tabele_kodowClick);
    connect(print_, &QPushButton::clicked, this, &TForm_Wizytowki::Button2Click);
    connect(exportPdf_, &QPushButton::clicked, this, &TForm_Wizytowki::exportPdfClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(fit_, &QToolButton::clicked, preview_, &ReportPreview::fitToWidth);
    connect(zoomIn_, &QToolButton::clicked, preview_, &ReportPreview::zoomIn);
    connect(zoomOut_, &QToolButton::clicked, preview_, &ReportPreview::zoomOut);
    // A new start changes only the cards sheet, so nothing is redrawn while the code table is
    // shown.
    connect(from_, &QComboBox::currentIndexChanged, this, [this] {
        if (shown_ == ShownReport::Cards)
            showSheet(ShownReport::Cards);
    });
    // The address appears on both sheets, so whichever sheet is shown is redrawn; before any sheet
    // is shown nothing happens.
    connect(address_, &QLineEdit::textChanged, this, [this] {
        if (shown_ != ShownReport::None)
            showSheet(shown_);
    });
}

void TForm_Wizytowki::applyInterfaceStrings()
{
    const int language = state_.language;
    group_->setTitle(uiText(language, 500));
    title_->setText(uiText(language, 501));
    count_->setText(uiText(language, 502));
    page_->setText(uiText(language, 503));
    fromCaption_->setText(uiText(language, 504));
    shiftCaption_->setText(uiText(language, 505));
    addressCaption_->setText(uiText(language, 506));
    prepareCards_->setText(uiText(language, 507));
    tableTitle_->setText(uiText(language, 508));
    for (int i = 0; i < 3; ++i)
        tableNotes_[i]->setText(uiText(language, 509 + i));
    prepareTable_->setText(uiText(language, 512));
    print_->setText(uiText(language, 513));
    exportPdf_->setText(uiText(language, kExportPdfRow));
    close_->setText(uiText(language, 514));
}

void TForm_Wizytowki::showEvent(QShowEvent* event)
{
    // A fresh snapshot at every showing, so settings edited in the main window since the last
    // opening are picked up.
    data_ = captureNameCardsData(model_);
    {
        // With signals blocked, setting the start does not fire the redraw handler before data_ is
        // fully applied; both sheets are drawn explicitly below.
        const QSignalBlocker quiet(from_);
        // cardStartFor gives a 1-based start, and subtracting 1 turns it into the list index.
        from_->setCurrentIndex(cardStartFor(data_.firstAddress) - 1);
    }
    shift_->setText(QString::number(data_.shift)); // whole, however long
    applyInterfaceStrings();
    QDialog::showEvent(event);
    // Drawing the code table and then the cards leaves the cards shown, and the second call always
    // passes the cards to the preview as a different sheet.
    showSheet(ShownReport::CodeTable);
    showSheet(ShownReport::Cards);
}

void TForm_Wizytowki::hideEvent(QHideEvent* event)
{
    // Every hide resumes polling, pairing with the pause before the window opens and the one in
    // Button2Click.
    QDialog::hideEvent(event);
    if (device_)
        device_->resumePolling(); // not while the window is locked
}

void TForm_Wizytowki::stopPoll()
{
    if (device_)
        device_->pausePolling();
}

int TForm_Wizytowki::start() const
{
    // Index 0 gives start 1, index 4 gives start 5.
    return from_->currentIndex() + 1;
}

ReportPage TForm_Wizytowki::currentPage() const
{
    // Any state other than CodeTable builds the cards sheet, so print and export must check for
    // None before calling this.
    if (shown_ == ShownReport::CodeTable)
        return codeTableSheet(data_, address_->text(), state_.language);
    return cardSheet(data_, start(), address_->text(), state_.language);
}

void TForm_Wizytowki::showSheet(ShownReport report)
{
    // other tells the preview whether the kind of sheet changed; redrawing the same sheet passes
    // false.
    const bool other = report != shown_;
    shown_ = report;
    preview_->show();
    preview_->showPage(currentPage(), other);
}

void TForm_Wizytowki::D1_Button_Przygotuj_wizytowkiClick()
{
    showSheet(ShownReport::Cards);
}

void TForm_Wizytowki::D1_Button_Przygotuj_tabele_kodowClick()
{
    showSheet(ShownReport::CodeTable);
}

void TForm_Wizytowki::Button2Click()
{
    // Polling is paused even when no sheet is shown and nothing is printed.
    stopPoll();
    if (shown_ == ShownReport::None)
        return;
    QPainter painter;
    const std::unique_ptr<PrintJob> job =
        startSheetPrint(1, state_.language, this, printDialog_, painter, uiText(state_.language, 832));
    if (!job)
        return;
    // The printed page is built again through currentPage, so it matches the preview, drawn at the
    // printer's dots per millimetre.
    drawReportPage(painter, currentPage(), job->resolution() / 25.4);
    painter.end();
}

void TForm_Wizytowki::exportPdfClick()
{
    if (shown_ == ShownReport::None)
        return;
    const QString title = uiText(state_.language, kExportPdfRow);
    // The name comes from the first source that is set: the PDF name handler, then the picker from
    // the main window (its filter given as text and pattern joined by |), then a save dialog
    // starting in the Documents folder.
    QString path = pdfName_       ? pdfName_(this)
                 : filePicker_    ? filePicker_(title, uiText(state_.language, kPdfFilterRow) + QStringLiteral("|*.pdf"))
                                  : QFileDialog::getSaveFileName(this, title,
                                                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                                 uiText(state_.language, kPdfFilterRow));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Only the shown sheet is written, as a one-page PDF; on success pdfWritten carries the final
    // path, including any .pdf that was added.
    if (const Failure failed = writeReportPdf({currentPage()}, path))
        MessageBox(fileNotWrittenText(state_.language, failed), QString(), MbError);
    else
        emit pdfWritten(path);
}

} // namespace velx
