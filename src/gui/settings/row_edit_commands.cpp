// The window's side of the row edit dialog (see row_edit_commands.h).

#include "settings/row_edit_commands.h"

#include "editor/settings_model.h"
#include "settings/codes_grid.h"
#include "settings/hotel_grid.h"
#include "settings/parameters_grid.h"
#include "settings/ringing_grid.h"
#include "settings/row_edit_dialog.h"
#include "settings/settings_tab_1.h"
#include "settings/settings_tab_2.h"
#include "shell/main_menus.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/page_control.h"
#include "shell/update_check_window.h"
#include "shell/window_widgets.h"
#include "ui_language/result_words.h"

#include <QAction>
#include <QInputDialog>
#include <QScrollArea>

namespace velx {

// Wires the first tab's three grids and three menu actions to the handlers below. The window is
// the context object, so every connection ends when the window is destroyed.
RowEditCommands::RowEditCommands(TForm_Main& window, SettingsTab1& tab1)
    : window_(window), tab1_(tab1)
{
    QObject::connect(tab1.codesGrid(), &CodesGrid::editRequested, &window, [this](int n) { editCode(n); });
    QObject::connect(tab1.hotelGrid(), &HotelGrid::editRequested, &window, [this](int zone) { editHotelZone(zone); });
    QObject::connect(tab1.parametersGrid(), &ParametersGrid::editRequested, &window, [this] { editParameters(); });
    const MainActions& a = window.actions();
    QObject::connect(a.importCodes, &QAction::triggered, &window, [this] { Importujkody1Click(); });
    QObject::connect(a.checkVersion, &QAction::triggered, &window, [this] { Sprwersj2Click(); });
    QObject::connect(a.goToApartment, &QAction::triggered, &window, [this] { goToApartment(); });
}

// The ringing tab is wired separately, so this has to be called once the second tab exists.
void RowEditCommands::connectRingingTab(SettingsTab2& tab2)
{
    QObject::connect(tab2.ringingGrid(), &RingingGrid::editRequested, &window_, [this](int n) { editRinging(n); });
    QObject::connect(&tab2, &SettingsTab2::globalEditRequested, &window_, [this] { editRingingOfAll(); });
}

TForm_Panel_Edycji* RowEditCommands::rowEditor()
{
    // The dialog is created on first use and reused afterwards. It is parented to the window,
    // which owns it. Each settings edit made in it refreshes the window's views and caption.
    if (!dialog_) {
        dialog_ = new TForm_Panel_Edycji(window_.settingsSession(), window_.state(), &window_);
        QObject::connect(dialog_, &TForm_Panel_Edycji::settingsEdited, &window_, [this] {
            window_.refreshSettingsViews();
            window_.showCaption();
        });
    }
    return dialog_;
}

void RowEditCommands::Ustaw_Formatke_Panelow_Edycji(int page)
{
    rowEditor()->Ustaw_Formatke_Panelow_Edycji(page);
}

// The page is set before exec, so the modal dialog opens on the page requested.
void RowEditCommands::showRowEditDialog(int page)
{
    Ustaw_Formatke_Panelow_Edycji(page);
    rowEditor()->exec();
}

void RowEditCommands::editCode(int apartment)
{
    // Apartments outside 1..255 open nothing.
    if (apartment < 1 || apartment > 255)
        return;
    rowEditor()->prepareCode(apartment);
    showRowEditDialog(TForm_Panel_Edycji::CodePage);
}

void RowEditCommands::editHotelZone(int zone)
{
    rowEditor()->prepareHotelZone(zone);
    showRowEditDialog(TForm_Panel_Edycji::HotelPage);
}

void RowEditCommands::editParameters()
{
    const QModelIndex current = tab1_.parametersGrid()->currentIndex();
    // With no current cell, the dialog starts at row 1.
    rowEditor()->prepareParameters(current.isValid() ? current.row() : 1);
    showRowEditDialog(TForm_Panel_Edycji::ParametersPage);
}

void RowEditCommands::editRinging(int apartment)
{
    if (apartment < 1 || apartment > 255)
        return;
    rowEditor()->prepareRinging(apartment);
    showRowEditDialog(TForm_Panel_Edycji::RingingPage);
}

void RowEditCommands::editRingingOfAll()
{
    rowEditor()->prepareGlobalRinging();
    showRowEditDialog(TForm_Panel_Edycji::RingingPage);
}

void RowEditCommands::goToApartment()
{
    // Jumping is refused while the device session is locked or the device is busy.
    if (window_.deviceSession().locked() || window_.deviceBusy())
        return;
    // The ringing grid on its page; the codes grid everywhere else.
    const bool ringing = window_.pageControl()->currentWidget()
        && window_.pageControl()->currentWidget() == window_.pageControl()->mainPage(PageControlWidget::kSettings2Page);
    auto* grid = window_.findChild<SettingsGridView*>(ringing ? QStringLiteral("D1_StringGrid_Ustawienia_Dzwonienia")
                                                      : QStringLiteral("D1_StringGrid_Kody_Lokali"));
    if (!grid)
        return;
    const QModelIndex current = grid->currentIndex();
    const int shown = ringing ? SettingsModel::apartmentAtRingingCell(current.column(), current.row())
                              : SettingsModel::apartmentAtCodesCell(current.column(), current.row());
    QInputDialog ask(&window_);
    ask.setObjectName(QStringLiteral("InputDialog_Nr_Lokalu"));
    ask.setWindowTitle(withoutMnemonic(window_.actions().goToApartment->text()));
    ask.setLabelText(window_.text(918));
    ask.setInputMode(QInputDialog::IntInput);
    ask.setIntRange(1, 255);
    // The apartment under the cursor is offered first; a cell with no apartment offers 1.
    ask.setIntValue(shown > 0 ? shown : 1);
    if (ask.exec() != QDialog::Accepted)
        return;
    const int n = ask.intValue();
    if (!ringing)
        window_.pageControl()->setCurrentIndex(0);
    // For n = 37 the row is 37 / 10 + 1 = 4; the column is 7 × 4 + 1 = 29 in the ringing grid (the
    // apartment's first setting) and 7 + 1 = 8 in the codes grid.
    const int column = ringing ? (n % 10) * 4 + 1 : n % 10 + 1;
    const QModelIndex target = grid->model()->index(n / 10 + 1, column);
    grid->setCurrentIndex(target);
    grid->scrollTo(target);
    // The grids show all their rows; the window's own scroll area brings the cell into view.
    if (auto* scroll = window_.findChild<QScrollArea*>(QStringLiteral("ScrollArea_Main"))) {
        const QRect cell = grid->visualRect(target);
        const QPoint centre = grid->viewport()->mapTo(scroll->widget(), cell.center());
        // The cell centre is mapped into the scroll content's coordinates, and the doubled height
        // margin leaves room around the cell once it is brought into view.
        scroll->ensureVisible(centre.x(), centre.y(), cell.width(), cell.height() * 2);
    }
    grid->setFocus(Qt::ShortcutFocusReason);
}

void RowEditCommands::Importujkody1Click()
{
    // Code import is offered only for device number 1.
    if (window_.state().deviceNumber != 1)
        return;
    const QString path = window_.settingsFiles().chooseCodeImportFile();
    if (path.isEmpty())
        return;
    Ustaw_Formatke_Panelow_Edycji(TForm_Panel_Edycji::ImportPage);
    // The dialog's import page asks for the range; importFrom and importTo are read only after it
    // is accepted.
    if (rowEditor()->exec() != QDialog::Accepted)
        return;
    const CodeImportOutcome outcome = window_.settingsSession().importCodes(path, rowEditor()->importFrom(), rowEditor()->importTo());
    // A failure shows an error, a refusal shows a warning that names the file, and only a
    // successful load refreshes the views and caption.
    switch (outcome.status) {
    case OpenOutcome::Status::Failed:
        MessageBox(failureText(window_.state().language, outcome.failure), QString(), MbError);
        return;
    case OpenOutcome::Status::Refused:
        MessageBox(textNamingFile(window_.text(outcome.messageRow), path), QString(), MbWarning);
        return;
    case OpenOutcome::Status::Loaded:
        break;
    }
    window_.refreshSettingsViews();
    window_.showCaption();
}

UpdateCheckWindow* RowEditCommands::updateCheckWindow()
{
    // Created on first use with the language current at that moment, then reused.
    if (!updateCheck_)
        updateCheck_ = new UpdateCheckWindow(window_.state().language, &window_);
    return updateCheck_;
}

void RowEditCommands::Sprwersj2Click()
{
    // The host is set again on every check, so a changed update address in the program settings
    // takes effect.
    updateCheckWindow()->setHost(window_.programSettings().updateUrl);
    updateCheckWindow()->exec();
}

} // namespace velx
