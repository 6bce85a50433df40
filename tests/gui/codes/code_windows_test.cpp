// The code table dialog and the name cards window, opened from the main window on the
// simulated unit, offscreen.

#include "gui/shell/gui_test_support.h"

#include "codes/code_table_dialog.h"
#include "codes/name_cards_window.h"
#include "codes/report_preview.h"
#include "editor/settings_model.h"
#include "common/screen_fit.h"
#include "shell/screen_room.h"

#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPrinter>
#include <QTest>
#include <QTimer>

namespace velx::testing {
namespace {

// Clicks a main-window button that opens a modal window and runs `inside` while it is open;
// `inside` must close it.
template <typename Window>
void whileOpen(WindowOnSimulator& w, const char* button, const std::function<void(Window&)>& inside)
{
    // Set only inside the timer callback, so it stays false if the window never opened or an
    // ASSERT left the callback early.
    bool ran = false;
    // The zero-delay timer is queued before the click and fires from the event loop the window
    // runs while it is open, so findChild can already find it.
    QTimer::singleShot(0, [&] {
        auto* window = w.window->findChild<Window*>();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        inside(*window);
        ran = true;
        // Skipped when `inside` has already closed the window, for example by accepting it;
        // otherwise reject() ends its event loop so the click below can return.
        if (window->isVisible())
            window->reject();
    });
    // click() comes back only once the window has closed, so `ran` tells whether `inside` actually
    // ran.
    w.find<QAbstractButton>(button)->click();
    EXPECT_TRUE(ran);
}

// A file that cannot be opened gives an empty array, so a following startsWith check fails instead
// of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table number as the main window shows it, four digits padded with zeros, such as "0007".
QString labelText(WindowOnSimulator& w)
{
    return w.find<QLabel>("D1_Label_Numer_Tabeli_kodow_lokali")->text();
}

// Typing "7x" leaves "7" in the field, Generate pads it to "0007", and nothing reaches the main
// window or the model until Accept. The cells read here and in the marking test fit apartment =
// (row − 1) × 10 + column − 1: cell (1, 2) is 10, (6, 26) is 255 and (8, 4) is 37.
TEST(CodeTableDialog, GenerateThenAcceptSetsTheCodesAndTheTableNumber)
{
    WindowOnSimulator w;
    BoxRecorder boxes;
    SettingsModel& model = w.window->settingsModel();
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_nr_tabeli_kodow"));
        EXPECT_EQ(edit->text(), QStringLiteral("0000"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("7x"));
        EXPECT_EQ(edit->text(), QStringLiteral("7"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Generuj_tabele_kodow"))->click();
        EXPECT_EQ(edit->text(), QStringLiteral("0007"));
        // CodeList is indexed from 0, so entry n − 1 holds apartment n.
        const CodeList table7 = SetCodeTable(7, model.codeSourceTable());
        EXPECT_EQ(dialog.grid()->cellText(1, 2), table7[9]);   // apartment 10
        EXPECT_EQ(dialog.grid()->cellText(6, 26), table7[254]); // apartment 255
        EXPECT_EQ(labelText(w), QStringLiteral("0000"));       // nothing changes before Accept
        // No answers are queued, and the confirmation question lets the change through, as the
        // checks after the window closes show.
        dialog.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Zatwierdz_zmiane_Parametrow"))->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // The single box is the confirmation question Accept asked.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 460));
    EXPECT_EQ(boxes.boxes[0].flags, MbQuestion);
    EXPECT_EQ(labelText(w), QStringLiteral("0007"));
    const CodeList table7 = SetCodeTable(7, model.codeSourceTable());
    // Checks the first apartment, one in the middle and the last one.
    for (int n : {1, 10, 255})
        EXPECT_EQ(model.code(n), table7[n - 1]);
    // The image holds the table number (bytes 0 and 1) and apartment 1's code (bytes 2, 3).
    const ConfigImage& image = w.window->settingsSession().image();
    // The table number is split over two bytes, high byte first, so 7 gives 0 then 7.
    EXPECT_EQ(image.byte(0), 0);
    EXPECT_EQ(image.byte(1), 7);
    // Apartment 1's code goes in as two decimal pairs, so "1234" would give 12 and 34.
    EXPECT_EQ(image.byte(2), table7[0].left(2).toInt());
    EXPECT_EQ(image.byte(3), table7[0].mid(2).toInt());
}

// Accept before Generate only warns, and a declined confirmation keeps the dialog open; whileOpen
// then rejects it, and neither the label nor any code changes.
TEST(CodeTableDialog, AcceptWithoutGenerateWarnsAndANoChangesNothing)
{
    WindowOnSimulator w;
    BoxRecorder boxes;
    // The queued No is meant to decline the confirmation question at the second Accept.
    boxes.answers = {IdNo};
    SettingsModel& model = w.window->settingsModel();
    const QString code1 = model.code(1);
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) {
        auto* accept = dialog.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Zatwierdz_zmiane_Parametrow"));
        accept->click();
        // Without a generated table, Accept shows only the warning and leaves the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_nr_tabeli_kodow"));
        edit->setText(QStringLiteral("12"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Generuj_tabele_kodow"))->click();
        accept->click(); // answered No
        // After the No the dialog is still open, so whileOpen closes it with reject().
        EXPECT_TRUE(dialog.isVisible());
    });
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 461));
    EXPECT_EQ(boxes.boxes[0].flags, MbWarning);
    EXPECT_EQ(boxes.boxes[1].flags, MbQuestion);
    // Reject discards the generated table 12, so the main window keeps table 0000 and code 1 keeps
    // its value.
    EXPECT_EQ(labelText(w), QStringLiteral("0000"));
    EXPECT_EQ(model.code(1), code1);
}

// Pasted text is filtered like typed text. The clipboard string holds five digits, but the field
// keeps "1234", so it holds at most four.
TEST(CodeTableDialog, TheNumberFieldTakesDigitsOnlyPastedTextIncluded)
{
    WindowOnSimulator w;
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_nr_tabeli_kodow"));
        edit->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("a1-2 b3x45"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("1234"));
        edit->clear();
        dialog.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Generuj_tabele_kodow"))->click();
        // An empty field generates table 0, padded to four digits, and still counts as generated.
        EXPECT_EQ(edit->text(), QStringLiteral("0000")); // empty counts as 0
        EXPECT_TRUE(dialog.generated());
    });
}

TEST(CodeTableDialog, MarkingShowsExactlyTheEditedCodeInRed)
{
    WindowOnSimulator w;
    SettingsModel& model = w.window->settingsModel();
    // Choosing between two values ensures the new code always differs from the stored one, so
    // apartment 37 counts as edited.
    const QString other = model.code(37) == QStringLiteral("1234") ? QStringLiteral("4321") : QStringLiteral("1234");
    model.setCode(37, other);
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) {
        CodeTableGrid* grid = dialog.grid();
        // Cell (8, 4) is apartment 37 in the grid's layout.
        EXPECT_EQ(grid->cellText(8, 4), other);
        EXPECT_EQ(grid->textColour(8, 4), QColor(0, 0, 0)); // marking off
        dialog.findChild<QCheckBox*>(QStringLiteral("D1_CheckBox_Czy_zaznaczac_kody"))->setChecked(true);
        // Every cell is counted so that a red cell anywhere but at apartment 37 would show up.
        int red = 0;
        for (int row = 0; row < CodeTableGrid::kRows; ++row)
            for (int column = 0; column < CodeTableGrid::kColumns; ++column)
                red += grid->textColour(column, row) == QColor(255, 0, 0);
        EXPECT_EQ(red, 1);
        EXPECT_EQ(grid->textColour(8, 4), QColor(255, 0, 0));
        // Fills of a cell in column 0 and of three data cells, set against each other by column
        // and by row.
        EXPECT_EQ(grid->fillColour(0, 3), QColor(0xD4, 0xD0, 0xC8));
        EXPECT_EQ(grid->fillColour(2, 1), QColor(0xFF, 0xFB, 0xF0));
        EXPECT_EQ(grid->fillColour(3, 1), QColor(0xFF, 0xF1, 0xCE));
        EXPECT_EQ(grid->fillColour(2, 2), QColor(0xF7, 0xF5, 0xDB));
    });
}

// The 800 × 470 room is smaller than both designed sizes, 619 × 528 and 760 × 580. Each dialog
// must lie inside the room, must be able to shrink below the room's height, and must scroll its
// content; on a 2560 × 1400 room both open at least at their designed sizes.
TEST(CodeWindows, BothFitASmallScreenScrollTheirContentAndAreWholeWhereThereIsRoom)
{
    WindowOnSimulator w;
    BoxRecorder boxes;
    w.window->show();
    const QRect room(0, 0, 800, 470); // 1600 x 1000 at 200 %, less a panel
    setAvailableRoomOverride(room);
    // The guard clears the override when the test ends, even when an ASSERT returns early, so
    // later tests see the real screen.
    const auto restore = qScopeGuard([] { setAvailableRoomOverride(std::nullopt); });
    const auto check = [&](QDialog& dialog, QSize designed) {
        EXPECT_TRUE(room.contains(dialog.frameGeometry()))
            << dialog.geometry().width() << "x" << dialog.geometry().height();
        EXPECT_LT(dialog.minimumHeight(), room.height());
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("ScrollArea_Zawartosc"));
        ASSERT_NE(scroll, nullptr);
        // What does not fit is reached by scrolling.
        if (scroll->widget()->minimumSizeHint().height() > scroll->viewport()->height()) {
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        }
        // Passes by default when the designed height fits the room; otherwise the dialog must have
        // been made shorter than designed.
        EXPECT_TRUE(designed.height() > room.height() ? dialog.height() < designed.height() : true);
    };
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) { check(dialog, {619, 528}); });
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) { check(cards, {760, 580}); });

    // On a large screen both open at (at least) their designed sizes.
    setAvailableRoomOverride(QRect(0, 0, 2560, 1400));
    whileOpen<TForm_Tabela_Kodow>(w, "D1_BitBtn_Generuj_tabele_kodow", [&](TForm_Tabela_Kodow& dialog) {
        EXPECT_GE(dialog.width(), 619);
        EXPECT_GE(dialog.height(), 528);
    });
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) {
        EXPECT_GE(cards.width(), 760);
        EXPECT_GE(cards.height(), 580);
    });
}

// With AddressFrom 250 and Shift 998, the window shows the shift as "-998" and a start list of 246
// entries set to 246. While the window is open the USB poll timer is stopped, and closing the
// window starts it again.
TEST(NameCardsWindow, OpensOnTheCardSheetWithTheCapturedSettings)
{
    WindowOnSimulator w;
    SettingsModel& model = w.window->settingsModel();
    model.setParameter(ParameterRow::AddressFrom, QStringLiteral("250"));
    model.setParameter(ParameterRow::Shift, QStringLiteral("998"));
    model.setListValue(optionList(6), 0);
    // The poll is started here so that the check inside can see that opening the window stopped
    // it.
    auto* poll = w.window->findChild<QTimer*>(QStringLiteral("Timer_USB"));
    poll->start();
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) {
        EXPECT_FALSE(poll->isActive());
        EXPECT_EQ(cards.shownReport(), TForm_Wizytowki::ShownReport::Cards);
        EXPECT_EQ(cards.findChild<QLineEdit*>(QStringLiteral("Edit_Przesuniecie_nr_lokalu"))->text(), QStringLiteral("-998"));
        EXPECT_EQ(cards.findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Nr_lokalu_Od"))->currentText(), QStringLiteral("246"));
        EXPECT_EQ(cards.findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Nr_lokalu_Od"))->count(), 246);
        EXPECT_TRUE(cards.preview()->isVisible());
        EXPECT_EQ(cards.findChild<QAbstractButton*>(QStringLiteral("Button_Eksport_PDF"))->text(), uiText(kEnglish, 830));
    });
    EXPECT_TRUE(poll->isActive()); // closing starts the poll again
}

TEST(NameCardsWindow, AddressAndStartRebuildTheSheetOnView)
{
    WindowOnSimulator w;
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) {
        auto* from = cards.findChild<QComboBox*>(QStringLiteral("D1_ComboBox_Nr_lokalu_Od"));
        auto* address = cards.findChild<QLineEdit*>(QStringLiteral("D1_Edit_Adres"));
        auto labelOf = [&](const QString& name) {
            for (const ReportElement& e : cards.preview()->page().elements)
                if (e.name == name)
                    return e.text;
            return QStringLiteral("<none>");
        };
        // The last entry of the start list is shown on the sheet as 255.
        from->setCurrentIndex(245);
        EXPECT_EQ(labelOf(QStringLiteral("QRLabel2045")), QStringLiteral("255"));
        cards.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Przygotuj_tabele_kodow"))->click();
        EXPECT_EQ(cards.shownReport(), TForm_Wizytowki::ShownReport::CodeTable);
        // Each keystroke in the address rebuilds the code table sheet on view.
        QTest::keyClicks(address, QStringLiteral("Elm 3"));
        EXPECT_EQ(labelOf(QStringLiteral("TableAddress")), QStringLiteral("Elm 3"));
        // Changing the start while the code table is on view does not switch back to the cards.
        from->setCurrentIndex(0); // the code table stays on view
        EXPECT_EQ(cards.shownReport(), TForm_Wizytowki::ShownReport::CodeTable);
        cards.findChild<QAbstractButton*>(QStringLiteral("D1_Button_Przygotuj_wizytowki"))->click();
        EXPECT_EQ(labelOf(QStringLiteral("QRLabel2000")), QStringLiteral("1"));
        // The address typed earlier reaches the card sheet too, with the "Address: " prefix.
        EXPECT_EQ(labelOf(QStringLiteral("QRLabelA1")), QStringLiteral("Address: Elm 3"));
    });
}

TEST(NameCardsWindow, ZoomStepsOfTenWithinBounds)
{
    WindowOnSimulator w;
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) {
        ReportPreview* preview = cards.preview();
        // Starts at 50 so that one step of ten gives 60.
        preview->setZoom(50);
        cards.findChild<QAbstractButton*>(QStringLiteral("D1_SpeedButton_Powieksz_podglad"))->click();
        EXPECT_EQ(preview->zoom(), 60);
        EXPECT_EQ(preview->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Fifty steps of ten run past both limits, so the zoom must stop at kMaxZoom and, below,
        // at kMinZoom.
        for (int i = 0; i < 50; ++i)
            preview->zoomIn();
        EXPECT_EQ(preview->zoom(), ReportPreview::kMaxZoom);
        for (int i = 0; i < 50; ++i)
            cards.findChild<QAbstractButton*>(QStringLiteral("D1_SpeedButton_Pomniejsz_podglad"))->click();
        EXPECT_EQ(preview->zoom(), ReportPreview::kMinZoom);
        cards.findChild<QAbstractButton*>(QStringLiteral("D1_SpeedButton_Fit_To_Window"))->click();
        EXPECT_EQ(preview->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // At the fitted zoom the page width in pixels must fit the viewport and leave less than 40
        // pixels unused.
        const double pageWidthPixels = preview->page().widthMm * preview->pixelsPerMm();
        EXPECT_LE(pageWidthPixels, preview->viewport()->width());
        EXPECT_GT(pageWidthPixels, preview->viewport()->width() - 40);
        // Rebuilding the sheet on view keeps the zoom.
        preview->setZoom(130);
        cards.findChild<QLineEdit*>(QStringLiteral("D1_Edit_Adres"))->setText(QStringLiteral("x"));
        EXPECT_EQ(preview->zoom(), 130);
    });
}

// The print-dialog handler checks that only the one page on view is offered, from 1 to 1, and
// sends the output to a PDF file.
TEST(NameCardsWindow, PrintsAndExportsThePageOnViewAndKeepsThePollStoppedWhileLocked)
{
    WindowOnSimulator w;
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    // Given without a suffix; the check after the window closes looks for it with ".pdf" added.
    const QString exported = dir.filePath(QStringLiteral("exported"));
    auto* poll = w.window->findChild<QTimer*>(QStringLiteral("Timer_USB"));
    whileOpen<TForm_Wizytowki>(w, "D1_BitBtn_Przygotuj_wizytowki", [&](TForm_Wizytowki& cards) {
        bool asked = false;
        cards.setPrintDialogHandler([&](QPrinter& printer, QWidget*) {
            asked = true;
            EXPECT_EQ(printer.fromPage(), 1);
            EXPECT_EQ(printer.toPage(), 1);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        cards.setPdfNameHandler([&](QWidget*) { return exported; });
        poll->start();
        cards.findChild<QAbstractButton*>(QStringLiteral("Button2"))->click();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(poll->isActive()); // Print stops the poll
        cards.findChild<QAbstractButton*>(QStringLiteral("Button_Eksport_PDF"))->click();
        // A name that is a folder: told in an error box, nothing written.
        BoxRecorder boxes;
        const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
        ASSERT_TRUE(QDir().mkpath(folder));
        cards.setPdfNameHandler([&](QWidget*) { return folder; });
        cards.findChild<QAbstractButton*>(QStringLiteral("Button_Eksport_PDF"))->click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].flags, MbError);
        EXPECT_TRUE(boxes.boxes[0].text.contains(QDir::toNativeSeparators(folder)));
        // Locks the main window before closing, so closing must leave the poll stopped; the lock
        // is lifted at the end of the test.
        w.window->D1_Blokada(true, false);
    });
    // Both files are read only after the window has closed.
    EXPECT_TRUE(readAll(printed).startsWith("%PDF"));
    EXPECT_TRUE(readAll(exported + QStringLiteral(".pdf")).startsWith("%PDF"));
    EXPECT_FALSE(poll->isActive()); // locked: closing leaves the poll stopped
    w.window->D1_Blokada(false, false);
}

} // namespace
} // namespace velx::testing
