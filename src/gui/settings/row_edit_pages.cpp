// The row edit dialog's pages: their widgets, names, captions and layouts, and the connections
// of their lists. What the pages show and write is in row_edit_dialog.cpp.

#include "settings/row_edit_dialog.h"

#include "editor/field_limits.h"
#include "settings/value_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velx {

namespace {

// Page 4's rows are the ringing columns in their order, each with its check box.
const char* const kRingingListNames[4] = {
    "D1_ComboBox_Ustawienia_Dzwonkow_Liczba_dzwonkow", "D1_ComboBox_Ustawienia_Dzwonkow_Ton_dzwonka",
    "D1_ComboBox_Ustawienia_Dzwonkow_Glosno_Cicho", "D1_ComboBox_Ustawienia_Dzwonkow_Podzwanianie"};
// The box names follow the same column order as the list names, so index i pairs a box with its
// list.
const char* const kRingingBoxNames[4] = {"CheckBox_LDzw", "CheckBox_TDzw", "CheckBox_GlCi", "CheckBox_Podzw"};
// Index f - 1 holds the name for hotel field f, where f runs from 1 to 7.
const char* const kHotelListNames[7] = {
    "D1_ComboBox_Ustawienia_Hotelowe_Od",      "D1_ComboBox_Ustawienia_Hotelowe_Do",
    "D1_ComboBox_Ustawienia_Hotelowe_Przesuniecie", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1",
    "D1_ComboBox_Ustawienia_Hotelowe_Adres_1", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_2",
    "D1_ComboBox_Ustawienia_Hotelowe_Adres_2"};

// The maximum length and the pattern both hold the edit to maximumLength digits. For 4 the pattern
// is [0-9]{0,4}, so "12a" is refused and an empty text is accepted. The validator is parented to
// the edit and goes with it.
QLineEdit* digitEdit(const char* name, int maximumLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maximumLength);
    // Digits only, typed or pasted.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maximumLength)), edit));
    return edit;
}

// A null name leaves the label's object name unset.
QLabel* namedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The box is registered in pages_ at once. newButton relies on this to find the page that an
// Accept button belongs to.
QGroupBox* TForm_Panel_Edycji::newPage(int page)
{
    auto* box = new QGroupBox(pagesHost_);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(page));
    pages_[page] = box;
    return box;
}

// One lambda serves both lists and is told which end the user picked. Only ends that changed are
// written back. `after` runs on every pick, changed or not.
void TForm_Panel_Edycji::keepInOrder(ValueList* from, ValueList* to, RangePullIn how, void (TForm_Panel_Edycji::*after)())
{
    const auto picked = [this, from, to, how, after](RangeEnd end) {
        const ValueRange kept = keepRangeInOrder({from->value(), to->value()}, end, how);
        if (kept.from != from->value())
            from->setValue(kept.from);
        if (kept.to != to->value())
            to->setValue(kept.to);
        if (after)
            (this->*after)();
    };
    // activated fires only on the user's pick, so the setValue calls inside the lambda do not
    // trigger it again.
    connect(from, &QComboBox::activated, this, [picked] { picked(RangeEnd::From); });
    connect(to, &QComboBox::activated, this, [picked] { picked(RangeEnd::To); });
}

QPushButton* TForm_Panel_Edycji::newButton(const char* name, QWidget* parent, bool cancels)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the default button only (the page's Accept, with its checks), never the
    // focused one; Escape and Cancel close without a change.
    button->setAutoDefault(false);
    // Cancel only rejects. An Accept button is recorded as its page's default, which works only if
    // the page box was already added by newPage.
    if (cancels)
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    else
        for (const auto& [number, box] : pages_)
            if (box == parent)
                acceptButtons_[number] = button;
    return button;
}

// ---- Building the pages -------------------------------------------------------------------

void TForm_Panel_Edycji::buildCodePage()
{
    QGroupBox* box = newPage(CodePage);
    auto* title1 = namedLabel("Label1", box);
    auto* title2 = namedLabel("Label2", box);
    auto* apartmentCaption = namedLabel("Label3", box);
    codeApartmentLabel_ = namedLabel("D1_Label_Ustawienia_Kodow_Nr_Lokalu", box);
    auto* codeCaption = namedLabel("Label4", box);
    // Digits only, up to kCodeDigits. An empty code can be typed.
    codeEdit_ = digitEdit("D1_Edit_Ustawienia_Kodow_kod_lokalu", kCodeDigits, box);
    // Page 1 focuses the code edit.
    firstFocus_[CodePage] = codeEdit_;
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokalu", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_ustawien_kodu_lokalu", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick);
    cancelButtons_[CodePage] = cancel;
    // Both titles take the same bold font.
    QFont bold = title1->font();
    bold.setBold(true);
    title1->setFont(bold);
    title2->setFont(bold);

    auto* grid = new QGridLayout(box);
    grid->addWidget(title1, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(title2, 1, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(apartmentCaption, 2, 0);
    grid->addWidget(codeApartmentLabel_, 2, 1);
    grid->addWidget(codeCaption, 3, 0);
    grid->addWidget(codeEdit_, 3, 1);
    grid->addWidget(accept, 4, 0);
    grid->addWidget(cancel, 4, 1);
    // Captions are applied on showing, so these labels stay empty until the dialog is first shown.
    captions_.insert(captions_.end(), {{title1, 550}, {title2, 551}, {apartmentCaption, 552}, {codeCaption, 553},
                                       {accept, 554}, {cancel, 555}});
}

void TForm_Panel_Edycji::buildHotelPage()
{
    QGroupBox* box = newPage(HotelPage);
    auto* title = namedLabel(nullptr, box);
    auto* zoneCaption = namedLabel(nullptr, box);
    zoneLabel_ = namedLabel("D1_Label_Ustawienia_Hotelowe_Nr_Strefy", box);
    auto* grid = new QGridLayout(box);
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(zoneCaption, 1, 0);
    grid->addWidget(zoneLabel_, 1, 1);
    captions_.insert(captions_.end(), {{title, 560}, {zoneCaption, 561}});
    // For f = 1..7, the list sits on grid row f + 1, so rows run 2..8, and its caption is row 561
    // + f, so 562..568. The buttons take row 9.
    for (int f = 1; f <= 7; ++f) {
        auto* caption = namedLabel(nullptr, box);
        auto* list = new ValueList(kHotelListNames[f - 1], box);
        // Only what the zone's byte holds is offered (fieldLimits), so no pick is changed on its
        // way to the unit.
        list->setNumbers(fieldLimits(hotelField(f)));
        hotelLists_[static_cast<std::size_t>(f - 1)] = list;
        grid->addWidget(caption, f + 1, 0);
        grid->addWidget(list, f + 1, 1);
        captions_.push_back({caption, 561 + f});
    }
    // Page 2 focuses the zone's first list.
    firstFocus_[HotelPage] = hotelLists_[0];
    // D1_ComboBox_Ustawienia_Hotelowe_OdChange, D1_ComboBox_Ustawienia_Hotelowe_DoChange
    keepInOrder(hotelLists_[0], hotelLists_[1], RangePullIn::OtherFollows);
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_hotelowych", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_ustawien_hotelowych", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_hotelowychClick);
    cancelButtons_[HotelPage] = cancel;
    grid->addWidget(accept, 9, 0);
    grid->addWidget(cancel, 9, 1);
    captions_.insert(captions_.end(), {{accept, 569}, {cancel, 570}});
}

void TForm_Panel_Edycji::buildParametersPage()
{
    QGroupBox* box = newPage(ParametersPage);
    auto* layout = new QVBoxLayout(box);
    auto* title = namedLabel(nullptr, box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    captions_.push_back({title, 620});

    // Each caption is parented to its control's parent and wraps to fit. It goes in column 0,
    // beside the control in column 1.
    const auto row = [this](QGridLayout* grid, int r, int captionRow, QWidget* control) {
        auto* caption = new QLabel(control->parentWidget());
        caption->setWordWrap(true);
        grid->addWidget(caption, r, 0);
        grid->addWidget(control, r, 1);
        captions_.push_back({caption, captionRow});
    };

    auto* basic = new QGroupBox(box);
    auto* basicGrid = new QGridLayout(basic);
    rangeFrom_ = new ValueList("D1_ComboBox_Parametry_Zakres_Od", basic);
    rangeFrom_->setNumbers(fieldLimits(Field::AddressFrom));
    rangeTo_ = new ValueList("D1_ComboBox_Parametry_Zakres_Do", basic);
    rangeTo_->setNumbers(fieldLimits(Field::AddressTo));
    row(basicGrid, 0, 622, rangeFrom_);
    row(basicGrid, 1, 623, rangeTo_);
    // The group box is captioned through captions_ and takes its title from row 621.
    captions_.push_back({basic, 621});
    layout->addWidget(basic);

    auto* shiftBox = new QGroupBox(box);
    auto* shiftGrid = new QGridLayout(shiftBox);
    auto* shiftCaption1 = new QLabel(shiftBox);
    auto* shiftCaption2 = new QLabel(shiftBox);
    shift_ = new ValueList("D1_ComboBox_Parametry_Przesuniecie", shiftBox);
    shift_->setNumbers(fieldLimits(Field::Shift));
    direction_ = new ValueList("D1_ComboBox_Parametry_kier_przesuniecia", shiftBox);
    // These words are in the build-time language. applyCaptions rebuilds them on each show.
    direction_->setWords({text(kMinusRow), text(kPlusRow)});
    auto* stack = new QVBoxLayout;
    stack->addWidget(shiftCaption1);
    stack->addWidget(shiftCaption2);
    // Two caption lines are stacked beside the shift list.
    shiftGrid->addLayout(stack, 0, 0);
    shiftGrid->addWidget(shift_, 0, 1);
    row(shiftGrid, 1, 627, direction_);
    auto* attention = new QLabel(shiftBox);
    auto* whenSet = new QLabel(shiftBox);
    directionLabel_ = namedLabel("Label10", shiftBox);
    keypadLine_ = namedLabel("Label8", shiftBox);
    auto* codesNote = new QLabel(shiftBox);
    codesNote->setWordWrap(true);
    QFont boldAttention = attention->font();
    boldAttention.setBold(true);
    attention->setFont(boldAttention);
    // The direction word shares the bold attention font.
    directionLabel_->setFont(boldAttention);
    shiftGrid->addWidget(attention, 2, 0, 1, 2);
    auto* whenRow = new QHBoxLayout;
    whenRow->addWidget(whenSet);
    whenRow->addWidget(directionLabel_);
    whenRow->addStretch(1);
    shiftGrid->addLayout(whenRow, 3, 0, 1, 2);
    shiftGrid->addWidget(keypadLine_, 4, 0, 1, 2);
    shiftGrid->addWidget(codesNote, 5, 0, 1, 2);
    captions_.insert(captions_.end(), {{shiftBox, 624}, {shiftCaption1, 625}, {shiftCaption2, 626}, {attention, 630},
                                       {whenSet, 631}, {codesNote, 635}});
    layout->addWidget(shiftBox);
    // D1_ComboBox_Parametry_Zakres_OdChange, D1_ComboBox_Parametry_Zakres_DoChange
    keepInOrder(rangeFrom_, rangeTo_, RangePullIn::OtherFollows, &TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow);
    // A new shift or direction changes the keypad numbers, so the line is rebuilt.
    connect(shift_, &QComboBox::activated, this, &TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow);
    connect(direction_, &QComboBox::activated, this, &TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow);

    auto* other = new QWidget(box);
    auto* otherGrid = new QGridLayout(other);
    // Zero margins line these rows up with the group boxes' contents.
    otherGrid->setContentsMargins(0, 0, 0, 0);
    lockTime_ = new ValueList("D1_ComboBox_Parametry_Czas_zamka", other);
    const Range lockDigits = lockTimeDigits(); // the units digit; 0 is 10 s
    lockTime_->setNumbers(lockDigits.minimum, lockDigits.maximum);
    delay_ = new ValueList("D1_ComboBox_Parametry_Opoznienie", other);
    delay_->setNumbers(fieldLimits(Field::Delay));
    installerPassword_ = digitEdit("D1_Edit_Parametry_Haslo_Instalatora", kInstallerPasswordDigits, other);
    // Both secret fields show their characters only while they are being edited.
    installerPassword_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    adminBox_ = new QCheckBox(other);
    adminBox_->setObjectName(QStringLiteral("D1_CheckBox_Kod_Administratora"));
    adminCode_ = digitEdit("D1_Edit_Parametry_Kod_Administratora", kAdminCodeDigits, other);
    adminCode_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    serviceMonths_ = new ValueList("D1_ComboBox_mies_serwisu", other);
    serviceMonths_->setNumbers(fieldLimits(Field::ServiceMonths));
    row(otherGrid, 0, 636, lockTime_);
    row(otherGrid, 1, 637, delay_);
    row(otherGrid, 2, 638, installerPassword_);
    // The check box sits in the caption column and is captioned 639 through captions_.
    otherGrid->addWidget(adminBox_, 3, 0);
    otherGrid->addWidget(adminCode_, 3, 1);
    captions_.push_back({adminBox_, 639});
    row(otherGrid, 4, 640, serviceMonths_);
    // The seven parameters grid rows map to their fields. adminBox_ is not in the map;
    // giveFirstFocus puts it in place of adminCode_ when there is no code.
    parameterFields_ = {{ParameterRow::AddressFrom, rangeFrom_}, {ParameterRow::AddressTo, rangeTo_},
                        {ParameterRow::Shift, shift_},           {ParameterRow::LockTime, lockTime_},
                        {ParameterRow::Delay, delay_},           {ParameterRow::InstallerPassword, installerPassword_},
                        {ParameterRow::AdminCode, adminCode_}};
    layout->addWidget(other);
    // The interlock is told which list the user changed.
    connect(lockTime_, &QComboBox::activated, this, [this] { lockOrDelayChanged(ChangedList::LockTime); });
    connect(delay_, &QComboBox::activated, this, [this] { lockOrDelayChanged(ChangedList::Delay); });
    // Each click, whether ticking or unticking, shows or hides the edit and resets its text to
    // kAdminCodeDigits zeros.
    connect(adminBox_, &QCheckBox::clicked, this, [this] { // D1_CheckBox_Kod_AdministratoraClick
        adminCode_->setVisible(adminBox_->isChecked());
        adminCode_->setText(QString(kAdminCodeDigits, QLatin1Char('0')));
    });

    auto* extra = new QGroupBox(box);
    auto* extraGrid = new QGridLayout(extra);
    extraFrom_ = new ValueList("D1_ComboBox_zakres_dod_od", extra);
    extraFrom_->setNumbers(fieldLimits(Field::ExtraRangeFrom));
    extraTo_ = new ValueList("D1_ComboBox_zakres_dod_do", extra);
    extraTo_->setNumbers(fieldLimits(Field::ExtraRangeTo));
    row(extraGrid, 0, 642, extraFrom_);
    row(extraGrid, 1, 643, extraTo_);
    captions_.push_back({extra, 641});
    layout->addWidget(extra);
    // The extra range is kept in order like the address range, but without rebuilding the keypad
    // line.
    keepInOrder(extraFrom_, extraTo_, RangePullIn::OtherFollows); // D1_ComboBox_zakres_dod_odChange, ..._doChange

    auto* languageRow = new QWidget(box);
    auto* languageGrid = new QGridLayout(languageRow);
    languageGrid->setContentsMargins(0, 0, 0, 0);
    centralLanguage_ = new ValueList("D1_ComboBox_jezyk_centrali", languageRow);
    // The index order, basic then second, is what prepareParameters and the Accept handler map to
    // CentralLanguage.
    centralLanguage_->setWords({text(SettingsModel::kBasicRow), text(SettingsModel::kSecondRow)});
    row(languageGrid, 0, 644, centralLanguage_);
    layout->addWidget(languageRow);

    auto* buttons = new QHBoxLayout;
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_Parametrow", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_Parametrow", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ParametrowClick);
    cancelButtons_[ParametersPage] = cancel;
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    captions_.insert(captions_.end(), {{accept, 645}, {cancel, 646}});
}

void TForm_Panel_Edycji::buildRingingPage()
{
    QGroupBox* box = newPage(RingingPage);
    auto* grid = new QGridLayout(box);
    ringingTitle1_ = namedLabel("D1_Label_Ustawienia_Dzwonkow_Tytul_okienka_zmiany", box);
    ringingTitle2_ = namedLabel("D1_Label_Ustawienia_Dzwonkow2_Tytul_okienka_zmiany", box);
    QFont bold = ringingTitle1_->font();
    bold.setBold(true);
    ringingTitle1_->setFont(bold);
    ringingTitle2_->setFont(bold);
    ringingApartmentCaption_ = namedLabel("Label33", box);
    ringingApartment_ = namedLabel("D1_Label_Ustawienia_Dzwonkow_Nr_Lokalu", box);
    grid->addWidget(ringingTitle1_, 0, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(ringingTitle2_, 1, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(ringingApartmentCaption_, 2, 0);
    grid->addWidget(ringingApartment_, 2, 1);
    captions_.push_back({ringingApartmentCaption_, 583});
    // Rows 3..6 each hold one ringing column.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(box);
        auto* check = new QCheckBox(box);
        check->setObjectName(QString::fromLatin1(kRingingBoxNames[i]));
        auto* list = new ValueList(kRingingListNames[i], box);
        ringingBoxes_[static_cast<std::size_t>(i)] = check;
        ringingCaptions_[static_cast<std::size_t>(i)] = caption;
        ringingLists_[static_cast<std::size_t>(i)] = list;
        // The check box (all apartments) and the label (one apartment) share a place.
        grid->addWidget(check, i + 3, 0);
        // The check box and the caption share a cell, and the prepare calls show one of the two.
        // Both take caption row 584 + i.
        grid->addWidget(caption, i + 3, 0);
        grid->addWidget(list, i + 3, 1, 1, 2);
        captions_.insert(captions_.end(), {{caption, 584 + i}, {check, 584 + i}});
        // A click re-enables exactly the lists whose boxes are ticked.
        connect(check, &QCheckBox::clicked, this, &TForm_Panel_Edycji::ringingBoxClicked);
    }
    firstFocus_[RingingPage] = ringingLists_[0];
    // Columns 0 and 1 offer numbers within their fields' limits.
    ringingLists_[0]->setNumbers(fieldLimits(Field::Rings));
    ringingLists_[1]->setNumbers(fieldLimits(Field::Tone));
    // Columns 2 and 3 offer two words each. The field's offered minimum is passed with them, and
    // applyCaptions repeats both calls on each show.
    ringingLists_[2]->setWords({text(588), text(589)}, fieldLimits(Field::LoudSilent).offered.minimum);
    ringingLists_[3]->setWords({text(590), text(591)}, fieldLimits(Field::OpenInfo).offered.minimum);
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_dzwonkow", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_ustawien_dzwonkow", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick);
    cancelButtons_[RingingPage] = cancel;
    // The buttons take columns 1 and 2 of row 7, under the lists.
    grid->addWidget(accept, 7, 1);
    grid->addWidget(cancel, 7, 2);
    captions_.insert(captions_.end(), {{accept, 592}, {cancel, 593}});
}

void TForm_Panel_Edycji::buildImportPage()
{
    // The import page's texts are fixed; they are not in the interface string table.
    QGroupBox* box = newPage(ImportPage);
    auto* grid = new QGridLayout(box);
    auto* title = namedLabel("Label15", box);
    title->setText(QStringLiteral("Zakres importu kodów otwierania lokali"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* fromCaption = namedLabel("Label11", box);
    fromCaption->setText(QStringLiteral("Lokale od:"));
    auto* toCaption = namedLabel("Label12", box);
    toCaption->setText(QStringLiteral("Lokale do:"));
    importFrom_ = new ValueList("ComboBox_import_od", box);
    // Both lists offer 1..255 and start at the full range.
    importFrom_->setNumbers(1, 255);
    importFrom_->setValue(1);
    importTo_ = new ValueList("ComboBox_import_do", box);
    importTo_->setNumbers(1, 255);
    importTo_->setValue(255);
    // The list just changed is pulled back, so the range never inverts.
    keepInOrder(importFrom_, importTo_, RangePullIn::PickYields); // ComboBox_import_odChange, ComboBox_import_doChange
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_importu", box, false);
    // Fixed text, set once; these buttons are not in captions_.
    accept->setText(QStringLiteral("Zatwierdź"));
    auto* cancel = newButton("Button1", box, true);
    cancel->setText(QStringLiteral("Anuluj"));
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_importuClick);
    // The import page has no firstFocus_ entry, so no field takes focus when it is shown.
    cancelButtons_[ImportPage] = cancel;
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(fromCaption, 1, 0);
    grid->addWidget(importFrom_, 1, 1);
    grid->addWidget(toCaption, 2, 0);
    grid->addWidget(importTo_, 2, 1);
    grid->addWidget(accept, 3, 0);
    grid->addWidget(cancel, 3, 1);
}

} // namespace velx
