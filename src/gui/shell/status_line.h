#pragma once
// The status line along the bottom of the main window, left to right: connection state
// (Label2_status_baru), the coloured square (StatusBar), the central version text
// (Label221_status_baru), the serial number (Label_serial_numer), the RTS state (Label_RTX),
// and a last field for what the cable's RTS calls reported during the presence poll.

#include <QColor>
#include <QFrame>

class QLabel;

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
    explicit StatusLine(QWidget* parent = nullptr);

    QLabel* connectionLabel() const { return connection_; }  // Label2_status_baru
    StatusSquare* square() const { return square_; }          // StatusBar
    QLabel* versionLabel() const { return version_; }         // Label221_status_baru
    QLabel* serialLabel() const { return serial_; }           // Label_serial_numer
    QLabel* rtsLabel() const { return rts_; }                 // Label_RTX
    QLabel* deviceMessageLabel() const { return message_; }   // RTS reports of the poll

private:
    QLabel* connection_;
    StatusSquare* square_;
    QLabel* version_;
    QLabel* serial_;
    QLabel* rts_;
    QLabel* message_;
};

} // namespace velx
