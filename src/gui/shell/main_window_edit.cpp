// The main window's side of the row edit dialog: the grids' double clicks and the "Global"
// button open its pages, and Import codes asks for a file and a range. Check program version
// shows the update-check window.

#include "shell/main_window.h"
#include "shell/main_menus.h"

#include "editor/settings_document.h"
#include "editor/settings_model.h"
#include "ui_language/result_words.h"
#include "settings/codes_grid.h"
#include "settings/hotel_grid.h"
#include "settings/parameters_grid.h"
#include "settings/ringing_grid.h"
#include "settings/row_edit_dialog.h"
#include "settings/settings_tab_1.h"
#include "shell/message_box.h"
#include "shell/page_control.h"
#include "shell/update_check_window.h"
#include "shell/window_widgets.h"

#include <QAction>
#include <QInputDialog>
#include <QScrollArea>

namespace velx {

// The grids' edit requests and three menu actions are wired once to the handlers below. The row
// edit dialog itself is not made here; each handler asks rowEditor() for it.
void TForm_Main::createRowEditDialog()
{
    connect(tab1_->codesGrid(), &CodesGrid::editRequested, this, &TForm_Main::editCode);
    connect(tab1_->hotelGrid(), &HotelGrid::editRequested, this, &TForm_Main::editHotelZone);
    connect(tab1_->parametersGrid(), &ParametersGrid::editRequested, this, &TForm_Main::editParameters);
    connect(actions().importCodes, &QAction::triggered, this, &TForm_Main::Importujkody1Click);
    connect(actions().checkVersion, &QAction::triggered, this, &TForm_Main::Sprwersj2Click);

    connect(actions().goToApartment, &QAction::triggered, this, &TForm_Main::goToApartment);
}

// The dialog is made the first time it is needed: start-up does not wait for its six pages.
TForm_Panel_Edycji* TForm_Main::rowEditor()
{
    // Made on first use and parented to the window, so Qt deletes it with the window. Its
    // settingsEdited signal redraws the settings views and the caption mark.
    if (!rowEdit_) {
        rowEdit_ = new TForm_Panel_Edycji(*session_, state_, this);
        connect(rowEdit_, &TForm_Panel_Edycji::settingsEdited, this, [this] {
            refreshSettingsViews();
            showCaption();
        });
    }
    return rowEdit_;
}

void TForm_Main::Ustaw_Formatke_Panelow_Edycji(int page)
{
    rowEditor()->Ustaw_Formatke_Panelow_Edycji(page);
}

void TForm_Main::showRowEditDialog(int page)
{
    // The page is prepared before exec(), so the modal dialog opens already showing it. exec()
    // blocks until the user closes it.
    Ustaw_Formatke_Panelow_Edycji(page);
    rowEditor()->exec();
}

void TForm_Main::editCode(int apartment)
{
    // Apartment numbers run from 1 to 255; any other number opens nothing.
    if (apartment < 1 || apartment > 255)
        return;
    rowEditor()->prepareCode(apartment);
    showRowEditDialog(TForm_Panel_Edycji::CodePage);
}

void TForm_Main::editHotelZone(int zone)
{
    rowEditor()->prepareHotelZone(zone);
    showRowEditDialog(TForm_Panel_Edycji::HotelPage);
}

void TForm_Main::editParameters()
{
    const QModelIndex current = tab1_->parametersGrid()->currentIndex();
    // With no current cell, the parameters page starts at row 1.
    rowEditor()->prepareParameters(current.isValid() ? current.row() : 1);
    showRowEditDialog(TForm_Panel_Edycji::ParametersPage);
}

void TForm_Main::editRinging(int apartment)
{
    if (apartment < 1 || apartment > 255)
        return;
    rowEditor()->prepareRinging(apartment);
    showRowEditDialog(TForm_Panel_Edycji::RingingPage);
}

void TForm_Main::editRingingOfAll()
{
    rowEditor()->prepareGlobalRinging();
    showRowEditDialog(TForm_Panel_Edycji::RingingPage);
}

void TForm_Main::goToApartment()
{
    // Nothing happens while the device session's lock is on or a device job is running.
    if (device_->locked() || deviceBusy())
        return;
    // The ringing grid on its page; the codes grid everywhere else.
    const bool ringing = pageControl_->currentWidget()
        && pageControl_->currentWidget() == pageControl_->mainPage(PageControlWidget::kSettings2Page);
    // The grid is found by its object name; if no such child exists, the command does nothing.
    auto* grid = findChild<SettingsGridView*>(ringing ? QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia")
                                                      : QStringLiteral("D1_StringGrid_Kody_Lokali"));
    if (!grid)
        return;
    const QModelIndex current = grid->currentIndex();
    const int shown = ringing ? SettingsModel::apartmentAtRingingCell(current.column(), current.row())
                              : SettingsModel::apartmentAtCodesCell(current.column(), current.row());
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("InputDialog_Nr_Lokalu"));
    ask.setWindowTitle(withoutMnemonic(actions().goToApartment->text()));
    ask.setLabelText(text(918));
    ask.setInputMode(QInputDialog::IntInput);
    ask.setIntRange(1, 255);
    // The dialog is pre-filled with the apartment under the current cell, or with 1 when that cell
    // maps to zero or less.
    ask.setIntValue(shown > 0 ? shown : 1);
    if (ask.exec() != QDialog::Accepted)
        return;
    const int n = ask.intValue();
    // Only the codes grid needs a switch to page 0; the ringing grid is already on the current
    // page.
    if (!ringing)
        pageControl_->setCurrentIndex(0);
    // Worked example for n = 37: the row is 37 / 10 + 1 = 4. The codes column is 7 + 1 = 8. The
    // ringing column is 7 * 4 + 1 = 29, because each apartment there takes four columns.
    const int column = ringing ? (n % 10) * 4 + 1 : n % 10 + 1;
    const QModelIndex target = grid->model()->index(n / 10 + 1, column);
    grid->setCurrentIndex(target);
    grid->scrollTo(target);
    // The grids show all their rows; the window's own scroll area brings the cell into view.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("ScrollArea_Main"))) {
        const QRect cell = grid->visualRect(target);
        const QPoint centre = grid->viewport()->mapTo(scroll->widget(), cell.center());
        // The cell centre is mapped from the grid's viewport into the scroll area's widget.
        // Doubling the height leaves some margin around the cell.
        scroll->ensureVisible(centre.x(), centre.y(), cell.width(), cell.height() * 2);
    }
    grid->setFocus(Qt::ShortcutFocusReason);
}

void TForm_Main::Importujkody1Click()
{
    // Import runs only when device number 1 is chosen; otherwise it returns silently.
    if (state_.deviceNumber != 1)
        return;
    const QString path = files_->chooseCodeImportFile();
    // A cancelled file dialog gives an empty path, so nothing happens.
    if (path.isEmpty())
        return;
    Ustaw_Formatke_Panelow_Edycji(TForm_Panel_Edycji::ImportPage);
    // The import page collects the range. importFrom() and importTo() are read only after the
    // dialog is accepted.
    if (rowEditor()->exec() != QDialog::Accepted)
        return;
    const CodeImportOutcome outcome = session_->importCodes(path, rowEditor()->importFrom(), rowEditor()->importTo());
    // Failed shows the failure text in the current language as an error. Refused shows the named
    // message row with the file as a warning. Only Loaded goes on to redraw the views.
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(failureText(state_.language, outcome.failure), QString(), MbError);
        return;
    case OpenOutcome::Status::Refused:
        MessageBox(textNamingFile(text(outcome.messageRow), path), QString(), MbWarning);
        return;
    case OpenOutcome::Status::Loaded:
        break;
    }
    refreshSettingsViews();
    showCaption();
}

UpdateCheckWindow* TForm_Main::updateCheckWindow()
{
    // Made on first use with the language current at that time, then kept for later calls.
    if (!updateCheck_)
        updateCheck_ = new UpdateCheckWindow(state_.language, this);
    return updateCheck_;
}

void TForm_Main::Sprwersj2Click()
{
    // The host is set from the program settings on every call, before the modal exec().
    updateCheckWindow()->setHost(settings_.updateUrl);
    updateCheckWindow()->exec();
}

} // namespace velx
