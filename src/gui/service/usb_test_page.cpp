/*
 * Builds the service mode's USB test console and drives its exchanges through the host's
 * callbacks. Each send reads its byte choices from the combo boxes at once, hands a work lambda to
 * host_.runOnCable and keeps the outcome in a shared_ptr; the done callback first filters failed
 * runs through refusedRun, then logs to the memo or shows an error box. The short command rows'
 * choices and captions are read from the INI by Odczytaj_Ustawienia_USB_Test_z_INI and written
 * back after each short send and each rename. The listening and RTS buttons only switch state
 * through the host and repaint their own enabled state.
 */
#include "service/usb_test_page.h"

#include "shell/screen_room.h"
#include "common/ini_file.h"
#include "protocol/protocol.h"
#include "service/rename_dialog.h"
#include "shell/message_box.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velx {

namespace {

// Item i's text is the number i, so a box's currentIndex is the byte value the handlers read; the
// default of 256 items covers 0..255.
QComboBox* byteBox(QWidget* parent, const QString& name, int items = 256)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < items; ++i)
        box->addItem(QString::number(i));
    box->setMaxVisibleItems(20);
    return box;
}

// Green when on, red when off; the colour only shows because listenPanel_ has autoFillBackground
// set.
void colourPanel(QWidget* panel, bool on)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, on ? QColor(0, 200, 0) : QColor(220, 0, 0));
    panel->setPalette(palette);
}

// The buttons' right-click goes to the page's pop-up.
class SendButton : public QPushButton {
public:
    // `tag` is the row number 1..10, the same tag the left-click handler receives for this row.
    SendButton(int tag, UsbTestPage* page, QWidget* parent) : QPushButton(parent), tag_(tag), page_(page) {}

protected:
    // The event is forwarded with the row and the screen position, so the page's single pop-up
    // knows which button it was opened on; the base handler is not called.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        page_->D1_Button_USB_Test_Wyslij_1ContextPopup(tag_, event->globalPos());
    }

private:
    int tag_;
    UsbTestPage* page_;
};

} // namespace

// Every widget is parented to the page or one of its groups, so Qt deletes them with the page. The
// captions are filled last by applyInterfaceStrings, which dereferences all these widgets and so
// must run after they exist.
UsbTestPage::UsbTestPage(UsbTestHost host, QWidget* parent) : QWidget(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("UsbTestPage"));

    // Short commands.
    shortGroup_ = new QGroupBox(this);
    auto* shortGrid = new QGridLayout(shortGroup_);
    // Row 0 holds the two column headings over the command and argument boxes.
    for (int i = 0; i < 2; ++i) {
        shortHeads_[static_cast<std::size_t>(i)] = new QLabel(shortGroup_);
        shortGrid->addWidget(shortHeads_[static_cast<std::size_t>(i)], 0, i);
    }
    // Row r sits in grid row r+1, below the headings; its button gets tag r+1, so the first row is
    // tag 1.
    for (int row = 0; row < service::kShortCommandCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const QString n = QString::number(row + 1);
        commandBoxes_[r] = byteBox(shortGroup_, QStringLiteral("D1_ComboBox_USB_Test_Rozkaz_") + n);
        argumentBoxes_[r] = byteBox(shortGroup_, QStringLiteral("D1_ComboBox_USB_Test_Adres_") + n);
        auto* button = new SendButton(row + 1, this, shortGroup_);
        button->setObjectName(QStringLiteral("D1_Button_USB_Test_Wyslij_") + n);
        button->setProperty("tag", row + 1);
        button->setText(service::defaultShortCommandCaption());
        // `row` is captured by value, so each button passes its own tag; the loop variable is gone
        // by the time a click comes.
        connect(button, &QPushButton::clicked, this, [this, row] { D1_Button_USB_Test_Wyslij_1Click(row + 1); });
        sendButtons_[r] = button;
        shortGrid->addWidget(commandBoxes_[r], row + 1, 0);
        shortGrid->addWidget(argumentBoxes_[r], row + 1, 1);
        shortGrid->addWidget(button, row + 1, 2);
    }

    // 8-byte test.
    blockGroup_ = new QGroupBox(this);
    auto* blockGrid = new QGridLayout(blockGroup_);
    for (std::size_t i = 0; i < blockLabels_.size(); ++i) {
        blockLabels_[i] = new QLabel(blockGroup_);
        blockGrid->addWidget(blockLabels_[i], 0, static_cast<int>(i));
    }
    // The block test's command is fixed, so it is a label showing device::CmdWriteBlock, not a
    // box.
    auto* fixedCommand = new QLabel(QString::number(device::CmdWriteBlock), blockGroup_);
    fixedCommand->setObjectName(QStringLiteral("D1_Label_USB_Test_Rozkaz_8_bajtow"));
    blockGrid->addWidget(fixedCommand, 1, 0);
    blockBox_ = byteBox(blockGroup_, QStringLiteral("D1_ComboBox_USB_Test_Adres_dla_8_bajtow"));
    blockGrid->addWidget(blockBox_, 1, 1);
    // The eight value boxes take grid columns 2..9, after the command label and the address box;
    // the send button goes in column 10.
    for (int i = 0; i < 8; ++i) {
        valueBoxes_[static_cast<std::size_t>(i)] =
            byteBox(blockGroup_, QStringLiteral("D1_ComboBox_USB_Test_Wartosc_%1").arg(i + 1));
        blockGrid->addWidget(valueBoxes_[static_cast<std::size_t>(i)], 1, i + 2);
    }
    sendBlock_ = new QPushButton(blockGroup_);
    sendBlock_->setObjectName(QStringLiteral("D1_Button_USB_Test_Wyslij_8_bajtow"));
    blockGrid->addWidget(sendBlock_, 1, 10);
    connect(sendBlock_, &QPushButton::clicked, this, &UsbTestPage::D1_Button_USB_Test_Wyslij_8_bajtowClick);

    // Text test.
    textGroup_ = new QGroupBox(this);
    auto* textGrid = new QGridLayout(textGroup_);
    for (std::size_t i = 0; i < textLabels_.size(); ++i) {
        textLabels_[i] = new QLabel(textGroup_);
        textGrid->addWidget(textLabels_[i], 0, static_cast<int>(i));
    }
    textLanguage_ = new QComboBox(textGroup_);
    textLanguage_->setObjectName(QStringLiteral("D1_ComboBox_USB_Test_Wybor_Jezyka"));
    // Two placeholder items whose texts are set by applyInterfaceStrings; the selected index is
    // what testTextAddress receives.
    textLanguage_->addItems({QString(), QString()});
    textNumber_ = byteBox(textGroup_, QStringLiteral("D1_ComboBox_USB_Test_Nr_tekstu"), service::kTestTextNumbers);
    text_ = new QLineEdit(textGroup_);
    text_->setObjectName(QStringLiteral("D1_ComboBox_USB_Test_Tekst"));
    text_->setMaxLength(service::kTestTextLength);
    // Wide enough for about seven "W" characters plus 16 pixels of frame.
    text_->setMaximumWidth(text_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")) + 16);
    sendText_ = new QPushButton(textGroup_);
    sendText_->setObjectName(QStringLiteral("D1_Button_USB_Test_Wyslij_Tekst"));
    textGrid->addWidget(textLanguage_, 1, 0);
    textGrid->addWidget(textNumber_, 1, 1);
    textGrid->addWidget(text_, 1, 2);
    textGrid->addWidget(sendText_, 1, 3);
    connect(sendText_, &QPushButton::clicked, this, &UsbTestPage::D1_Button_USB_Test_Wyslij_TekstClick);

    // Listening and RTS.
    listenGroup_ = new QGroupBox(this);
    auto* listenRow = new QHBoxLayout(listenGroup_);
    listenOn_ = new QPushButton(listenGroup_);
    listenOn_->setObjectName(QStringLiteral("D1_Button_USB_Test_Wlacz_Nasluchiwanie_USB"));
    listenOff_ = new QPushButton(listenGroup_);
    listenOff_->setObjectName(QStringLiteral("D1_Button_USB_Test_Wylacz_Nasluchiwanie_USB"));
    listenPanel_ = new QWidget(listenGroup_);
    listenPanel_->setObjectName(QStringLiteral("D1_Panel_USB_Test_Nasluchiwanie_USB"));
    listenPanel_->setAutoFillBackground(true);
    listenPanel_->setFixedSize(24, 24);
    listenRow->addWidget(listenOn_);
    listenRow->addWidget(listenOff_);
    listenRow->addWidget(listenPanel_);
    connect(listenOn_, &QPushButton::clicked, this, &UsbTestPage::D1_Button_USB_Test_Wlacz_Nasluchiwanie_USBClick);
    connect(listenOff_, &QPushButton::clicked, this, &UsbTestPage::D1_Button_USB_Test_Wylacz_Nasluchiwanie_USBClick);
    // The page starts with listening off: red panel, only the switch-on button enabled.
    showListening(false);

    rtsOn_ = new QPushButton(this);
    rtsOn_->setObjectName(QStringLiteral("Button_wlaczRTS"));
    rtsOff_ = new QPushButton(this);
    rtsOff_->setObjectName(QStringLiteral("Button_wylaczRTS"));
    // The RTS buttons start in the "not set" state, with only the set button enabled.
    showRtsButtons(false);
    connect(rtsOn_, &QPushButton::clicked, this, &UsbTestPage::Button_wlaczRTSClick);
    connect(rtsOff_, &QPushButton::clicked, this, &UsbTestPage::Button_wylaczRTSClick);

    clear_ = new QPushButton(this);
    clear_->setObjectName(QStringLiteral("D1_Button_USB_Test_Wyczysc"));
    connect(clear_, &QPushButton::clicked, this, &UsbTestPage::D1_Button_USB_Test_WyczyscClick);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("D1_Memo_USB_Test_1"));
    memo_->setReadOnly(true);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu_USB_Test"));
    QAction* rename = popup_->addAction(QString());
    rename->setObjectName(QStringLiteral("Zmien_nazwe"));
    connect(rename, &QAction::triggered, this, &UsbTestPage::Zmien_nazweClick);
    // One rename dialog is kept and reused; its buttonTag carries the row from the right-click to
    // Zmien_nazweClick.
    renameDialog_ = new TForm_Zmiana_Nazwy_Przycisku(this);

    // The short commands fill the left column; the right column stacks the block test, the text
    // test, the control row and the log, which takes the spare height.
    auto* left = new QVBoxLayout;
    left->addWidget(shortGroup_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(blockGroup_);
    right->addWidget(textGroup_);
    auto* controls = new QHBoxLayout;
    controls->addWidget(listenGroup_);
    controls->addWidget(rtsOn_);
    controls->addWidget(rtsOff_);
    controls->addStretch(1);
    controls->addWidget(clear_);
    right->addLayout(controls);
    right->addWidget(memo_, 1);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    applyInterfaceStrings();
}

QString UsbTestPage::text(int row) const
{
    // Falls back to language 0 when the host gives no language callback.
    return uiText(host_.language ? host_.language() : 0, row);
}

// Block labels take rows 391..400 and text labels rows 403..405 in order; the pop-up's first
// action is the rename action, the only one it has.
void UsbTestPage::applyInterfaceStrings()
{
    shortGroup_->setTitle(text(382));
    shortHeads_[0]->setText(text(383));
    shortHeads_[1]->setText(text(384));
    blockGroup_->setTitle(text(390));
    for (std::size_t i = 0; i < blockLabels_.size(); ++i)
        blockLabels_[i]->setText(text(391 + static_cast<int>(i)));
    sendBlock_->setText(text(401));
    textGroup_->setTitle(text(402));
    for (std::size_t i = 0; i < textLabels_.size(); ++i)
        textLabels_[i]->setText(text(403 + static_cast<int>(i)));
    textLanguage_->setItemText(0, text(406));
    textLanguage_->setItemText(1, text(407));
    sendText_->setText(text(408));
    listenGroup_->setTitle(text(410));
    listenOn_->setText(text(411));
    listenOff_->setText(text(412));
    clear_->setText(text(381));
    popup_->actions().first()->setText(text(490));
}

service::ShortCommands UsbTestPage::shortCommands() const
{
    // Each entry records the row's command index, argument index and current button caption, the
    // form writeShortCommands stores.
    service::ShortCommands commands;
    for (std::size_t r = 0; r < commands.size(); ++r)
        commands[r] = {commandBoxes_[r]->currentIndex(), argumentBoxes_[r]->currentIndex(), sendButtons_[r]->text()};
    return commands;
}

void UsbTestPage::showShortCommands(const service::ShortCommands& commands)
{
    for (std::size_t r = 0; r < commands.size(); ++r) {
        commandBoxes_[r]->setCurrentIndex(commands[r].command);
        argumentBoxes_[r]->setCurrentIndex(commands[r].argument);
        sendButtons_[r]->setText(commands[r].caption);
    }
}

void UsbTestPage::Odczytaj_Ustawienia_USB_Test_z_INI()
{
    // Pushes the stored command, argument and caption of each row back into the boxes and buttons.
    showShortCommands(service::readShortCommands(IniFile::load(host_.iniPath())));
}

void UsbTestPage::Zapisz_Ustawienia_USB_Test_do_INI()
{
    // The whole file is loaded first, so saving rewrites it with its other contents as they were
    // read plus the short commands.
    IniFile ini = IniFile::load(host_.iniPath());
    if (ini.failure())
        return; // a file that could not be read as text is never replaced
    service::writeShortCommands(ini, shortCommands());
    ini.save();
}

void UsbTestPage::log(const QString& line)
{
    memo_->appendPlainText(line);
}

namespace {

// Returns true for every outcome but Ran, after a warning box, so callers log nothing for a run
// that never reached the device. Refused shows the host's last refusal reason, or Unknown when the
// host has no such callback; rows 418 and 417 give the no-cable and open-failed texts.
bool refusedRun(UsbTestHost::Run run, const UsbTestHost& host)
{
    const int language = host.language();
    if (run == UsbTestHost::Run::Refused) {
        MessageBox(cableRefusedText(language, host.lastRefusal ? host.lastRefusal() : device::OpenRefusal::Unknown),
                   QString(), MbWarning);
        return true;
    }
    if (run == UsbTestHost::Run::NoCable) {
        MessageBox(uiText(language, 418), QString(), MbWarning);
        return true;
    }
    if (run == UsbTestHost::Run::OpenFailed) {
        MessageBox(uiText(language, 417), QString(), MbWarning);
        return true;
    }
    return false;
}

} // namespace

void UsbTestPage::D1_Button_USB_Test_Wyslij_1Click(int tag)
{
    // Ignores tags outside the rows, such as 0 or 11.
    if (tag < 1 || tag > service::kShortCommandCount)
        return;
    const auto r = static_cast<std::size_t>(tag - 1);
    // Read now, not in the lambdas, because the work runs later on the device thread and the done
    // callback may come after the boxes change.
    const int command = commandBoxes_[r]->currentIndex();
    const int argument = argumentBoxes_[r]->currentIndex();
    // Shared so the work lambda on the device thread can fill it and the done callback can read it
    // later; both copies keep it alive after this method returns.
    auto result = std::make_shared<service::ShortCommandResult>();
    host_.runOnCable([result, command, argument](device::Cable& cable) {
        *result = service::sendShortCommand(cable, command, argument);
    }, [this, result, command, argument](UsbTestHost::Run run) {
        if (!refusedRun(run, host_)) {
            // Logs the command and argument as sent, then the reply and a blank separator line;
            // for command 5 and argument 12 the first line reads text(415) 5 text(416) 12.
            log(text(415) + QString::number(command) + text(416) + QString::number(argument));
            log(service::replyLine(result->reply));
            log(QString());
        }
    });
    // runOnCable returns at once, so the rows are saved right away, whether or not the exchange
    // runs or succeeds.
    Zapisz_Ustawienia_USB_Test_do_INI();
}

void UsbTestPage::D1_Button_USB_Test_Wyslij_8_bajtowClick()
{
    const int block = blockBox_->currentIndex();
    std::array<std::uint8_t, 8> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint8_t>(valueBoxes_[i]->currentIndex());
    auto written = std::make_shared<service::ManualWriteOutcome>();
    host_.runOnCable([written, block, values](device::Cable& cable) { *written = service::writeTestBlock(cable, block, values); },
                     [this, written](UsbTestHost::Run run) { showBlockWritten(run, *written); });
}

// A start or data exchange that was not acknowledged shows text 419 with 420 or 421 below and logs
// nothing; only Done logs text 422 and the final reply.
void UsbTestPage::showBlockWritten(UsbTestHost::Run run, const service::ManualWriteOutcome& outcome)
{
    if (refusedRun(run, host_))
        return;
    switch (outcome.result) {
    case service::ManualWriteResult::StartNotAcknowledged:
        MessageBox(text(419) + QLatin1Char('\n') + text(420), QString(), MbError);
        return;
    case service::ManualWriteResult::DataNotAcknowledged:
        MessageBox(text(419) + QLatin1Char('\n') + text(421), QString(), MbError);
        return;
    case service::ManualWriteResult::Done:
        break;
    }
    log(text(422));
    log(service::replyLine(outcome.finalReply));
    log(QString());
}

void UsbTestPage::D1_Button_USB_Test_Wyslij_TekstClick()
{
    // The address is derived from the chosen language index and text number; it is captured for
    // the done callback so the log shows where the text went.
    const int address = service::testTextAddress(textLanguage_->currentIndex(), textNumber_->currentIndex());
    const QByteArray bytes = service::testTextBytes(text_->text());
    auto written = std::make_shared<service::ManualWriteOutcome>();
    host_.runOnCable([written, address, bytes](device::Cable& cable) { *written = service::writeTestText(cable, address, bytes); },
                     [this, written, address](UsbTestHost::Run run) { showTextWritten(run, *written, address); });
}

// Unlike the block test, the start reply is logged whenever it was read, so a run that fails on
// the data shows the start exchange in the log and then the data error box.
void UsbTestPage::showTextWritten(UsbTestHost::Run run, const service::ManualWriteOutcome& outcome, int address)
{
    if (refusedRun(run, host_))
        return;
    if (outcome.result == service::ManualWriteResult::StartNotAcknowledged)
        MessageBox(text(419) + QLatin1Char('\n') + text(420), QString(), MbError);
    if (outcome.startReplyRead) {
        log(text(415) + QString::number(device::CmdWriteText) + text(416) + QString::number(address));
        log(service::replyLine(outcome.startReply));
        log(QString());
    }
    if (outcome.result == service::ManualWriteResult::DataNotAcknowledged)
        MessageBox(text(419) + QLatin1Char('\n') + text(421), QString(), MbError);
    if (outcome.result == service::ManualWriteResult::Done) {
        log(text(422));
        log(service::replyLine(outcome.finalReply));
        log(QString());
    }
}

void UsbTestPage::D1_Button_USB_Test_WyczyscClick()
{
    memo_->clear();
}

void UsbTestPage::showListening(bool on)
{
    colourPanel(listenPanel_, on);
    // Only the button that changes the state is enabled.
    listenOn_->setEnabled(!on);
    listenOff_->setEnabled(on);
}

void UsbTestPage::D1_Button_USB_Test_Wlacz_Nasluchiwanie_USBClick()
{
    // The page switches its own display even when the host has no listening callback.
    if (host_.setListening)
        host_.setListening(true);
    showListening(true);
}

void UsbTestPage::D1_Button_USB_Test_Wylacz_Nasluchiwanie_USBClick()
{
    if (host_.setListening)
        host_.setListening(false);
    showListening(false);
}

void UsbTestPage::logHeard(const QByteArray& bytes)
{
    // Text 413 heads the heard bytes, followed by the bytes as a reply line and a blank line.
    log(text(413));
    log(service::replyLine(bytes));
    log(QString());
}

void UsbTestPage::showRtsButtons(bool high)
{
    // These captions are fixed strings, not rows of the interface texts, so applyInterfaceStrings
    // does not change them.
    rtsOn_->setText(high ? QStringLiteral("RTS ustawiony") : QStringLiteral("Ustaw RTS"));
    rtsOn_->setEnabled(!high);
    rtsOff_->setText(high ? QStringLiteral("Kasuj RTS") : QStringLiteral("RTS skasowany"));
    rtsOff_->setEnabled(high);
}

void UsbTestPage::Button_wlaczRTSClick()
{
    // The buttons change only when the host reports the line driven; with no cable, a failed open
    // or busy device work they stay as they were.
    if (host_.driveRts)
        host_.driveRts(true, [this](bool driven) {
            if (driven)
                showRtsButtons(true);
        });
}

void UsbTestPage::Button_wylaczRTSClick()
{
    if (host_.driveRts)
        host_.driveRts(false, [this](bool driven) {
            if (driven)
                showRtsButtons(false);
        });
}

void UsbTestPage::D1_Button_USB_Test_Wyslij_1ContextPopup(int tag, const QPoint& globalPos)
{
    // The menu's action carries no row, so the row is stored on the dialog before the menu opens.
    renameDialog_->buttonTag = tag;
    popup_->popup(globalPos);
}

void UsbTestPage::Zmien_nazweClick()
{
    // Reads back the row stored by the right-click; an out-of-range value returns without showing
    // the dialog.
    const int tag = renameDialog_->buttonTag;
    if (tag < 1 || tag > service::kShortCommandCount)
        return;
    QPushButton* button = sendButtons_[static_cast<std::size_t>(tag - 1)];
    renameDialog_->prepare(host_.language(), button->text());
    if (QWidget* main = window()) {
        // The dialog is sized to its contents first, so fitToScreen places it by its real size
        // against the page's top-level window.
        renameDialog_->adjustSize();
        fitToScreen(renameDialog_, renameDialog_->size(), main);
    }
    // A cancelled dialog leaves the caption and the INI untouched; an accepted name is saved at
    // once so it survives a restart.
    if (renameDialog_->exec() != QDialog::Accepted)
        return;
    button->setText(renameDialog_->editedName());
    Zapisz_Ustawienia_USB_Test_do_INI();
}

} // namespace velx
