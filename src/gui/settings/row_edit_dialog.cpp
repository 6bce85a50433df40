/*
 * A modal dialog holds five edit pages, and only the chosen one is visible at a time. The
 * constructor builds every page inside a scroll area and hides them all. A caller fills one page
 * with a prepare call, fits the dialog to it with Ustaw_Formatke_Panelow_Edycji, and shows it. On
 * showing, the captions are read again in the current language, the dialog is refitted and focus
 * is given. An Accept handler reads the page's widgets and checks them through the edit rules. It
 * then writes into the shared settings model, closes the dialog, commits the edit to the session
 * and emits settingsEdited.
 */
#include "settings/row_edit_dialog.h"

#include "common/program_title.h"
#include "editor/field_limits.h"
#include "settings/value_list.h"
#include "shell/message_box.h"
#include "shell/screen_room.h"
#include "ui_language/interface_strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace velx {

namespace {

// Margins added to the page box to get the host's size. A box of 300 x 200 gives a host of 316 x
// 212.
constexpr int kFitWidth = 16;  // client size = page box + these
constexpr int kFitHeight = 12;
// Where the visible page box is placed on the host.
constexpr int kBoxLeft = 8;
constexpr int kBoxTop = 4;

} // namespace

// model_ is bound once to the session's model, and every page reads and writes through that
// reference.
TForm_Panel_Edycji::TForm_Panel_Edycji(SettingsSession& session, AppState& state, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.model()), state_(state)
{
    setObjectName(QStringLiteral("TForm_Panel_Edycji"));
    // The callers show the dialog and wait on it, so it must block the main window.
    setModal(true);
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    // The pages lie on a host inside a scroll area: on a small or scaled screen the dialog is
    // made smaller than its page and the page scrolls.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollArea_Strony"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The host must exist before the build calls, because newPage parents each page box to
    // pagesHost_.
    pagesHost_ = new QWidget;
    scroll_->setWidget(pagesHost_);
    layout->addWidget(scroll_);
    // The build order does not matter to the layout. Each page is keyed by its own number in
    // pages_.
    buildCodePage();
    buildHotelPage();
    buildParametersPage();
    buildRingingPage();
    buildImportPage();
    // All pages start hidden and page_ stays 0 until a page is fitted.
    for (auto& [number, box] : pages_)
        box->hide();
}

// The lookup runs on every call, so a change of state_.language shows at the next caption refresh.
QString TForm_Panel_Edycji::text(int row) const
{
    return uiText(state_.language, row);
}

// Gives nullptr for any number that is not a built page, for example 5.
QGroupBox* TForm_Panel_Edycji::pageBox(int page) const
{
    const auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : found->second;
}

// ---- Fitting, showing, captions ----------------------------------------------------------

void TForm_Panel_Edycji::Ustaw_Formatke_Panelow_Edycji(int page)
{
    QGroupBox* box = pageBox(page);
    // An unknown page changes nothing: page_ and the visible page stay as they were.
    if (!box)
        return;
    page_ = page;
    for (auto& [number, other] : pages_)
        other->setVisible(number == page);
    // The box is sized to its hint, which depends on the captions set last.
    box->adjustSize();
    box->move(kBoxLeft, kBoxTop);
    // Example: a 300 x 200 box gives 316 x 212.
    const QSize whole(box->width() + kFitWidth, box->height() + kFitHeight);
    pagesHost_->resize(whole);
    // The whole page where the screen has room, centred on the main window; else as much as
    // fits, and the page scrolls (with room for the scroll bar beside it).
    fitToScreen(this, whole, parentWidget());
    // If the screen could not give the full height, the page scrolls vertically. The fit is redone
    // with a scroll bar's width added, so the bar does not cover the page's right edge. Example:
    // whole = 316 x 900 on a short screen becomes 316 + extent wide.
    if (height() < whole.height())
        fitToScreen(this, whole + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0), parentWidget());
    // Each fit starts at the page's top-left corner.
    scroll_->ensureVisible(0, 0);
}

// The order matters. Captions are set first, because the fit measures them. Focus is given last,
// after the base class has shown the dialog.
void TForm_Panel_Edycji::showEvent(QShowEvent* event)
{
    applyCaptions();
    // The captions of the current language may be longer than the last ones.
    Ustaw_Formatke_Panelow_Edycji(page_);
    // Only the current page's Accept is the default, so Enter never presses a hidden page's
    // button.
    for (auto& [number, button] : acceptButtons_)
        button->setDefault(number == page_);
    // Page 3's keypad line is built from its lists and the current language's words.
    if (page_ == ParametersPage)
        Etykiety_w_okienku_zmiany_parametrow();
    QDialog::showEvent(event);
    giveFirstFocus();
}

// A widget that is not a label, a button or a group box keeps its text. Check boxes take the
// button branch.
void TForm_Panel_Edycji::applyCaptions()
{
    for (const auto& [widget, row] : captions_) {
        const QString caption = text(row);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(caption);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(caption);
    }
    // The word lists are not in captions_, so their words are rebuilt here for the current
    // language. The two ringing lists get their field's offered minimum, as at build time.
    direction_->setWords({text(kMinusRow), text(kPlusRow)});
    centralLanguage_->setWords({text(SettingsModel::kBasicRow), text(SettingsModel::kSecondRow)});
    ringingLists_[2]->setWords({text(588), text(589)}, fieldLimits(Field::LoudSilent).offered.minimum);
    ringingLists_[3]->setWords({text(590), text(591)}, fieldLimits(Field::OpenInfo).offered.minimum);
}

void TForm_Panel_Edycji::giveFirstFocus()
{
    QWidget* first = nullptr;
    if (page_ == ParametersPage) {
        const ParameterRow row = parametersFirstFocus(parametersGridRow_);
        // The administrator code's row: its edit when there is a code, else its check box.
        first = row == ParameterRow::AdminCode && !model_.adminCode() ? adminBox_ : parameterFields_.at(row);
    } else if (const auto found = firstFocus_.find(page_); found != firstFocus_.end()) {
        first = found->second;
    }
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
        scroll_->ensureWidgetVisible(first); // on a page that scrolls, the focus is in view
    }
}

// ---- Page 1: an apartment's code ------------------------------------------------------------

void TForm_Panel_Edycji::prepareCode(int apartment)
{
    // The Accept handler uses this stored number; the label is for display only.
    codeApartment_ = apartment;
    codeApartmentLabel_->setText(QString::number(apartment));
    codeEdit_->setText(model_.code(apartment));
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick()
{
    // The model is written before accept() and the commit, so settingsEdited observers see the new
    // code.
    applyCode(model_, codeApartment_, codeEdit_->text());
    accept();
    session_.commitEdit({EditKind::Code, codeApartment_});
    emit settingsEdited();
}

// ---- Page 2: a hotel zone ---------------------------------------------------------------------

void TForm_Panel_Edycji::prepareHotelZone(int zone)
{
    zone_ = zone;
    zoneLabel_->setText(QString::number(zone));
    const HotelZoneValues values = hotelZoneOf(model_, zone);
    for (std::size_t i = 0; i < values.size(); ++i)
        hotelLists_[i]->setValue(values[i]);
}

// On a refusal, the message is shown and the dialog stays open. commitEdit still runs on both
// paths, but settingsEdited is emitted only when the zone was written.
void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_hotelowychClick()
{
    HotelZoneValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = hotelLists_[i]->value();
    const EditRefusal refusal = checkHotelZone(values);
    if (refusal != EditRefusal::None) {
        MessageBox(text(refusalMessageRow(refusal)), QString(), MbOk);
    } else {
        applyHotelZone(model_, zone_, values);
        accept();
    }
    session_.commitEdit({EditKind::HotelZone, zone_});
    if (refusal == EditRefusal::None)
        emit settingsEdited();
}

// ---- Page 3: the parameters ---------------------------------------------------------------------

void TForm_Panel_Edycji::prepareParameters(int gridRow)
{
    // Kept for giveFirstFocus, which picks page 3's first field from this row.
    parametersGridRow_ = gridRow;
    const ParametersEdit edit = parametersOf(model_);
    rangeFrom_->setValue(edit.addressFrom);
    rangeTo_->setValue(edit.addressTo);
    shift_->setValue(edit.shift);
    direction_->setValue(static_cast<int>(edit.direction));
    // The list shows a units digit. lockTimeDigit converts to it here, and lockTimeOfDigit
    // converts back on Accept.
    lockTime_->setValue(lockTimeDigit(edit.lockTime));
    delay_->setValue(edit.delay);
    installerPassword_->setText(edit.installerPassword);
    adminBox_->setChecked(edit.adminCodeOn);
    adminCode_->setVisible(edit.adminCodeOn);
    adminCode_->setText(edit.adminCodeText);
    serviceMonths_->setValue(edit.serviceMonths);
    extraFrom_->setValue(edit.extraFrom);
    extraTo_->setValue(edit.extraTo);
    // Index 0 is the basic-language word and 1 is the second, matching the word order in setWords.
    centralLanguage_->setValue(edit.centralLanguage == CentralLanguage::Second ? 1 : 0);
}

void TForm_Panel_Edycji::setKeypadLineRed(bool red)
{
    keypadLine_->setStyleSheet(red ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #000000;"));
}

void TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow()
{
    // The list index is cast directly, so index 0 (the minus word) and 1 (the plus word) give
    // ShiftDirection's values.
    const auto direction = static_cast<ShiftDirection>(direction_->value());
    directionLabel_->setText(text(direction == ShiftDirection::Plus ? kPlusRow : kMinusRow));
    const KeypadNumbers keypad = keypadNumbers(direction, rangeFrom_->value(), rangeTo_->value(), shift_->value());
    // The rules may move a range end. Each list is set only when its value differs.
    if (keypad.addressFrom != rangeFrom_->value())
        rangeFrom_->setValue(keypad.addressFrom);
    if (keypad.addressTo != rangeTo_->value())
        rangeTo_->setValue(keypad.addressTo);
    rangeFrom_->setEnabled(keypad.fromEnabled);
    rangeTo_->setEnabled(keypad.toEnabled);
    // With no keypad numbers, the line ends with row 647's text and turns red. Otherwise it reads
    // row 632, row 633, the first number, row 634 and the last number.
    if (keypad.none) {
        keypadLine_->setText(text(kKeypadLineRow) + text(kKeypadNoneRow));
    } else {
        keypadLine_->setText(text(kKeypadLineRow) + text(633) + QLatin1Char(' ') + QString::number(keypad.firstNumber)
                             + QLatin1Char(' ') + text(634) + QLatin1Char(' ') + QString::number(keypad.lastNumber));
    }
    setKeypadLineRed(keypad.none);
}

void TForm_Panel_Edycji::lockOrDelayChanged(ChangedList changed)
{
    // The list holds a digit, so it is turned back into the lock time before the interlock check.
    int lockTime = lockTimeOfDigit(lockTime_->value());
    int delay = delay_->value();
    const EditRefusal refusal = lockTimeAndDelayInterlock(changed, lockTime, delay);
    if (refusal == EditRefusal::None)
        return;
    // After a refusal, both lists are set from lockTime and delay as they stand after the
    // interlock call.
    MessageBox(text(refusalMessageRow(refusal)), QString(), MbWarning);
    lockTime_->setValue(lockTimeDigit(lockTime));
    delay_->setValue(delay);
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ParametrowClick()
{
    ParametersEdit edit;
    edit.direction = static_cast<ShiftDirection>(direction_->value());
    edit.addressFrom = rangeFrom_->value();
    edit.addressTo = rangeTo_->value();
    edit.shift = shift_->value();
    edit.lockTime = lockTimeOfDigit(lockTime_->value());
    edit.delay = delay_->value();
    edit.installerPassword = installerPassword_->text();
    edit.adminCodeOn = adminBox_->isChecked();
    edit.adminCodeText = adminCode_->text();
    edit.serviceMonths = serviceMonths_->value();
    edit.extraFrom = extraFrom_->value();
    edit.extraTo = extraTo_->value();
    edit.centralLanguage = centralLanguage_->value() == 1 ? CentralLanguage::Second : CentralLanguage::Basic;
    // A refused parameter set leaves the dialog open and nothing is committed. This differs from
    // the hotel page, which commits even on a refusal.
    if (const EditRefusal refusal = checkParameters(edit); refusal != EditRefusal::None) {
        MessageBox(text(refusalMessageRow(refusal)), QString(), MbWarning);
        return;
    }
    applyParameters(model_, edit);
    accept();
    session_.commitEdit({EditKind::Parameters});
    emit settingsEdited();
}

// ---- Page 4: ringing --------------------------------------------------------------------------

void TForm_Panel_Edycji::prepareRinging(int apartment)
{
    // Single-apartment mode shows the caption labels in place of the check boxes. It enables every
    // list, because global mode may have disabled some.
    ringingTitle1_->setText(text(580));
    ringingTitle2_->setText(text(582));
    ringingApartmentCaption_->show();
    ringingApartment_->show();
    ringingApartment_->setText(QString::number(apartment));
    for (std::size_t i = 0; i < 4; ++i) {
        ringingBoxes_[i]->hide();
        ringingCaptions_[i]->show();
        ringingLists_[i]->setEnabled(true);
        // The index 0..3 is cast directly to the ringing column.
        ringingLists_[i]->setValue(model_.ringingValue(apartment, static_cast<RingingColumn>(i)));
    }
}

void TForm_Panel_Edycji::prepareGlobalRinging()
{
    ringingTitle1_->setText(text(581));
    ringingTitle2_->setText(text(582));
    ringingApartmentCaption_->hide();
    // An empty apartment label is what the Accept handler takes as global mode.
    ringingApartment_->clear();
    ringingApartment_->hide();
    for (std::size_t i = 0; i < 4; ++i) {
        ringingCaptions_[i]->hide();
        ringingBoxes_[i]->show();
        // Only the first column starts ticked, and every list shows its default. ringingBoxClicked
        // then enables only the ticked lists.
        ringingBoxes_[i]->setChecked(i == 0);
        ringingLists_[i]->setValue(kRingingDefaults[i]);
    }
    ringingBoxClicked();
}

void TForm_Panel_Edycji::ringingBoxClicked()
{
    for (std::size_t i = 0; i < 4; ++i)
        ringingLists_[i]->setEnabled(ringingBoxes_[i]->isChecked());
}

RingingValues TForm_Panel_Edycji::ringingValues() const
{
    RingingValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = ringingLists_[i]->value();
    return values;
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick()
{
    // A non-empty label means single-apartment mode, and its text is the apartment number.
    if (!ringingApartment_->text().isEmpty()) {
        const int apartment = ringingApartment_->text().toInt();
        applyRinging(model_, apartment, ringingValues());
        accept();
        session_.commitEdit({EditKind::Ringing, apartment});
        emit settingsEdited();
        return;
    }
    std::array<bool, 4> ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = ringingBoxes_[i]->isChecked();
    // With no column ticked, a warning is shown, the dialog stays open and commitEdit is called
    // with no edit.
    if (std::find(ticked.begin(), ticked.end(), true) == ticked.end()) {
        MessageBox(text(594), QString(), MbWarning);
        session_.commitEdit();
        return;
    }
    // The confirmation decides the result. Yes writes the ticked columns to all apartments and
    // accepts. No closes the dialog as Rejected. RingingOfAll is committed on either answer.
    const bool yes = MessageBox(text(595), QString(), MbQuestion) == IdYes;
    if (yes)
        applyRingingToAll(model_, ticked, ringingValues());
    done(yes ? Accepted : Rejected);
    session_.commitEdit({EditKind::RingingOfAll});
    if (yes)
        emit settingsEdited();
}

// ---- Page 9: import range -----------------------------------------------------------------------

int TForm_Panel_Edycji::importFrom() const { return importFrom_->value(); }
int TForm_Panel_Edycji::importTo() const { return importTo_->value(); }

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_importuClick()
{
    // The caller imports the range once the dialog has closed with Accepted.
    accept();
}

} // namespace velx
