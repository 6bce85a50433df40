// The display texts tab in the main window: its controls, the fields and the table, the text
// transfer against the simulated unit, texts files and the .txt export.

#include "gui/shell/gui_test_support.h"
#include "service/service_commands.h"
#include "texts/texts_commands.h"
#include "texts/text_table.h"
#include "texts/texts_tab.h"
#include "shell/theme.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;
using namespace velx::testing;

namespace {

QLineEdit* field(const WindowOnSimulator& w, int group, int number)
{
    return w.window->findChild<QLineEdit*>(QStringLiteral("D1_Edit_Jezyk_%1_nr_%2").arg(group).arg(number));
}

QCheckBox* tick(const WindowOnSimulator& w, int group, int number)
{
    return w.window->findChild<QCheckBox*>(QStringLiteral("D1_CheckBox_Jezyk_%1_nr_%2").arg(group).arg(number));
}

QString slotShown(const WindowOnSimulator& w, int slot)
{
    return w.window->textsSession().text(slot);
}

void choose(const WindowOnSimulator& w, const char* list, int index)
{
    auto* box = w.find<QComboBox>(list);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void setRange(const WindowOnSimulator& w, int language, int from, int to)
{
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Wybor_Jezyka", language);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Zaznaczenie", 0);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od", from);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do", to);
}

void setUnitText(device::SimulatedCentralUnit& unit, int address, const QByteArray& codes)
{
    std::copy_n(codes.constData(), 6, unit.texts().begin() + 6 * address);
}

QByteArray unitText(device::SimulatedCentralUnit& unit, int address)
{
    return QByteArray(reinterpret_cast<const char*>(unit.texts().data()) + 6 * address, 6);
}

// The texts tab is service work: it is shown (and made) through service mode.
void enterServiceMode(const WindowOnSimulator& w)
{
    w.window->state().serviceMode = true;
    w.window->Wybor_Urzadzenia(1, false);
}

int textFrames(const WindowOnSimulator& w)
{
    return w.framesWith(device::CmdReadText) + w.framesWith(device::CmdWriteText);
}

// How many frames a window's start and a transfer of texts 0..last take, so that a unit can
// be made to fall silent right after them.
int framesThrough(bool write, int last)
{
    BoxRecorder boxes; // the write's question, answered Yes
    WindowOnSimulator w;
    enterServiceMode(w);
    pollNow(*w.window);
    setRange(w, 0, 0, last);
    // Texts the unit does not hold yet: a write of texts the unit holds sends none.
    for (int n = 0; write && n <= last; ++n)
        field(w, 1, n)->setText(QStringLiteral("T%1").arg(n));
    w.find<QPushButton>(write ? "D1_BitBtn_Jezyki_VELX_Zapis" : "D1_BitBtn_Jezyki_VELX_Odczyt")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    return static_cast<int>(w.unit->receivedFrames().size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(TextsTab, ShownInServiceModeWithItsNamedControlsAndCaptions)
{
    WindowOnSimulator w;
    auto* page = w.find("D1_TabSheet_Jezyki");
    auto* pages = w.find<QTabWidget>("PageControl");
    ASSERT_TRUE(page && pages);
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(page)));
    // Start-up does not build the service pages; service mode does, when it first shows them.
    EXPECT_EQ(w.window->textsCommands().tab(), nullptr);
    EXPECT_EQ(w.window->serviceCommands().usbTestPage(), nullptr);
    w.window->state().serviceMode = true;
    w.window->Wybor_Urzadzenia(1, false);
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(page)));

    for (int group = 1; group <= 2; ++group) {
        for (int number : {0, 20, 21, 83}) {
            ASSERT_TRUE(field(w, group, number)) << group << " " << number;
            EXPECT_EQ(field(w, group, number)->maxLength(), 6);
            EXPECT_EQ(field(w, group, number)->property("tag").toInt(), (group - 1) * 84 + number);
            EXPECT_TRUE(tick(w, group, number));
        }
        for (const char* button : {"Wyczysc_zaznaczenia", "Zaznacz_wszystkie", "Wyczysc_Pola"})
            EXPECT_TRUE(w.window->findChild<QPushButton*>(QStringLiteral("D1_BitBtn_Jezyk_%1_%2").arg(group).arg(button)));
    }
    // Column k holds 21k..21k+20 from top to bottom.
    auto* grid = w.find("D1_GroupBox_Jezyk_2")->findChild<QGridLayout*>();
    ASSERT_TRUE(grid);
    auto cell = [&](int number) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(field(w, 2, number)), &row, &column, &rows, &columns);
        return std::pair{row, column};
    };
    EXPECT_EQ(cell(21).first, cell(0).first);
    EXPECT_GT(cell(21).second, cell(20).second);
    EXPECT_EQ(cell(20).first, 20);
    EXPECT_EQ(cell(83).first, 20);

    EXPECT_EQ(w.find<QGroupBox>("D1_GroupBox_Jezyk_1")->title(), QStringLiteral(" Standard language - Texts "));
    EXPECT_EQ(w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Odczyt")->text(), QStringLiteral("Read"));
    EXPECT_EQ(w.find<QComboBox>("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Zaznaczenie")->itemText(1),
              QStringLiteral("Selected fields only"));
    EXPECT_EQ(w.find<QProgressBar>("D1_Gauge_Jezyki_Zapis_Odczyt_VELX")->maximum(), 84);
    w.window->changeInterfaceLanguage(kPolish);
    EXPECT_EQ(w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Zapis")->text(), uiText(kPolish, 334));
    EXPECT_EQ(w.find<QGroupBox>("D1_GroupBox_Jezyki_Zapis_Odczyt_VELX")->title(), uiText(kPolish, 340));
}

TEST(TextsTab, FieldsKeepTheTableInStep)
{
    BoxRecorder boxes; // "Clear all" asks first (answered Yes)
    WindowOnSimulator w;
    enterServiceMode(w);
    field(w, 2, 5)->setText(QStringLiteral("ŁÓDŹ"));
    EXPECT_EQ(slotShown(w, 89), QStringLiteral("ŁÓDŹ"));
    field(w, 1, 0)->setText(QStringLiteral("ЖAB"));
    EXPECT_EQ(slotShown(w, 0), QStringLiteral("?AB"));
    field(w, 1, 1)->setText(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(field(w, 1, 1)->text(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(slotShown(w, 1), QStringLiteral("ABCDEF"));

    w.find<QPushButton>("D1_BitBtn_Jezyk_1_Zaznacz_wszystkie")->click();
    EXPECT_TRUE(tick(w, 1, 0)->isChecked() && tick(w, 1, 83)->isChecked());
    EXPECT_FALSE(tick(w, 2, 0)->isChecked());
    w.find<QPushButton>("D1_BitBtn_Jezyk_1_Wyczysc_Pola")->click();
    EXPECT_EQ(boxes.texts(), QStringList{uiText(kEnglish, 920)});
    EXPECT_TRUE(field(w, 1, 0)->text().isEmpty());
    EXPECT_EQ(w.window->textsSession().textArea()[7], 0); // slot 1's length
    EXPECT_EQ(slotShown(w, 89), QStringLiteral("ŁÓDŹ")); // the other language stays
    EXPECT_TRUE(tick(w, 1, 40)->isChecked());             // and so do the ticks
    w.find<QPushButton>("D1_BitBtn_Jezyk_1_Wyczysc_zaznaczenia")->click();
    EXPECT_FALSE(tick(w, 1, 40)->isChecked());

    // The range lists follow each other; in the ticked-texts mode they are hidden.
    setRange(w, 0, 50, 83);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do", 10);
    EXPECT_EQ(w.find<QComboBox>("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od")->currentIndex(), 10);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od", 30);
    EXPECT_EQ(w.find<QComboBox>("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do")->currentIndex(), 30);
    EXPECT_FALSE(w.find("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od")->isHidden());
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Zaznaczenie", 1);
    EXPECT_TRUE(w.find("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Od")->isHidden());
    EXPECT_TRUE(w.find("D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_do")->isHidden());
}

// Text pasted, dropped, typed or committed by an input method cannot bring a line break or
// another control character into the unit's texts: a run of them inside is one space, at
// either end nothing.
TEST(TextsTab, NoControlCharacterGetsIntoATextByAnyWayIn)
{
    WindowOnSimulator w;
    enterServiceMode(w);
    const auto slotBytes = [&](int slot) {
        const auto bytes = w.window->textsSession().textArea().subspan(static_cast<std::size_t>(slot) * 7, 7);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()) + 1, bytes[0]);
    };
    struct Case {
        const char* way;
        QString given;
        QByteArray stored;
        std::function<void(QLineEdit*, const QString&)> enter;
    };
    const auto paste = [](QLineEdit* edit, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    const auto commit = [](QLineEdit* edit, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    };
    const auto drop = [](QLineEdit* edit, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at(edit->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &dropped);
    };
    const auto type = [](QLineEdit* edit, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
    };
    const Case cases[] = {
        {"a pasted line with its line break", QStringLiteral("AB\r\n"), "AB", paste},
        {"two pasted lines", QStringLiteral("AB\r\nCD"), "AB CD", paste},
        {"a pasted tab, escape and delete", QStringLiteral("\tA\x1b\x7f" "B"), "A B", paste},
        {"pasted C1 controls", QStringLiteral("A\u0085\u009b" "B"), "A B", paste},
        {"a line break from an input method", QStringLiteral("AB\nC"), "AB C", commit},
        {"a dropped line break", QStringLiteral("A\nB"), "A B", drop},
        {"typed control characters", QStringLiteral("A\r\x01\x1b" "B"), "AB", type},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QLineEdit* edit = field(w, 1, number);
        c.enter(edit, c.given);
        EXPECT_EQ(slotBytes(number), c.stored);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.stored));
        ++number;
    }
}

TEST(TextsTransfer, RangeOfOneReadsOneTextWhileTheWindowPaints)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    enterServiceMode(w);
    setUnitText(*w.unit, 5, "HELLO!");
    setUnitText(*w.unit, 6, "OTHER ");
    pollNow(*w.window);
    setRange(w, 0, 5, 5);
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    std::vector<int> progress;
    auto* gauge = w.find<QProgressBar>("D1_Gauge_Jezyki_Zapis_Odczyt_VELX");
    QObject::connect(gauge, &QProgressBar::valueChanged, [&](int value) { progress.push_back(value); });
    bool lockedDuring = false;
    QObject::connect(gauge, &QProgressBar::valueChanged, [&] { lockedDuring |= w.window->deviceSession().locked(); });

    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Odczyt")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    ticker.stop();
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(w.framesWith(device::CmdReadText), 2); // text 5 only, read twice to confirm it
    for (const QByteArray& frame : w.unit->receivedFrames()) {
        if (static_cast<std::uint8_t>(frame.at(0)) == device::CmdReadText) {
            EXPECT_EQ(static_cast<std::uint8_t>(frame.at(1)), textAddressOf(textSlotOf(0, 5)));
        }
    }
    EXPECT_EQ(field(w, 1, 5)->text(), QStringLiteral("HELLO!"));
    EXPECT_TRUE(field(w, 1, 6)->text().isEmpty());
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(lockedDuring);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), 84);
    EXPECT_EQ(gauge->value(), 0);
    EXPECT_FALSE(w.window->deviceSession().locked());

    EXPECT_EQ(w.find<QLabel>("Label_komunikat")->text(), uiText(kEnglish, 930).arg(1));

    // A write asks first, showing the texts it changes as the unit will show them; No
    // writes nothing.
    field(w, 1, 5)->setText(QStringLiteral("AB"));
    boxes.answers = {IdNo};
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Zapis")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    const std::vector<QStringList> preview{{"Languages", "  Standard language - Texts, text 5: \"HELLO!\" → \"    AB\""}};
    EXPECT_EQ(boxes.previews, preview);
    EXPECT_EQ(boxes.boxes.size(), 1u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(unitText(*w.unit, 5), QByteArray("HELLO!"));
    // Written back on Yes, a short text goes right-aligned; one bar over the backup of both
    // languages, the write and the check, the step named beside it.
    GaugeWatch write(gauge, w.find<QLabel>("Label_Krok_Jezyki_VELX"));
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Zapis")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    write.expectOneFilling();
    EXPECT_EQ(gauge->maximum(), 4 * 84);
    EXPECT_EQ(write.steps, (std::vector<QString>{"Backup", "Writing", "Checking", QString()}));
    EXPECT_EQ(unitText(*w.unit, 5), QByteArray("    AB"));
    EXPECT_EQ(unitText(*w.unit, 6), QByteArray("OTHER "));
    EXPECT_EQ(w.find<QLabel>("Label_komunikat")->text(), uiText(kEnglish, 931).arg(1));
    // Where the unit's texts from before the write were kept: the whole path, selectable.
    auto* backup = w.find<QLabel>("Label_Kopia_zapasowa");
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(backup->text().startsWith(uiText(kEnglish, 902))) << backup->text().toStdString();
    EXPECT_TRUE(backup->text().contains(QDir::toNativeSeparators(QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")))))
        << backup->text().toStdString();
}

TEST(TextsTransfer, SelectedModeWithNothingTickedExchangesNoText)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    enterServiceMode(w);
    pollNow(*w.window);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Zakres_Zaznaczenie", 1);
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Odczyt")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Zapis")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_TRUE(boxes.boxes.empty()); // nothing to write: nothing asked
    EXPECT_EQ(textFrames(w), 0);
    EXPECT_EQ(w.framesWith(device::CmdVersion), 3); // the poll's and one per transfer

    tick(w, 2, 7)->setChecked(true);
    choose(w, "D1_ComboBox_Jezyki_Zapis_Odczyt_VELX_Wybor_Jezyka", 1);
    field(w, 2, 7)->setText(QStringLiteral("Z"));
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Zapis")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    EXPECT_EQ(w.framesWith(device::CmdWriteText), 1);
    // The backup of every text and the check of the one written, each read twice (confirmed).
    EXPECT_EQ(w.framesWith(device::CmdReadText), 2 * (168 + 1));
    EXPECT_EQ(unitText(*w.unit, 128 + 7), QByteArray("     Z"));
}

TEST(TextsTransfer, ReadThatStopsAtText10LeavesTableAndFields)
{
    const int silentAfter = framesThrough(false, 9);
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("silent-after=%1").arg(silentAfter));
    enterServiceMode(w);
    for (int a = 0; a < 20; ++a)
        setUnitText(*w.unit, a, "NEWNEW");
    field(w, 1, 3)->setText(QStringLiteral("OLD"));
    pollNow(*w.window);
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Odczyt")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Transmission error occurred!\nData have not been read."));
    EXPECT_EQ(boxes.boxes[0].flags, MbError);
    EXPECT_EQ(field(w, 1, 3)->text(), QStringLiteral("OLD"));
    EXPECT_EQ(slotShown(w, 3), QStringLiteral("OLD"));
    EXPECT_TRUE(field(w, 1, 0)->text().isEmpty());
    EXPECT_EQ(slotShown(w, 9), QString());
    EXPECT_EQ(w.find<QProgressBar>("D1_Gauge_Jezyki_Zapis_Odczyt_VELX")->value(), 0);
}

TEST(TextsTransfer, WriteThatFailsPartWayIsTold)
{
    // Through the writing of text 4, before the check reads texts 0..4 back (each read twice:
    // reads are confirmed).
    const int silentAfter = framesThrough(true, 4) - 2 * 5;
    BoxRecorder boxes;
    WindowOnSimulator w(QStringLiteral("silent-after=%1").arg(silentAfter));
    enterServiceMode(w);
    for (int n = 0; n < 84; ++n)
        field(w, 1, n)->setText(QStringLiteral("T%1").arg(n));
    pollNow(*w.window);
    w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Zapis")->click();
    EXPECT_TRUE(waitForDevice(*w.window));
    ASSERT_EQ(boxes.boxes.size(), 2u); // the question, then what went wrong
    EXPECT_EQ(boxes.boxes[1].text, uiText(kEnglish, 705) + '\n' + uiText(kEnglish, 706) + '\n' + uiText(kEnglish, 707));
    EXPECT_EQ(unitText(*w.unit, 4), QByteArray("    T4"));
    EXPECT_EQ(unitText(*w.unit, 5), QByteArray("      "));
    EXPECT_EQ(slotShown(w, 50), QStringLiteral("T50"));
}

TEST(TextsFiles, SaveOpenExportAndTheirRefusals)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    enterServiceMode(w);
    QString answer;
    QStringList titles;
    w.window->setFileDialogHandler([&](bool, const QString& title, const QString&, const QString&) {
        titles << title;
        return answer;
    });
    // Fresh: 161, all texts empty.
    answer = w.dir.filePath("fresh.vej");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Zapis")->click();
    const QByteArray fresh = readFile(answer);
    ASSERT_EQ(fresh.size(), 1188);
    EXPECT_EQ(fresh.left(12), QByteArray::fromHex("04000000" "01000000" "a1000000"));
    EXPECT_EQ(fresh.mid(12), QByteArray(1176, '\0'));
    EXPECT_EQ(w.window->textsSession().fileName(), answer);
    EXPECT_EQ(titles.last(), QStringLiteral("Save intercom VELX texts as..."));

    answer = w.dir.filePath("empty.txt");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Eksport_TXT")->click();
    EXPECT_TRUE(readFile(answer).startsWith("Standard language\r\n0: \r\n1: \r\n"));
    EXPECT_EQ(w.window->textsSession().exportFileName(), answer);

    // A file with bytes after the lengths and a length above 6 opens and saves unchanged, and
    // leaves the settings (their image and its intro slot) alone.
    QByteArray full = QByteArray::fromHex("04000000" "01000000" "35000000");
    for (int i = 0; i < 1176; ++i)
        full.append(static_cast<char>(0x41 + i % 26));
    full[12] = 3;
    full[19] = 8;
    writeFile(w.dir.filePath("full.vej"), full);
    const ConfigImage before = w.window->settingsSession().image();
    answer = w.dir.filePath("full.vej");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Odczyt")->click();
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(titles.last(), QStringLiteral("Open saved intercom VELX texts"));
    EXPECT_EQ(field(w, 1, 0)->text(), QStringLiteral("BCD"));
    EXPECT_EQ(field(w, 1, 1)->text(), QStringLiteral("IJKLMN"));
    EXPECT_TRUE(before == w.window->settingsSession().image());
    EXPECT_EQ(w.window->settingsSession().centralVersionCode(), 161); // opening does not change it
    answer = w.dir.filePath("again.vej");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Zapis")->click();
    EXPECT_EQ(readFile(answer).mid(12), full.mid(12));

    // Versions 52 and 54, and a file shorter than its header: 700, nothing changes.
    for (const QByteArray& bad : {QByteArray(full).replace(8, 1, "\x34"), QByteArray(full).replace(8, 1, "\x36"),
                                  full.left(11)}) {
        boxes.boxes.clear();
        writeFile(w.dir.filePath("bad.vej"), bad);
        answer = w.dir.filePath("bad.vej");
        w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Odczyt")->click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 700) + '\n' + QDir::toNativeSeparators(answer));
        EXPECT_EQ(field(w, 1, 0)->text(), QStringLiteral("BCD"));
    }
    // A text holding a line break is not taken in: the file is refused and named.
    boxes.boxes.clear();
    writeFile(w.dir.filePath("break.vej"), QByteArray(full).replace(12 + 7, 3, QByteArray("\x02\r\n", 3)));
    answer = w.dir.filePath("break.vej");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Odczyt")->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 1030) + '\n' + QDir::toNativeSeparators(answer));
    EXPECT_EQ(field(w, 1, 0)->text(), QStringLiteral("BCD"));
    // A short file is taken as far as it goes, and the user is told.
    boxes.boxes.clear();
    QByteArray shortFile = QByteArray::fromHex("04000000" "01000000" "a1000000") + QByteArray("\x02XY\0\0\0\0", 7);
    writeFile(w.dir.filePath("short.vej"), shortFile);
    answer = w.dir.filePath("short.vej");
    w.find<QPushButton>("D1_BitBtn_Jezyki_Plik_Odczyt")->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("7 of the 1176"))) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(field(w, 1, 0)->text(), QStringLiteral("XY"));
    EXPECT_EQ(field(w, 1, 1)->text(), QStringLiteral("IJKLMN"));
}

TEST(TextsTab, EditsAreUnsavedWorkTheCaptionMarksAndExitAsksAbout)
{
    BoxRecorder boxes;
    WindowOnSimulator w;
    TForm_Main& window = *w.window;
    enterServiceMode(w);
    window.show();
    EXPECT_FALSE(window.hasUnsavedWork());
    QTest::keyClicks(field(w, 1, 3), QStringLiteral("KLUCZ"));
    QCoreApplication::processEvents(); // the mark follows the key
    EXPECT_TRUE(window.textsCommands().unsaved());
    EXPECT_TRUE(window.isWindowModified());

    // "Clear all" asks; No keeps the texts.
    boxes.answers = {IdNo};
    w.find<QPushButton>("D1_BitBtn_Jezyk_1_Wyczysc_Pola")->click();
    EXPECT_EQ(field(w, 1, 3)->text(), QStringLiteral("KLUCZ"));
    // Exit asks Save / Discard / Cancel about the texts; Cancel keeps the window.
    boxes.boxes.clear();
    boxes.answers = {IdCancel};
    EXPECT_FALSE(window.close());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, uiText(kEnglish, 919));
    EXPECT_EQ(boxes.boxes[0].flags, MbSaveChanges);

    // Saved to a texts file: nothing unsaved, and exit asks only whether to exit.
    const QString path = w.dir.filePath(QStringLiteral("teksty.vej"));
    window.setFileDialogHandler([&](bool, const QString&, const QString&, const QString&) { return path; });
    window.textsCommands().Action_Plik_Zapisz_jako_teksty();
    EXPECT_FALSE(window.textsCommands().unsaved());
    EXPECT_FALSE(window.isWindowModified());
    boxes.boxes.clear();
    boxes.answers = {IdNo};
    EXPECT_FALSE(window.close());
    EXPECT_EQ(boxes.texts(), QStringList{uiText(kEnglish, 752)});
}

TEST(TextsTab, GroupTitlesStayClearOfTheirFirstRow)
{
    // In the program's own look, each framed group's title along its top, above its first row.
    applyIcebergClassico(application());
    const auto plainLook = qScopeGuard([] { application().setStyleSheet(QString()); });
    WindowOnSimulator w;
    enterServiceMode(w);
    w.window->startWithoutSplash();
    EXPECT_TRUE(waitForDevice(*w.window));
    w.window->resize(w.window->firstWindowSize());
    w.window->show();
    auto* pages = w.find<QTabWidget>("PageControl");
    pages->setCurrentIndex(pages->indexOf(w.find("D1_TabSheet_Jezyki")));
    QCoreApplication::processEvents();
    QStringList crowded;
    int titled = 0;
    for (const QGroupBox* box : pages->currentWidget()->findChildren<QGroupBox*>()) {
        if (!box->isVisible() || box->title().isEmpty())
            continue;
        ++titled;
        for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->y() < box->fontMetrics().height())
                crowded << QStringLiteral("%1: %2 at %3").arg(box->title(), child->objectName()).arg(child->y());
    }
    EXPECT_GT(titled, 0);
    EXPECT_EQ(crowded, QStringList());
}

TEST(TextsTransfer, TheStepNamedBesideTheBarNeverWidensThePage)
{
    // The window as it first opens, in the program's own look: the texts page fits its width.
    // While a transfer runs, the step's name appears beside the texts tab's bar; the window
    // must not need more width for it (the page scrolled sideways during every job).
    applyIcebergClassico(application());
    const auto plainLook = qScopeGuard([] { application().setStyleSheet(QString()); });
    for (int language : {kPolish, kGerman, kEnglish}) {
        SCOPED_TRACE(language);
        WindowOnSimulator w({}, language);
        enterServiceMode(w);
        w.window->startWithoutSplash();
        w.window->resize(w.window->firstWindowSize());
        w.window->show();
        auto* pages = w.find<QTabWidget>("PageControl");
        pages->setCurrentIndex(pages->indexOf(w.find("D1_TabSheet_Jezyki")));
        QCoreApplication::processEvents();
        auto* scroll = w.find<QScrollArea>("ScrollArea_Main");
        const int room = scroll->viewport()->width();
        ASSERT_LE(scroll->widget()->minimumSizeHint().width(), room);

        auto* gauge = w.find<QProgressBar>("D1_Gauge_Jezyki_Zapis_Odczyt_VELX");
        auto* step = w.find<QLabel>("Label_Krok_Jezyki_VELX");
        const int barMinimum = gauge->minimumWidth();
        int widest = 0;
        QString named;
        QObject context;
        QObject::connect(gauge, &QProgressBar::valueChanged, &context, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            widest = std::max(widest, scroll->widget()->minimumSizeHint().width());
            if (step->isVisible())
                named = step->text();
        });
        setRange(w, 0, 0, 3);
        w.find<QPushButton>("D1_BitBtn_Jezyki_VELX_Odczyt")->click();
        ASSERT_TRUE(waitForDevice(*w.window));
        EXPECT_EQ(named, uiText(language, 1130)); // "Reading" was named beside the moving bar
        EXPECT_LE(widest, room);
        EXPECT_EQ(gauge->minimumWidth(), barMinimum); // the bar has its own room back after the job
    }
}
