#pragma once
// The window's side of the row edit dialog: the grids' double clicks and the "Global" button
// open its pages, Import codes asks for a file and a range, Go to apartment moves a grid's
// cursor, and Check program version shows the update-check window. The dialog and the
// update-check window are made the first time they are needed: start-up does not wait for
// their pages.

#include <QObject>

namespace velx {

class TForm_Main;
class TForm_Panel_Edycji;
class UpdateCheckWindow;
class SettingsTab1;
class SettingsTab2;

class RowEditCommands {
public:
    // Connects the first tab's grids and the Edit and Info menus' items of `window`.
    RowEditCommands(TForm_Main& window, SettingsTab1& tab1);
    // The second tab's ringing grid and its "Global" button, once that tab is made.
    void connectRingingTab(SettingsTab2& tab2);

    void Ustaw_Formatke_Panelow_Edycji(int page);
    void Importujkody1Click();
    void Sprwersj2Click();
    // Ctrl+G: the cursor of the current page's apartment grid goes to a number the user gives.
    void goToApartment();

    TForm_Panel_Edycji* rowEditDialog() const { return dialog_; } // made when first needed
    TForm_Panel_Edycji* rowEditor();
    UpdateCheckWindow* updateCheckWindow();

private:
    void showRowEditDialog(int page);
    void editCode(int apartment);
    void editHotelZone(int zone);
    void editParameters();
    void editRinging(int apartment);
    void editRingingOfAll();

    TForm_Main& window_;
    SettingsTab1& tab1_;
    TForm_Panel_Edycji* dialog_ = nullptr;
    UpdateCheckWindow* updateCheck_ = nullptr;
};

} // namespace velx
