#pragma once
// The status line along the bottom of the main window, left to right: connection state
// (Label2_status_baru), the coloured square (StatusBar), the central version text
// (Label221_status_baru), the serial number (Label_serial_numer), the RTS state (Label_RTX),
// and a last field for what the cable's RTS calls reported during the presence poll.

#include "protocol/unit_status.h"

#include <QColor>
#include <QFrame>
#include <QStringList>

class QLabel;
class QTimer;

namespace velx {

// The 28 x 16 panel on which the connection square is painted.
class StatusSquare : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kConnected{10, 240, 10};
    static inline const QColor kDisconnected{240, 10, 10};

    explicit StatusSquare(QWidget* parent = nullptr);
    // Paints the square in `colour`; an invalid colour leaves the panel plain.
    void setSquareColour(const QColor& colour);
    QColor squareColour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

class StatusLine : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRowCablePresent = 770;
    static constexpr int kRowNoCable = 771;
    static constexpr int kRowConnectedUnit = 772;    // followed by the unit's words
    static constexpr int kRowSupportedVersions = 773;
    static constexpr int kRowRtsTooltip = 779;
    static constexpr int kRowSimulatedUnit = 922;   // said in place of 770 for the simulated unit
    static constexpr int kRowSimulatorMemory = 923; // its memory file, in the tooltip
    static constexpr int kRowSimulatorNoFile = 924;

    explicit StatusLine(QWidget* parent = nullptr);

    // What the presence poll and the version query found, in the interface language.
    void setLanguage(int language);
    void showNoCable();
    // The cable is there but would not open; `reasonRow` says why and what to do.
    void showCableRefused(int reasonRow);
    void showCablePresent();
    // The "cable" is the built-in simulated unit (whose memory is kept in `memoryFile`, or
    // only while the program runs when it is empty): the status line never calls it a cable.
    void setSimulatedUnit(const QString& memoryFile);
    // Service mode is on: said on the status line for as long as it lasts.
    void setServiceMode(bool on);
    QLabel* serviceModeLabel() const { return serviceMode_; } // Label_tryb_serwisowy
    static constexpr int kRowServiceMode = 927;
    // The unit that answered: its version, role and K-number; the serial for generations that carry one.
    void showUnit(const device::UnitStatus& unit);
    void setRts(bool high);
    bool rtsHigh() const;
    // What the RTS module reported during the version probe ("" clears it).
    void showDeviceMessages(const QStringList& messages);
    // A short note that goes by itself after `ms` (e.g. that a read worked).
    void showNote(const QString& text, int ms = kNoteMs);
    QLabel* noteLabel() const { return note_; }              // Label_komunikat
    static constexpr int kNoteMs = 6000;

    QLabel* connectionLabel() const { return connection_; }  // Label2_status_baru
    StatusSquare* square() const { return square_; }          // StatusBar
    QLabel* versionLabel() const { return version_; }         // Label221_status_baru
    QLabel* serialLabel() const { return serial_; }           // Label_serial_numer
    // The eight digits of the serial number shown now; empty when none is shown.
    QString serialDigits() const { return serialDigits_; }
    QLabel* rtsLabel() const { return rts_; }                 // Label_RTX
    QLabel* deviceMessageLabel() const { return message_; }   // RTS reports of the poll
    // The words `label` paints now: its text, or that text cut with "…" where it gives way.
    static QString shownText(const QLabel* label);

private:
    void showTexts();

    int language_ = 0;
    int connectionRow_ = 0; // 770, 771, 932, or 0 before the first poll
    int refusalRow_ = 0;    // why the cable would not open, with 932
    bool showingUnit_ = false;
    QString unitWords_;     // what follows string 772
    QString serialDigits_;  // what Label_serial_numer shows after "Sn:"
    bool simulated_ = false;
    QString simulatorMemory_;
    QLabel* connection_;
    StatusSquare* square_;
    QLabel* version_;
    QLabel* serial_;
    QLabel* rts_;
    QLabel* message_;
    QLabel* note_;
    QLabel* serviceMode_;
    QTimer* noteTimer_;
};

} // namespace velx
