/*
 * Builds the first settings tab: the codes grid under its table number and apartment labels, the
 * hotel panel, the parameters grid with a hold-to-show button, option bits, extra numbers, I/O
 * modules, the additional input, intro lines and the description. Edits from the intro and
 * description panels, and picks from every drop-down list, are committed through the session and
 * announced by settingsEdited. showModel re-reads every control from the model in the current
 * language. applyInterfaceStrings sets the captions first and then calls showModel.
 */
#include "settings/settings_tab_1.h"

#include "settings/additional_input_panel.h"
#include "settings/codes_grid.h"
#include "settings/description_panel.h"
#include "settings/extra_number_panel.h"
#include "settings/hotel_panel.h"
#include "settings/intro_panel.h"
#include "settings/io_module_panel.h"
#include "settings/option_bits_panel.h"
#include "settings/parameters_grid.h"
#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velx {

namespace {
constexpr int kNoneRow = 57;
constexpr int kShowSecretsTip = 778; // "Hold to show the password"
}

SettingsTab1::SettingsTab1(SettingsSession& session, AppState& state, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.model()), state_(state)
{
    setObjectName(QStringLiteral("SettingsTab1"));

    // Codes, with the table number and the selected apartment above them.
    codesGrid_ = new CodesGrid(model_, this);
    tableCaption_ = new QLabel(this);
    // Starts out with the model's table number; showModel sets it again whenever the model
    // changes.
    tableNumber_ = new QLabel(model_.codeTableNumber(), this);
    tableNumber_->setObjectName(QStringLiteral("D1_Label_Numer_Tabeli_kodow_lokali"));
    apartmentCaption_ = new QLabel(this);
    apartment_ = new QLabel(this);
    apartment_->setObjectName(QStringLiteral("D1_Label_Numer_Lokalu_Kody"));
    auto* codesHeader = new QHBoxLayout;
    codesHeader->setContentsMargins(0, 0, 8, 0); // apart from the hotel title beside it
    codesHeader->addWidget(tableCaption_);
    codesHeader->addWidget(tableNumber_);
    codesHeader->addStretch(1);
    codesHeader->addWidget(apartmentCaption_);
    codesHeader->addWidget(apartment_);
    connect(codesGrid_, &CodesGrid::apartmentSelected, this, [this](int n) {
        // An apartment number of 0 shows the interface's "none" text instead of a number.
        apartment_->setText(n == 0 ? uiText(state_.language, kNoneRow) : QString::number(n));
    });

    hotel_ = new HotelPanel(model_, this);

    parametersGrid_ = new ParametersGrid(model_, this);
    showSecrets_ = new QToolButton(this);
    showSecrets_->setObjectName(QStringLiteral("D1_Button_Pokaz_Hasla_Parametrow"));
    showSecrets_->setIcon(eyeIcon());
    showSecrets_->setAutoRaise(true);
    // Without focus, pressing the button leaves focus on the grid, so the grid's focus-based
    // highlight colour stays as it was.
    showSecrets_->setFocusPolicy(Qt::NoFocus);
    connect(showSecrets_, &QToolButton::pressed, this, [this] { parametersGrid_->gridModel()->setSecretsShown(true); });
    // The secrets are shown only while the button is held down.
    connect(showSecrets_, &QToolButton::released, this, [this] { parametersGrid_->gridModel()->setSecretsShown(false); });
    auto* parameters = new QHBoxLayout;
    parameters->setSpacing(2);
    parameters->addWidget(parametersGrid_, 1);
    parameters->addWidget(showSecrets_, 0, Qt::AlignTop);

    for (int i = 0; i < 2; ++i) {
        extraNumbers_[i] = new ExtraNumberPanel(i + 1, this);
        options_[i] = new OptionBitsPanel(i + 1, this);
        modules_[i] = new IoModulePanel(i + 1, this);
    }
    input_ = new AdditionalInputPanel(this);
    intro_ = new IntroPanel(model_, this);
    description_ = new DescriptionPanel(model_, this);
    // Every panel edit goes through this one path: commit the step to the session, then tell the
    // owner.
    const auto commit = [this](const EditStep& step) {
        session_.commitEdit(step);
        emit settingsEdited();
    };
    connect(intro_, &IntroPanel::edited, this, [commit](int line) { commit({EditKind::IntroLine, line}); });
    connect(description_, &DescriptionPanel::edited, this, [commit] { commit({EditKind::Description}); });

    QList<SettingsListBox*> lists{input_->list()};
    for (int i = 0; i < 2; ++i)
        lists << extraNumbers_[i]->lists() << options_[i]->lists() << modules_[i]->lists();
    for (SettingsListBox* box : lists)
        connect(box, &SettingsListBox::picked, this, &SettingsTab1::listPicked);

    // Three columns (codes; hotel zones and parameters; option bits) over a row of the
    // extra numbers and the two I/O modules. The grids take the room the window has to spare.
    auto* left = new QVBoxLayout;
    left->addLayout(codesHeader);
    left->addWidget(codesGrid_, 1);
    // The name cards window and the code table dialog are opened from these (codes/).
    cardsButton_ = new QPushButton(this);
    cardsButton_->setObjectName(QStringLiteral("D1_BitBtn_Przygotuj_wizytowki"));
    codeTableButton_ = new QPushButton(this);
    codeTableButton_->setObjectName(QStringLiteral("D1_BitBtn_Generuj_tabele_kodow"));
    // The two buttons stand beside the intro lines, so that the codes keep their height.
    auto* codeButtons = new QVBoxLayout;
    codeButtons->setSpacing(3);
    codeButtons->addStretch(1);
    codeButtons->addWidget(cardsButton_);
    codeButtons->addWidget(codeTableButton_);
    auto* introRow = new QHBoxLayout;
    introRow->addWidget(intro_, 0);
    introRow->addLayout(codeButtons, 1);
    left->addLayout(introRow);
    // The description takes the codes' width, whatever its edit would like.
    description_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    left->addWidget(description_);

    auto* middle = new QVBoxLayout;
    middle->addWidget(hotel_, 1);
    middle->addLayout(parameters, 1);
    middle->addWidget(input_);

    auto* right = new QVBoxLayout;
    right->addWidget(options_[0]);
    right->addWidget(options_[1]);
    right->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(extraNumbers_[0]);
    bottom->addWidget(extraNumbers_[1]);
    auto* moduleColumn = new QVBoxLayout;
    moduleColumn->addWidget(modules_[0]);
    moduleColumn->addWidget(modules_[1]);
    bottom->addLayout(moduleColumn, 1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 4, 2, 2);
    grid->setSpacing(4);
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    grid->addLayout(bottom, 1, 0, 1, 3);
    // Spare width goes to the option captions first (one line each where it fits), then to
    // the grids.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);
}

HotelGrid* SettingsTab1::hotelGrid() const
{
    return hotel_->grid();
}

void SettingsTab1::showModel()
{
    const int language = state_.language;
    tableNumber_->setText(model_.codeTableNumber());
    codesGrid_->gridModel()->refresh();
    // The language is set before fitColumnsToText so the columns are measured against the new
    // language's texts.
    parametersGrid_->gridModel()->setLanguage(language);
    parametersGrid_->fitColumnsToText();
    hotel_->showFrom(model_, language);
    for (int i = 0; i < 2; ++i) {
        extraNumbers_[i]->showFrom(model_, language);
        options_[i]->showFrom(model_, language);
        modules_[i]->showFrom(model_, language);
    }
    input_->showFrom(model_, language);
    intro_->showFrom(model_, language);
    description_->showFrom(model_, language);
}

void SettingsTab1::applyInterfaceStrings()
{
    const int language = state_.language;
    tableCaption_->setText(uiText(language, 55));
    cardsButton_->setText(uiText(language, 51));
    codeTableButton_->setText(uiText(language, 52));
    apartmentCaption_->setText(uiText(language, 56));
    showSecrets_->setToolTip(uiText(language, kShowSecretsTip));
    // Clears the codes grid's selection before the model is re-read.
    codesGrid_->clearSelection();
    showModel();
}

void SettingsTab1::listPicked(SettingsList list, int position)
{
    // The model applies its change rules for the pick before the step is committed. showModel then
    // re-reads every control, so anything the pick changed elsewhere is shown.
    model_.selectListItem(list, position);
    session_.commitEdit({EditKind::List, static_cast<int>(list)});
    showModel();
    emit settingsEdited();
}

} // namespace velx
