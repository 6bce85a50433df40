/*
 * Builds the ringing tab over the settings model: a ringing grid below a row holding the title,
 * the apartment caption, the selected-apartment label and the "Global" button, with the legend
 * under the grid. Clicking the button only re-emits globalEditRequested, and a selection in the
 * grid rewrites the apartment label. applyInterfaceStrings sets every caption in the state's
 * current language, then runs showModel to give that language to the grid's model, and only then
 * lets the grid fit its columns.
 */
#include "settings/settings_tab_2.h"

#include "settings/ringing_grid.h"
#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velx {

namespace {
constexpr int kNoneRow = 284;
}

SettingsTab2::SettingsTab2(SettingsModel& model, AppState& state, QWidget* parent)
    : QWidget(parent), model_(model), state_(state)
{
    setObjectName(QStringLiteral("SettingsTab2"));
    grid_ = new RingingGrid(model, this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label171"));
    legend_ = new QLabel(this);
    legend_->setObjectName(QStringLiteral("Label19"));
    apartmentCaption_ = new QLabel(this);
    apartment_ = new QLabel(this);
    apartment_->setObjectName(QStringLiteral("D1_Label_Numer_Lokalu_Dzwonki"));
    global_ = new QPushButton(this);
    global_->setObjectName(QStringLiteral("D1_BitBtn_Ustawienia_Dzwonienia_Globalne"));
    connect(global_, &QPushButton::clicked, this, &SettingsTab2::globalEditRequested);
    // Apartment 0 means nothing is selected and shows the kNoneRow text; any other number is shown
    // as it is.
    connect(grid_, &RingingGrid::apartmentSelected, this, [this](int n) {
        apartment_->setText(n == 0 ? uiText(state_.language, kNoneRow) : QString::number(n));
    });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title_, 0, 0);
    layout->addWidget(apartmentCaption_, 0, 1, Qt::AlignRight);
    layout->addWidget(apartment_, 0, 2);
    layout->addWidget(global_, 0, 3);
    // The grid spans all four columns and takes any extra height, since row 1 is the only
    // stretched row; the stretch on column 0 pushes the caption, label and button to the right.
    layout->addWidget(grid_, 1, 0, 1, 4);
    layout->addWidget(legend_, 2, 0, 1, 4);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
}

void SettingsTab2::showModel()
{
    grid_->gridModel()->setLanguage(state_.language);
}

void SettingsTab2::applyInterfaceStrings()
{
    const int language = state_.language;
    title_->setText(uiText(language, 281));
    legend_->setText(uiText(language, 285));
    apartmentCaption_->setText(uiText(language, 283));
    global_->setText(uiText(language, 282));
    // The same rule as the grid's selection handler, so the no-selection text follows a change of
    // language.
    apartment_->setText(grid_->selectedApartment() == 0 ? uiText(language, kNoneRow)
                                                        : QString::number(grid_->selectedApartment()));
    showModel();
    grid_->fitColumnsToText();
}

} // namespace velx
