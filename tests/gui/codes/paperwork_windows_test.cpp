// The File menu's paperwork in the main window on the simulated unit, offscreen: codes to and
// from a spreadsheet file, the configuration report window, and the help window's quick
// reference compared with the captions the settings tab shows.

#include "gui/shell/gui_test_support.h"
#include "shell/window_widgets.h"
#include "ui_language/result_words.h"

#include "codes/configuration_report_window.h"
#include "codes/paperwork_commands.h"
#include "codes/report_preview.h"
#include "common/file_access.h"
#include "session/settings_session.h"
#include "editor/settings_model.h"
#include "printing/print_job.h"
#include "protocol/protocol.h"
#include "service/info_windows.h"
#include "shell/screen_room.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

namespace velx::testing {
namespace {

// A file that cannot be opened gives an empty array, so a following startsWith check fails instead
// of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT returns only from this helper; the calling test goes on with whatever the file then
// holds.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// In the File menu, Import codes is followed by the two spreadsheet commands, a separator, the
// configuration report and another separator. Separators are named "-" here so their places can be
// compared.
TEST(PaperworkCommands, SitInTheFileMenuAfterImportCodes)
{
    WindowOnSimulator w;
    auto* file = w.find<QMenu>("Plik");
    QStringList names;
    for (QAction* action : file->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    const qsizetype at = names.indexOf(QStringLiteral("Importujkody1"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(names.mid(at, 6), (QStringList{QStringLiteral("Importujkody1"), QStringLiteral("Action_Plik_Import_kodow_CSV"),
                                             QStringLiteral("Action_Plik_Eksport_kodow_CSV"), QStringLiteral("-"),
                                             QStringLiteral("Action_Plik_Drukuj_konfiguracje"), QStringLiteral("-")}));
    // Captions are compared without their mnemonic marker, and switching the language captions the
    // commands again.
    EXPECT_EQ(withoutMnemonic(w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->text()), uiText(kEnglish, 955));
    w.window->changeInterfaceLanguage(kGerman);
    EXPECT_EQ(withoutMnemonic(w.find<QAction>("Action_Plik_Import_kodow_CSV")->text()), uiText(kGerman, 943));
}

TEST(PaperworkCommands, CodesGoOutToASpreadsheetFileAndComeBackAsOneEdit)
{
    WindowOnSimulator w;
    BoxRecorder boxes;
    // Each import below queues one action for the range dialog, and the driver counts how often
    // that dialog was shown.
    ModalDriver range(QStringLiteral("TForm_Panel_Edycji"));
    SettingsModel& model = w.window->settingsModel();
    QString chosen;
    QString title;
    // Answers every file dialog, export and import alike, with `chosen` and records the title it
    // was asked with.
    w.window->setFileDialogHandler([&](bool, const QString& dialogTitle, const QString&, const QString&) {
        title = dialogTitle;
        return chosen;
    });

    chosen = w.dir.filePath(QStringLiteral("codes.csv"));
    w.find<QAction>("Action_Plik_Eksport_kodow_CSV")->trigger();
    EXPECT_EQ(title, uiText(kEnglish, 957));
    // The file starts with the UTF-8 byte order mark, then the header, then apartment 1's code.
    EXPECT_TRUE(readAll(chosen).startsWith("\xEF\xBB\xBF" "Apartment;Code\r\n1;" + model.code(1).toLatin1() + "\r\n"));

    // A file with a row that cannot be taken: its line is named and nothing changes.
    writeFile(chosen, "Apartment;Code\r\n5;77\r\n6;7a\r\n");
    const QString before5 = model.code(5);
    range.actions.push_back([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("D1_Button_Zatwierdz_zmiane_ustawien_importu"))->click();
    });
    w.find<QAction>("Action_Plik_Import_kodow_CSV")->trigger();
    EXPECT_EQ(title, uiText(kEnglish, 954));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].flags, MbWarning);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Line 3: the code \"7a\""))) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(model.code(5), before5);
    // The '*' in the window caption marks unsaved edits; the rejected import must not set it.
    EXPECT_FALSE(shownCaption(*w.window).contains(QLatin1Char('*')));

    // The range page as for Import codes: apartments 5..5 of the file.
    writeFile(chosen, "Apartment;Code\r\n5;77\r\n6;8888\r\n");
    range.actions.push_back([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("GroupBox9"))->isVisible());
        auto* to = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox_import_do"));
        // Entry 4 ends the range at apartment 5. The activated signal is emitted by hand because
        // setCurrentIndex does not emit it.
        to->setCurrentIndex(4);
        emit to->activated(4);
        dialog.findChild<QPushButton*>(QStringLiteral("D1_Button_Zatwierdz_zmiane_ustawien_importu"))->click();
    });
    const QString before6 = model.code(6);
    w.find<QAction>("Action_Plik_Import_kodow_CSV")->trigger();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // The imported code 77 is stored padded to four digits.
    EXPECT_EQ(model.code(5), QStringLiteral("0077"));
    EXPECT_EQ(model.code(6), before6);
    EXPECT_TRUE(shownCaption(*w.window).contains(QLatin1Char('*'))) << shownCaption(*w.window).toStdString();
    // The range dialog appeared for both imports, including the rejected one.
    EXPECT_EQ(range.shown, 2);
}

// Both the spreadsheet export and the report's PDF export refuse the settings file that is open,
// show text 989 followed by its path, and leave its bytes unchanged.
TEST(PaperworkCommands, TheOpenSettingsFileIsNeverTheOutput)
{
    WindowOnSimulator w;
    BoxRecorder boxes;
    const QString settings = w.dir.filePath(QStringLiteral("building.vel"));
    SettingsSession file(kEnglish);
    // The file is saved from a copy of the window's own model, then opened in the window.
    file.model() = w.window->settingsModel();
    const Failure error = file.save(settings);
    ASSERT_FALSE(error) << failureText(kEnglish, error).toStdString();
    w.window->openSettingsFile(settings);
    ASSERT_EQ(w.window->settingsSession().fileName(), settings);
    const QByteArray before = readAll(settings);
    w.window->setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return settings; });
    w.find<QAction>("Action_Plik_Eksport_kodow_CSV")->trigger();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The refusal names the file it refuses.
    EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 989) + QLatin1Char('\n') + settings);
    EXPECT_EQ(readAll(settings), before);

    ModalDriver driver(QStringLiteral("Form_Configuration_Report"));
    driver.actions.push_back([&](QDialog& dialog) {
        auto& report = static_cast<ConfigurationReportWindow&>(dialog);
        report.setPdfNameHandler([&](QWidget*) { return settings; });
        report.exportPdfClick();
    });
    w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, uiText(kEnglish, 989) + QLatin1Char('\n') + settings);
    EXPECT_EQ(readAll(settings), before);
}

// Page 1 of N comes first, Next page moves to index 1, and that page's elements are shown. Leave
// out codes removes apartment 77's code from every page, and the print dialog is offered all the
// pages.
TEST(ConfigurationReportWindowTest, ShowsPagesLeavesCodesOutPrintsAndExports)
{
    WindowOnSimulator w;
    ModalDriver driver(QStringLiteral("Form_Configuration_Report"));
    SettingsModel& model = w.window->settingsModel();
    model.setDescription(QStringLiteral("Ogrodowa 3"));
    for (int apartment = 1; apartment <= 255; apartment += 2)
        model.setRingingValue(apartment, RingingColumn::Tone, 1);
    const QString pdf = w.dir.filePath(QStringLiteral("report.pdf"));
    const QString printed = w.dir.filePath(QStringLiteral("printed.pdf"));
    bool ran = false;
    driver.actions.push_back([&](QDialog& dialog) {
        auto& report = static_cast<ConfigurationReportWindow&>(dialog);
        const int count = static_cast<int>(report.pages().size());
        ASSERT_GE(count, 3);
        auto* page = report.findChild<QLabel*>(QStringLiteral("Label_Strona"));
        EXPECT_EQ(page->text(), QStringLiteral("page 1 of %1").arg(count));
        report.findChild<QAbstractButton*>(QStringLiteral("Button_Nastepna_strona"))->click();
        EXPECT_EQ(report.shownPage(), 1);
        EXPECT_EQ(report.preview()->page().elements.size(), report.pages()[1].elements.size());
        EXPECT_EQ(page->text(), QStringLiteral("page 2 of %1").arg(count));

        // Searches every element of every page for apartment 77's code text.
        const auto holdsCode = [&] {
            for (const ReportPage& p : report.pages())
                for (const ReportElement& e : p.elements)
                    if (e.text == model.code(77))
                        return true;
            return false;
        };
        EXPECT_TRUE(holdsCode());
        report.leaveOutCodes()->click();
        EXPECT_FALSE(holdsCode());

        report.setPdfNameHandler([&](QWidget*) { return pdf; });
        report.exportPdfClick();
        report.setPrintDialogHandler([&](QPrinter& printer, QWidget*) {
            EXPECT_EQ(printer.toPage(), static_cast<int>(report.pages().size()));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        report.printClick();
        ran = true;
    });
    w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
    EXPECT_GT(QFileInfo(printed).size(), 1000);
    // The report window is still reachable after it has closed.
    EXPECT_NE(configurationReportWindow(*w.window), nullptr);
}

// Printing goes through the print module, loaded at the first print from the program's folder.
// Where it is missing, Print says so in the interface language and names the file it looked
// for, asks nothing and prints nothing; the window stays usable, and the next Print looks again.
TEST(ConfigurationReportWindowTest, WithoutThePrintModulePrintNamesTheFileItMissed)
{
    WindowOnSimulator w; // English
    QTemporaryDir emptyFolder;
    // The path the error box must name, in the form shown to the user: the last place searched
    // inside the empty folder.
    const QString missed = shownPath(printModuleCandidates(emptyFolder.path()).last());
    const QString printed = w.dir.filePath(QStringLiteral("printed.pdf"));
    const QString exported = w.dir.filePath(QStringLiteral("exported.pdf"));
    int asked = 0;
    const auto answer = [&](QPrinter& printer, QWidget*) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    // Points the print module search at the empty folder only for the duration of `print`, then
    // restores it, and returns the boxes shown meanwhile.
    const auto printWithoutModule = [&](const std::function<void()>& print) {
        BoxRecorder boxes;
        const QString previous = setPrintModuleFolder(emptyFolder.path());
        print();
        setPrintModuleFolder(previous);
        return boxes.boxes;
    };

    ModalDriver driver(QStringLiteral("Form_Configuration_Report"));
    bool ran = false;
    driver.actions.push_back([&](QDialog& dialog) {
        auto& report = static_cast<ConfigurationReportWindow&>(dialog);
        report.setPrintDialogHandler(answer);
        const auto boxes = printWithoutModule([&] { report.printClick(); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].flags, MbError);
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Printing is not available"))) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(missed)) << boxes[0].text.toStdString();
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(QFile::exists(printed));
        report.setPdfNameHandler([&](QWidget*) { return exported; });
        report.exportPdfClick();
        // The folder has been restored, so this print looks again, finds the module and asks once.
        report.printClick(); // the module beside the program
        ran = true;
    });
    w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(readAll(exported).startsWith("%PDF"));
    EXPECT_EQ(asked, 1);
    EXPECT_GT(QFileInfo(printed).size(), 1000);

    // The help window, in German.
    QFile::remove(printed);
    asked = 0;
    // Replaces the process-wide print-dialog handler for the help window and restores it after its
    // print.
    const PrintDialogHandler previous = setPrintDialogHandler(answer);
    TForm_Help help;
    help.prepare(kGerman, w.window->settingsModel());
    const auto boxes = printWithoutModule([&] { help.Button_drukujClick(); });
    setPrintDialogHandler(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags, MbError);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Drucken ist nicht möglich"))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(missed));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(printed));
}

// The serial number appears on the first page only after a unit has answered a poll. Each of the
// four bytes is shown as two digits, so 12, 3, 45, 7 gives "12034507".
TEST(ConfigurationReportWindowTest, CarriesTheSerialNumberOfTheUnitThatAnswered)
{
    WindowOnSimulator w(QStringLiteral("version=161,build=1"));
    const std::array<std::uint8_t, 4> serial{12, 3, 45, 7};
    // Writes the serial number into the simulated unit's settings, starting one byte into block
    // kSerialNumberBlock of eight-byte blocks.
    for (int i = 0; i < 4; ++i)
        w.unit->settings()[device::kSerialNumberBlock * 8 + 1 + i] = serial[static_cast<std::size_t>(i)];
    ModalDriver driver(QStringLiteral("Form_Configuration_Report"));
    // Queues one look at the first page, opens the report, and tells whether any element's text
    // equals `text`.
    const auto firstPageHolds = [&](const QString& text) {
        bool found = false;
        driver.actions.push_back([&](QDialog& dialog) {
            for (const ReportElement& e : static_cast<ConfigurationReportWindow&>(dialog).pages().first().elements)
                found |= e.text == text;
        });
        w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();
        return found;
    };
    EXPECT_FALSE(firstPageHolds(uiText(kEnglish, 961) + QLatin1Char(':'))); // no unit has answered yet
    pollNow(*w.window);
    EXPECT_TRUE(firstPageHolds(uiText(kEnglish, 961) + QLatin1Char(':')));
    EXPECT_TRUE(firstPageHolds(QStringLiteral("12034507")));
}

TEST(ConfigurationReportWindowTest, FitsASmallScreenAndScrollsWhatDoesNotFit)
{
    WindowOnSimulator w;
    w.window->show();
    const QRect room(0, 0, 800, 470); // 1600 x 1000 at 200 %, less a panel
    setAvailableRoomOverride(room);
    const auto restore = qScopeGuard([] { setAvailableRoomOverride(std::nullopt); });
    ModalDriver driver(QStringLiteral("Form_Configuration_Report"));
    driver.actions.push_back([&](QDialog& dialog) {
        EXPECT_TRUE(room.contains(dialog.frameGeometry()))
            << dialog.geometry().width() << "x" << dialog.geometry().height();
        EXPECT_LT(dialog.minimumHeight(), room.height());
        auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("ScrollArea_Zawartosc"));
        ASSERT_NE(scroll, nullptr);
        // Asserts first that the content really is taller than the viewport, so the scroll check
        // below has something to prove.
        ASSERT_GT(scroll->widget()->minimumSizeHint().height(), scroll->viewport()->height());
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0); // the buttons are reached by scrolling
    });
    w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();

    // Where there is room it opens at its designed size.
    setAvailableRoomOverride(QRect(0, 0, 2560, 1400));
    driver.actions.push_back([&](QDialog& dialog) {
        EXPECT_GE(dialog.width(), 700);
        EXPECT_GE(dialog.height(), 760);
    });
    w.find<QAction>("Action_Plik_Drukuj_konfiguracje")->trigger();
}

// The help window's option lines against the captions the settings tab shows, for each
// central unit, in Polish, English and German.
TEST(HelpWindow, ShowsTheOptionCaptionsOfTheSettingsTab)
{
    // For each language and each of the four central unit choices, the help window must list
    // options 1 to 16 as the settings tab captions them. An empty caption is listed as text 981,
    // and at least 14 of the 16 must have captions.
    for (const int language : {kPolish, kEnglish, kGerman}) {
        SCOPED_TRACE(language);
        WindowOnSimulator w({}, language);
        ModalDriver driver(QStringLiteral("Form_Help"));
        for (int item = 0; item < 4; ++item) {
            SCOPED_TRACE(item);
            // Choosing the central unit captions the option labels again for that unit.
            w.find<QRadioButton>(QStringLiteral("RadioGroup_jaka_centrala_item_%1").arg(item).toLatin1().constData())->click();
            QString help;
            driver.actions.push_back([&](QDialog& dialog) {
                help = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            });
            w.find<QAction>("Dodatkowe1")->trigger();
            ASSERT_FALSE(help.isEmpty());
            int shown = 0;
            for (int option = 1; option <= 16; ++option) {
                const QString caption =
                    w.find<QLabel>(QStringLiteral("D1_Label_Parametry_centrali_bit_%1").arg(option).toLatin1().constData())->text();
                // Four spaces, the option number, a colon and the caption, for example "    3:
                // <caption>".
                const QString line = QStringLiteral("    %1: %2").arg(option).arg(caption.isEmpty() ? uiText(language, 981) : caption);
                EXPECT_TRUE(help.contains(line)) << line.toStdString();
                shown += caption.isEmpty() ? 0 : 1;
            }
            EXPECT_GE(shown, 14);
        }
    }
}

} // namespace
} // namespace velx::testing
