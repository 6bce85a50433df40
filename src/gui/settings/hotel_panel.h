#pragma once
// The hotel zones: the grid D1_StringGrid_Ustawienia_Hotelowe with its zone label and the
// memo Napis_do_Hotelu that covers the grid while option 5 ("Hotel system") is No.
//
// The grid sits in a holder that option 5 enables and disables, so that the interface lock
// (which enables and disables the grid by its name) and the option never undo each other.

#include "settings/hotel_grid.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace velx {

class HotelPanel : public QWidget {
    Q_OBJECT
public:
    HotelPanel(const SettingsModel& model, QWidget* parent = nullptr);
    HotelGrid* grid() const { return grid_; }
    void showFrom(const SettingsModel& model, int language);

private:
    HotelGrid* grid_;
    QWidget* holder_;
    QPlainTextEdit* memo_;
    QLabel* title_;
    QLabel* zoneCaption_;
    QLabel* zone_;
};

} // namespace velx
