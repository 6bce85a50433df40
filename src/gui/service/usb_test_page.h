#pragma once
// D1_TabSheet_USB_Test's content: the USB test console of service mode. Ten short commands
// whose choices and captions live in velx.ini, the 8-byte block test, the text test, the
// listening switch, the RTS buttons and the log. The exchanges themselves are in the core
// (service_tools/usb_test.h); the main window runs them on the cable under its lock.

#include "link/cable.h"
#include "service_tools/usb_test.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace velx {

class TForm_Zmiana_Nazwy_Przycisku;

// What the page asks of the main window.
struct UsbTestHost {
    // Refused: the cable is there but would not open (no permission, another program has it).
    enum class Run { Ran, NoCable, OpenFailed, Refused };
    std::function<int()> language;
    std::function<QString()> iniPath;
    // Locks the window with the hourglass, opens and configures the cable, runs `work` on the
    // device thread, closes, unlocks; `done` follows with how it went (NoCable when the
    // cable-present flag is clear). Returns at once; nothing runs (and `done` is not called)
    // while other device work runs.
    std::function<void(std::function<void(device::Cable&)> work, std::function<void(Run)> done)> runOnCable;
    // Why the last Refused run's cable would not open.
    std::function<device::OpenRefusal()> lastRefusal;
    std::function<void(bool)> setListening;
    // Drives the RTS line; `done` follows with false when the cable is absent or could not be
    // opened. Nothing runs (and `done` is not called) while other device work runs.
    std::function<void(bool high, std::function<void(bool driven)> done)> driveRts;
};

class UsbTestPage : public QWidget {
    Q_OBJECT
public:
    explicit UsbTestPage(UsbTestHost host, QWidget* parent = nullptr);

    void applyInterfaceStrings();

    // The INI section "USB Test".
    void Zapisz_Ustawienia_USB_Test_do_INI();
    void Odczytaj_Ustawienia_USB_Test_z_INI();

    // Handlers; `tag` is the row 1..10.
    void D1_Button_USB_Test_Wyslij_1Click(int tag);
    void D1_Button_USB_Test_Wyslij_8_bajtowClick();
    void D1_Button_USB_Test_Wyslij_TekstClick();
    void D1_Button_USB_Test_WyczyscClick();
    void D1_Button_USB_Test_Wlacz_Nasluchiwanie_USBClick();
    void D1_Button_USB_Test_Wylacz_Nasluchiwanie_USBClick();
    void D1_Button_USB_Test_Wyslij_1ContextPopup(int tag, const QPoint& globalPos);
    void Zmien_nazweClick();
    void Button_wlaczRTSClick();
    void Button_wylaczRTSClick();

    // The presence poll heard these bytes while listening.
    void logHeard(const QByteArray& bytes);

    TForm_Zmiana_Nazwy_Przycisku* renameDialog() const { return renameDialog_; }
    QMenu* popupMenu() const { return popup_; }

private:
    QString text(int row) const;
    service::ShortCommands shortCommands() const;
    void showShortCommands(const service::ShortCommands& commands);
    void log(const QString& line);
    void showRtsButtons(bool high);
    void showListening(bool on);
    void showBlockWritten(UsbTestHost::Run run, const service::ManualWriteOutcome& outcome);
    void showTextWritten(UsbTestHost::Run run, const service::ManualWriteOutcome& outcome, int address);

    UsbTestHost host_;
    std::array<QComboBox*, service::kShortCommandCount> commandBoxes_{};
    std::array<QComboBox*, service::kShortCommandCount> argumentBoxes_{};
    std::array<QPushButton*, service::kShortCommandCount> sendButtons_{};
    QComboBox* blockBox_ = nullptr;
    std::array<QComboBox*, 8> valueBoxes_{};
    QPushButton* sendBlock_ = nullptr;
    QComboBox* textLanguage_ = nullptr;
    QComboBox* textNumber_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* sendText_ = nullptr;
    QPushButton* listenOn_ = nullptr;
    QPushButton* listenOff_ = nullptr;
    QWidget* listenPanel_ = nullptr;
    QPushButton* rtsOn_ = nullptr;
    QPushButton* rtsOff_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QMenu* popup_ = nullptr;
    TForm_Zmiana_Nazwy_Przycisku* renameDialog_ = nullptr;

    QGroupBox* shortGroup_ = nullptr;
    QGroupBox* blockGroup_ = nullptr;
    QGroupBox* textGroup_ = nullptr;
    QGroupBox* listenGroup_ = nullptr;
    std::array<QLabel*, 2> shortHeads_{};
    std::array<QLabel*, 10> blockLabels_{}; // order, address, byte 1..8
    std::array<QLabel*, 3> textLabels_{};
};

} // namespace velx
