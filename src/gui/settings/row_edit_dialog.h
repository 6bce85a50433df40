#pragma once
// TForm_Panel_Edycji: the row edit dialog. Every change to the settings grids goes through
// one of its pages; only one page is visible at a time and the dialog is fitted to it:
//
//   1  one apartment's entry code          (double click on the codes grid)
//   2  one hotel zone                      (double click on the hotel grid)
//   3  the parameters                      (double click on the parameters grid)
//   4  ringing of one or of all apartments (double click on the ringing grid, "Global")
//   9  the range of a code import          (Import codes)
//
// (The update check has a window of its own, shell/update_check_window.h.)
//
// A caller prepares the page from the settings model (prepare...), fits the dialog to it
// (Ustaw_Formatke_Panelow_Edycji) and shows it modally. The dialog holds the widgets only:
// what a page shows, checks and writes, how its lists keep a range in order and which field
// takes the first focus are the rules of editor/row_edit_rules.h. Each Accept writes through
// them into the settings model and, where the page does so, rebuilds the configuration image.
// Captions are looked up in the current language each time the dialog is shown.

#include "editor/row_edit_rules.h"
#include "editor/settings_model.h"
#include "session/app_state.h"
#include "session/settings_session.h"

#include <QDialog>

#include <array>
#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace velx {

class ValueList;

class TForm_Panel_Edycji : public QDialog {
    Q_OBJECT
public:
    enum Page { CodePage = 1, HotelPage = 2, ParametersPage = 3, RingingPage = 4, ImportPage = 9 };

    TForm_Panel_Edycji(SettingsSession& session, AppState& state, QWidget* parent = nullptr);

    // Fits the dialog to a page: its tag, the page's box at (8, 4), the client size the box's
    // size plus 16 x 12, centred on the window that owns the dialog.
    void Ustaw_Formatke_Panelow_Edycji(int page);
    int page() const { return page_; }
    QGroupBox* pageBox(int page) const;

    // ---- The callers' preparation of each page ------------------------------------------
    void prepareCode(int apartment);
    void prepareHotelZone(int zone);
    // `gridRow` is the current row of the parameters grid: it chooses the first focus.
    void prepareParameters(int gridRow);
    void prepareRinging(int apartment);
    void prepareGlobalRinging();

    // The range the import page was accepted with.
    int importFrom() const;
    int importTo() const;

    // ---- Handlers (public so that tests drive them as a user would) ---------------------
    void D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick();
    void D1_Button_Zatwierdz_zmiane_ustawien_hotelowychClick();
    void D1_Button_Zatwierdz_zmiane_ParametrowClick();
    void D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick();
    void D1_Button_Zatwierdz_zmiane_ustawien_importuClick();
    void Etykiety_w_okienku_zmiany_parametrow(); // the keypad line of page 3

signals:
    // An Accept wrote into the settings model: the views redraw.
    void settingsEdited();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kKeypadLineRow = 632; // interface-string rows of the keypad line and
    static constexpr int kKeypadNoneRow = 647; // the shift's direction
    static constexpr int kMinusRow = 628;
    static constexpr int kPlusRow = 629;

    QString text(int row) const;
    // Page building (row_edit_pages.cpp).
    void buildCodePage();
    void buildHotelPage();
    void buildParametersPage();
    void buildRingingPage();
    void buildImportPage();
    QGroupBox* newPage(int page);
    // Keeps the two lists of a range in order whenever the user picks one; `after` runs next.
    void keepInOrder(ValueList* from, ValueList* to, RangePullIn how, void (TForm_Panel_Edycji::*after)() = nullptr);
    RingingValues ringingValues() const; // what page 4's lists show
    QPushButton* newButton(const char* name, QWidget* parent, bool cancels);
    void applyCaptions();
    void giveFirstFocus();
    void lockOrDelayChanged(ChangedList changed);
    void ringingBoxClicked();
    void setKeypadLineRed(bool red);

    SettingsSession& session_; // every accepted edit is committed here
    SettingsModel& model_;
    AppState& state_;
    int page_ = 0;
    QScrollArea* scroll_ = nullptr;
    QWidget* pagesHost_ = nullptr; // the page boxes' parent, inside scroll_
    int parametersGridRow_ = 1;
    int zone_ = 0;
    int codeApartment_ = 0;
    std::map<int, QGroupBox*> pages_;
    std::map<int, QPushButton*> cancelButtons_;
    std::map<int, QPushButton*> acceptButtons_; // the default button of each page (Enter)
    std::map<int, QWidget*> firstFocus_;         // pages 1, 2 and 4
    std::map<ParameterRow, QWidget*> parameterFields_; // page 3's field of each parameters grid row
    // Captions set on showing: (widget, interface-string row).
    std::vector<std::pair<QWidget*, int>> captions_;

    // page 1
    QLabel* codeApartmentLabel_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    // page 2
    QLabel* zoneLabel_ = nullptr;
    std::array<ValueList*, 7> hotelLists_{};
    // page 3
    ValueList* rangeFrom_ = nullptr;
    ValueList* rangeTo_ = nullptr;
    ValueList* shift_ = nullptr;
    ValueList* direction_ = nullptr;
    ValueList* lockTime_ = nullptr;
    ValueList* delay_ = nullptr;
    QLineEdit* installerPassword_ = nullptr;
    QCheckBox* adminBox_ = nullptr;
    QLineEdit* adminCode_ = nullptr;
    ValueList* serviceMonths_ = nullptr;
    ValueList* extraFrom_ = nullptr;
    ValueList* extraTo_ = nullptr;
    ValueList* centralLanguage_ = nullptr;
    QLabel* keypadLine_ = nullptr;   // Label8
    QLabel* directionLabel_ = nullptr; // Label10
    // page 4
    QLabel* ringingTitle1_ = nullptr;
    QLabel* ringingTitle2_ = nullptr;
    QLabel* ringingApartmentCaption_ = nullptr;
    QLabel* ringingApartment_ = nullptr;
    std::array<ValueList*, 4> ringingLists_{};
    std::array<QCheckBox*, 4> ringingBoxes_{};
    std::array<QLabel*, 4> ringingCaptions_{}; // in place of the check boxes for one apartment
    // page 9
    ValueList* importFrom_ = nullptr;
    ValueList* importTo_ = nullptr;
};

} // namespace velx
