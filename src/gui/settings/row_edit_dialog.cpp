#include "settings/row_edit_dialog.h"

#include "common/program_title.h"
#include "common/update_check.h"
#include "editor/field_limits.h"
#include "settings/value_list.h"
#include "shell/message_box.h"
#include "shell/screen_room.h"
#include "shell/update_check_view.h"
#include "ui_language/interface_strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace velx {

namespace {

constexpr int kFitWidth = 16;  // client size = page box + these
constexpr int kFitHeight = 12;
constexpr int kBoxLeft = 8;
constexpr int kBoxTop = 4;

constexpr int kCodeDigits = 4;
constexpr int kPasswordDigits = 4;
constexpr int kAdminDigits = 6;
constexpr int kKeypadNoneRow = 647;
constexpr int kKeypadLineRow = 632;
constexpr int kMinusRow = 628;
constexpr int kPlusRow = 629;

// The ringing columns in the order of page 4's rows, with their check boxes.
constexpr RingingColumn kRingingColumns[4] = {RingingColumn::Rings, RingingColumn::Tone, RingingColumn::LoudSilent,
                                              RingingColumn::OpenInfo};
const char* const kRingingListNames[4] = {
    "D1_ComboBox_Ustawienia_Dzwonkow_Liczba_dzwonkow", "D1_ComboBox_Ustawienia_Dzwonkow_Ton_dzwonka",
    "D1_ComboBox_Ustawienia_Dzwonkow_Glosno_Cicho", "D1_ComboBox_Ustawienia_Dzwonkow_Podzwanianie"};
const char* const kRingingBoxNames[4] = {"CheckBox_LDzw", "CheckBox_TDzw", "CheckBox_GlCi", "CheckBox_Podzw"};
const char* const kHotelListNames[7] = {
    "D1_ComboBox_Ustawienia_Hotelowe_Od",      "D1_ComboBox_Ustawienia_Hotelowe_Do",
    "D1_ComboBox_Ustawienia_Hotelowe_Przesuniecie", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_1",
    "D1_ComboBox_Ustawienia_Hotelowe_Adres_1", "D1_ComboBox_Ustawienia_Hotelowe_Nr_dod_2",
    "D1_ComboBox_Ustawienia_Hotelowe_Adres_2"};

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

QLabel* namedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

int intOf(const SettingsModel& model, ParameterRow row)
{
    return model.parameter(row).toInt();
}

} // namespace

TForm_Panel_Edycji::TForm_Panel_Edycji(SettingsModel& model, AppState& state, QWidget* parent)
    : QDialog(parent), model_(model), state_(state)
{
    setObjectName(QStringLiteral("TForm_Panel_Edycji"));
    setModal(true);
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    // The pages lie on a host inside a scroll area: on a small or scaled screen the dialog is
    // made smaller than its page and the page scrolls.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollArea_Strony"));
    scroll_->setFrameShape(QFrame::NoFrame);
    pagesHost_ = new QWidget;
    scroll_->setWidget(pagesHost_);
    layout->addWidget(scroll_);
    buildCodePage();
    buildHotelPage();
    buildParametersPage();
    buildRingingPage();
    buildImportPage();
    buildUpdatePage();
    for (auto& [number, box] : pages_)
        box->hide();
}

QString TForm_Panel_Edycji::text(int row) const
{
    return uiText(state_.language, row);
}

QGroupBox* TForm_Panel_Edycji::pageBox(int page) const
{
    const auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : found->second;
}

QGroupBox* TForm_Panel_Edycji::newPage(int page)
{
    auto* box = new QGroupBox(pagesHost_);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(page));
    pages_[page] = box;
    return box;
}

QPushButton* TForm_Panel_Edycji::newButton(const char* name, QWidget* parent, bool cancels)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the default button only (the page's Accept, with its checks), never the
    // focused one; Escape and Cancel close without a change.
    button->setAutoDefault(false);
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
    codeEdit_ = digitEdit("D1_Edit_Ustawienia_Kodow_kod_lokalu", kCodeDigits, box);
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokalu", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_ustawien_kodu_lokalu", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick);
    cancelButtons_[CodePage] = cancel;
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
    ValueList* from = hotelLists_[0];
    ValueList* to = hotelLists_[1];
    connect(from, &QComboBox::activated, this, [from, to] { // D1_ComboBox_Ustawienia_Hotelowe_OdChange
        if (to->value() < from->value())
            to->setValue(from->value());
    });
    connect(to, &QComboBox::activated, this, [from, to] { // D1_ComboBox_Ustawienia_Hotelowe_DoChange
        if (to->value() < from->value())
            from->setValue(to->value());
    });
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
    captions_.push_back({basic, 621});
    layout->addWidget(basic);

    auto* shiftBox = new QGroupBox(box);
    auto* shiftGrid = new QGridLayout(shiftBox);
    auto* shiftCaption1 = new QLabel(shiftBox);
    auto* shiftCaption2 = new QLabel(shiftBox);
    shift_ = new ValueList("D1_ComboBox_Parametry_Przesuniecie", shiftBox);
    shift_->setNumbers(fieldLimits(Field::Shift));
    direction_ = new ValueList("D1_ComboBox_Parametry_kier_przesuniecia", shiftBox);
    direction_->setWords({text(kMinusRow), text(kPlusRow)});
    auto* stack = new QVBoxLayout;
    stack->addWidget(shiftCaption1);
    stack->addWidget(shiftCaption2);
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
    connect(rangeFrom_, &QComboBox::activated, this, [this] { // D1_ComboBox_Parametry_Zakres_OdChange
        if (rangeTo_->value() < rangeFrom_->value())
            rangeTo_->setValue(rangeFrom_->value());
        Etykiety_w_okienku_zmiany_parametrow();
    });
    connect(rangeTo_, &QComboBox::activated, this, [this] { // D1_ComboBox_Parametry_Zakres_DoChange
        if (rangeTo_->value() < rangeFrom_->value())
            rangeFrom_->setValue(rangeTo_->value());
        Etykiety_w_okienku_zmiany_parametrow();
    });
    connect(shift_, &QComboBox::activated, this, &TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow);
    connect(direction_, &QComboBox::activated, this, &TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow);

    auto* other = new QWidget(box);
    auto* otherGrid = new QGridLayout(other);
    otherGrid->setContentsMargins(0, 0, 0, 0);
    lockTime_ = new ValueList("D1_ComboBox_Parametry_Czas_zamka", other);
    lockTime_->setNumbers(0, 9); // the units digit; 0 is 10 s
    delay_ = new ValueList("D1_ComboBox_Parametry_Opoznienie", other);
    delay_->setNumbers(fieldLimits(Field::Delay));
    installerPassword_ = digitEdit("D1_Edit_Parametry_Haslo_Instalatora", kPasswordDigits, other);
    installerPassword_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    adminBox_ = new QCheckBox(other);
    adminBox_->setObjectName(QStringLiteral("D1_CheckBox_Kod_Administratora"));
    adminCode_ = digitEdit("D1_Edit_Parametry_Kod_Administratora", kAdminDigits, other);
    adminCode_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    serviceMonths_ = new ValueList("D1_ComboBox_mies_serwisu", other);
    serviceMonths_->setNumbers(fieldLimits(Field::ServiceMonths));
    row(otherGrid, 0, 636, lockTime_);
    row(otherGrid, 1, 637, delay_);
    row(otherGrid, 2, 638, installerPassword_);
    otherGrid->addWidget(adminBox_, 3, 0);
    otherGrid->addWidget(adminCode_, 3, 1);
    captions_.push_back({adminBox_, 639});
    row(otherGrid, 4, 640, serviceMonths_);
    layout->addWidget(other);
    connect(lockTime_, &QComboBox::activated, this, [this] { lockOrDelayChanged(ChangedList::LockTime); });
    connect(delay_, &QComboBox::activated, this, [this] { lockOrDelayChanged(ChangedList::Delay); });
    connect(adminBox_, &QCheckBox::clicked, this, [this] { // D1_CheckBox_Kod_AdministratoraClick
        adminCode_->setVisible(adminBox_->isChecked());
        adminCode_->setText(QString(kAdminDigits, QLatin1Char('0')));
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
    connect(extraFrom_, &QComboBox::activated, this, [this] { // D1_ComboBox_zakres_dod_odChange
        if (extraTo_->value() < extraFrom_->value())
            extraTo_->setValue(extraFrom_->value());
    });
    connect(extraTo_, &QComboBox::activated, this, [this] { // D1_ComboBox_zakres_dod_doChange
        if (extraTo_->value() < extraFrom_->value())
            extraFrom_->setValue(extraTo_->value());
    });

    auto* languageRow = new QWidget(box);
    auto* languageGrid = new QGridLayout(languageRow);
    languageGrid->setContentsMargins(0, 0, 0, 0);
    centralLanguage_ = new ValueList("D1_ComboBox_jezyk_centrali", languageRow);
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
        grid->addWidget(caption, i + 3, 0);
        grid->addWidget(list, i + 3, 1, 1, 2);
        captions_.insert(captions_.end(), {{caption, 584 + i}, {check, 584 + i}});
        connect(check, &QCheckBox::clicked, this, &TForm_Panel_Edycji::ringingBoxClicked);
    }
    ringingLists_[0]->setNumbers(fieldLimits(Field::Rings));
    ringingLists_[1]->setNumbers(fieldLimits(Field::Tone));
    ringingLists_[2]->setWords({text(588), text(589)}, fieldLimits(Field::LoudSilent).offered.minimum);
    ringingLists_[3]->setWords({text(590), text(591)}, fieldLimits(Field::OpenInfo).offered.minimum);
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_dzwonkow", box, false);
    auto* cancel = newButton("D1_Button_Anuluj_zmiane_ustawien_dzwonkow", box, true);
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick);
    cancelButtons_[RingingPage] = cancel;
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
    importFrom_->setNumbers(1, 255);
    importFrom_->setValue(1);
    importTo_ = new ValueList("ComboBox_import_do", box);
    importTo_->setNumbers(1, 255);
    importTo_->setValue(255);
    // The list just changed is pulled back, so the range never inverts.
    connect(importFrom_, &QComboBox::activated, this, [this] { // ComboBox_import_odChange
        if (importTo_->value() < importFrom_->value())
            importFrom_->setValue(importTo_->value());
    });
    connect(importTo_, &QComboBox::activated, this, [this] { // ComboBox_import_doChange
        if (importTo_->value() < importFrom_->value())
            importTo_->setValue(importFrom_->value());
    });
    auto* accept = newButton("D1_Button_Zatwierdz_zmiane_ustawien_importu", box, false);
    accept->setText(QStringLiteral("Zatwierdź"));
    auto* cancel = newButton("Button1", box, true);
    cancel->setText(QStringLiteral("Anuluj"));
    connect(accept, &QPushButton::clicked, this, &TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_importuClick);
    cancelButtons_[ImportPage] = cancel;
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(fromCaption, 1, 0);
    grid->addWidget(importFrom_, 1, 1);
    grid->addWidget(toCaption, 2, 0);
    grid->addWidget(importTo_, 2, 1);
    grid->addWidget(accept, 3, 0);
    grid->addWidget(cancel, 3, 1);
}

void TForm_Panel_Edycji::buildUpdatePage()
{
    QGroupBox* box = newPage(UpdatePage);
    auto* layout = new QVBoxLayout(box);
    auto* viewBox = new QGroupBox(box);
    viewBox->setObjectName(QStringLiteral("GroupBox11"));
    auto* viewLayout = new QVBoxLayout(viewBox);
    updateView_ = new UpdateCheckView(viewBox);
    viewLayout->addWidget(updateView_);
    layout->addWidget(viewBox, 1);
    auto* ok = newButton("Button_sprawdz_wersje", box, false);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm_Panel_Edycji::Button_sprawdz_wersjeClick);
    cancelButtons_[UpdatePage] = ok;
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// ---- Fitting, showing, captions ----------------------------------------------------------

QString TForm_Panel_Edycji::versionCaption()
{
    return QStringLiteral("VELX v ") + QStringLiteral(VELX_PROGRAM_VERSION);
}

void TForm_Panel_Edycji::Ustaw_Formatke_Panelow_Edycji(int page)
{
    QGroupBox* box = pageBox(page);
    if (!box)
        return;
    page_ = page;
    setWindowTitle(page == UpdatePage ? versionCaption() : QString::fromLatin1(kProgramTitle));
    for (auto& [number, other] : pages_)
        other->setVisible(number == page);
    box->adjustSize();
    box->move(kBoxLeft, kBoxTop);
    const QSize whole(box->width() + kFitWidth, box->height() + kFitHeight);
    pagesHost_->resize(whole);
    // The whole page where the screen has room, centred on the main window; else as much as
    // fits, and the page scrolls (with room for the scroll bar beside it).
    fitToScreen(this, whole, parentWidget());
    if (height() < whole.height())
        fitToScreen(this, whole + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0), parentWidget());
    scroll_->ensureVisible(0, 0);
}

void TForm_Panel_Edycji::showEvent(QShowEvent* event)
{
    applyCaptions();
    // The captions of the current language may be longer than the last ones.
    Ustaw_Formatke_Panelow_Edycji(page_);
    for (auto& [number, button] : acceptButtons_)
        button->setDefault(number == page_);
    if (page_ == ParametersPage)
        Etykiety_w_okienku_zmiany_parametrow();
    QDialog::showEvent(event);
    giveFirstFocus();
    if (page_ == UpdatePage)
        updateView_->load(updateCheckAddress(updateHost_, state_.language), state_.language);
}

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
    direction_->setWords({text(kMinusRow), text(kPlusRow)});
    centralLanguage_->setWords({text(SettingsModel::kBasicRow), text(SettingsModel::kSecondRow)});
    ringingLists_[2]->setWords({text(588), text(589)}, fieldLimits(Field::LoudSilent).offered.minimum);
    ringingLists_[3]->setWords({text(590), text(591)}, fieldLimits(Field::OpenInfo).offered.minimum);
}

void TForm_Panel_Edycji::giveFirstFocus()
{
    QWidget* first = nullptr;
    switch (page_) {
    case CodePage: first = codeEdit_; break;
    case HotelPage: first = hotelLists_[0]; break;
    case RingingPage: first = ringingLists_[0]; break;
    case ParametersPage:
        switch (parametersGridRow_) {
        case 2: first = rangeTo_; break;
        case 3: first = shift_; break;
        case 4: first = lockTime_; break;
        case 5: first = delay_; break;
        case 6: first = installerPassword_; break;
        case 7: first = model_.adminCode() ? static_cast<QWidget*>(adminCode_) : adminBox_; break;
        default: first = rangeFrom_; break;
        }
        break;
    default: break;
    }
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
        scroll_->ensureWidgetVisible(first); // on a page that scrolls, the focus is in view
    }
}

void TForm_Panel_Edycji::done(int result)
{
    if (page_ == UpdatePage)
        updateView_->stop();
    QDialog::done(result);
}

void TForm_Panel_Edycji::runEditorToImagePass()
{
    model_.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(state_.image, state_.centralVersionCode,
                                                         state_.masterSlaveMarker);
}

// ---- Page 1: an apartment's code ------------------------------------------------------------

void TForm_Panel_Edycji::prepareCode(int apartment)
{
    codeApartment_ = apartment;
    codeApartmentLabel_->setText(QString::number(apartment));
    codeEdit_->setText(model_.code(apartment));
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_kodu_lokaluClick()
{
    model_.setCode(codeApartment_, zeroPadded(codeEdit_->text(), kCodeDigits));
    accept();
    runEditorToImagePass();
    emit settingsEdited();
}

// ---- Page 2: a hotel zone ---------------------------------------------------------------------

void TForm_Panel_Edycji::prepareHotelZone(int zone)
{
    zone_ = zone;
    zoneLabel_->setText(QString::number(zone));
    for (int f = 1; f <= 7; ++f)
        hotelLists_[static_cast<std::size_t>(f - 1)]->setValue(model_.hotelValue(zone, f));
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_hotelowychClick()
{
    HotelZoneValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = hotelLists_[i]->value();
    const EditRefusal refusal = checkHotelZone(values);
    if (refusal != EditRefusal::None) {
        MessageBox(text(refusalMessageRow(refusal)), QString(), MbOk);
    } else {
        for (int f = 1; f <= 7; ++f)
            model_.setHotelValue(zone_, f, values[static_cast<std::size_t>(f - 1)]);
        accept();
    }
    runEditorToImagePass();
    if (refusal == EditRefusal::None)
        emit settingsEdited();
}

// ---- Page 3: the parameters ---------------------------------------------------------------------

void TForm_Panel_Edycji::prepareParameters(int gridRow)
{
    parametersGridRow_ = gridRow;
    rangeFrom_->setValue(intOf(model_, ParameterRow::AddressFrom));
    rangeTo_->setValue(intOf(model_, ParameterRow::AddressTo));
    shift_->setValue(intOf(model_, ParameterRow::Shift));
    direction_->setValue(model_.option(6) ? 1 : 0);
    lockTime_->setValue(intOf(model_, ParameterRow::LockTime) % 10);
    delay_->setValue(intOf(model_, ParameterRow::Delay));
    installerPassword_->setText(model_.parameter(ParameterRow::InstallerPassword));
    const auto admin = model_.adminCode();
    adminBox_->setChecked(admin.has_value());
    adminCode_->setVisible(admin.has_value());
    adminCode_->setText(admin.value_or(QString(kAdminDigits, QLatin1Char('0'))));
    serviceMonths_->setValue(intOf(model_, ParameterRow::ServiceMonths));
    extraFrom_->setValue(intOf(model_, ParameterRow::ExtraRangeFrom));
    extraTo_->setValue(intOf(model_, ParameterRow::ExtraRangeTo));
    centralLanguage_->setValue(model_.centralLanguage() == CentralLanguage::Second ? 1 : 0);
}

void TForm_Panel_Edycji::setKeypadLineRed(bool red)
{
    keypadLine_->setStyleSheet(red ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #000000;"));
}

void TForm_Panel_Edycji::Etykiety_w_okienku_zmiany_parametrow()
{
    const auto direction = static_cast<ShiftDirection>(direction_->value());
    directionLabel_->setText(text(direction == ShiftDirection::Plus ? kPlusRow : kMinusRow));
    const KeypadNumbers keypad = keypadNumbers(direction, rangeFrom_->value(), rangeTo_->value(), shift_->value());
    if (keypad.addressFrom != rangeFrom_->value())
        rangeFrom_->setValue(keypad.addressFrom);
    if (keypad.addressTo != rangeTo_->value())
        rangeTo_->setValue(keypad.addressTo);
    rangeFrom_->setEnabled(keypad.fromEnabled);
    rangeTo_->setEnabled(keypad.toEnabled);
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
    int lockTime = lockTime_->value() == 0 ? 10 : lockTime_->value();
    int delay = delay_->value();
    const EditRefusal refusal = lockTimeAndDelayInterlock(changed, lockTime, delay);
    if (refusal == EditRefusal::None)
        return;
    MessageBox(text(refusalMessageRow(refusal)), QString(), MbWarning);
    lockTime_->setValue(lockTime % 10);
    delay_->setValue(delay);
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ParametrowClick()
{
    ParametersEdit edit;
    edit.direction = static_cast<ShiftDirection>(direction_->value());
    edit.addressFrom = rangeFrom_->value();
    edit.addressTo = rangeTo_->value();
    edit.shift = shift_->value();
    edit.lockTime = lockTime_->value() == 0 ? 10 : lockTime_->value();
    edit.delay = delay_->value();
    edit.adminCodeText = adminCode_->text();
    if (const EditRefusal refusal = checkParameters(edit); refusal != EditRefusal::None) {
        MessageBox(text(refusalMessageRow(refusal)), QString(), MbWarning);
        return;
    }
    model_.setParameter(ParameterRow::AddressFrom, QString::number(edit.addressFrom));
    model_.setParameter(ParameterRow::AddressTo, QString::number(edit.addressTo));
    model_.setParameter(ParameterRow::Shift, QString::number(edit.shift));
    model_.setParameter(ParameterRow::LockTime, QString::number(edit.lockTime));
    model_.setParameter(ParameterRow::Delay, QString::number(edit.delay));
    model_.setParameter(ParameterRow::InstallerPassword, zeroPadded(installerPassword_->text(), kPasswordDigits));
    model_.setAdminCode(adminBox_->isChecked() ? std::optional<QString>(zeroPadded(adminCode_->text(), kAdminDigits))
                                               : std::nullopt);
    model_.setParameter(ParameterRow::ServiceMonths, QString::number(serviceMonths_->value()));
    model_.setParameter(ParameterRow::ExtraRangeFrom, QString::number(extraFrom_->value()));
    model_.setParameter(ParameterRow::ExtraRangeTo, QString::number(extraTo_->value()));
    model_.setCentralLanguage(centralLanguage_->value() == 1 ? CentralLanguage::Second : CentralLanguage::Basic);
    // The shift's direction is option 6 of the first tab.
    model_.setListValue(optionList(6), direction_->value());
    accept();
    runEditorToImagePass();
    emit settingsEdited();
}

// ---- Page 4: ringing --------------------------------------------------------------------------

void TForm_Panel_Edycji::prepareRinging(int apartment)
{
    ringingTitle1_->setText(text(580));
    ringingTitle2_->setText(text(582));
    ringingApartmentCaption_->show();
    ringingApartment_->show();
    ringingApartment_->setText(QString::number(apartment));
    for (std::size_t i = 0; i < 4; ++i) {
        ringingBoxes_[i]->hide();
        ringingCaptions_[i]->show();
        ringingLists_[i]->setEnabled(true);
        ringingLists_[i]->setValue(model_.ringingValue(apartment, kRingingColumns[i]));
    }
}

void TForm_Panel_Edycji::prepareGlobalRinging()
{
    ringingTitle1_->setText(text(581));
    ringingTitle2_->setText(text(582));
    ringingApartmentCaption_->hide();
    ringingApartment_->clear();
    ringingApartment_->hide();
    for (std::size_t i = 0; i < 4; ++i) {
        ringingCaptions_[i]->hide();
        ringingBoxes_[i]->show();
        ringingBoxes_[i]->setChecked(i == 0);
    }
    // rings 2, tone 3, loud (2), open information on (1)
    ringingLists_[0]->setValue(2);
    ringingLists_[1]->setValue(3);
    ringingLists_[2]->setValue(2);
    ringingLists_[3]->setValue(1);
    ringingBoxClicked();
}

void TForm_Panel_Edycji::ringingBoxClicked()
{
    for (std::size_t i = 0; i < 4; ++i)
        ringingLists_[i]->setEnabled(ringingBoxes_[i]->isChecked());
}

void TForm_Panel_Edycji::D1_Button_Zatwierdz_zmiane_ustawien_dzwonkowClick()
{
    if (!ringingApartment_->text().isEmpty()) {
        // One apartment: the next editor-to-image pass (every write and save runs one) takes
        // the change along.
        const int apartment = ringingApartment_->text().toInt();
        for (std::size_t i = 0; i < 4; ++i)
            model_.setRingingValue(apartment, kRingingColumns[i], ringingLists_[i]->value());
        accept();
        emit settingsEdited();
        return;
    }
    const bool anyTicked = std::any_of(ringingBoxes_.begin(), ringingBoxes_.end(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    if (!anyTicked) {
        MessageBox(text(594), QString(), MbWarning);
        runEditorToImagePass();
        return;
    }
    const bool yes = MessageBox(text(595), QString(), MbQuestion) == IdYes;
    if (yes) {
        for (int n = 1; n <= 255; ++n)
            for (std::size_t i = 0; i < 4; ++i)
                if (ringingBoxes_[i]->isChecked())
                    model_.setRingingValue(n, kRingingColumns[i], ringingLists_[i]->value());
    }
    done(yes ? Accepted : Rejected);
    runEditorToImagePass();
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

// ---- Page 10: update check ----------------------------------------------------------------------

void TForm_Panel_Edycji::prepareUpdateCheck(const QString& hostSetting)
{
    updateHost_ = hostSetting;
}

void TForm_Panel_Edycji::Button_sprawdz_wersjeClick()
{
    updateView_->stop();
    accept();
}

} // namespace velx
