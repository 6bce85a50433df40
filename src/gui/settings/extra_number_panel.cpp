/*
 * Builds one extra number's group of six settings lists, the number on a row of its own and the
 * rest each with a caption. The captions are filled by showFrom from consecutive interface text
 * rows after the panel's title row, and each list refreshes itself from the model.
 */
#include "settings/extra_number_panel.h"

#include "ui_language/interface_strings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace velx {

namespace {
// Indexed by extraNumber_ - 1, so the panel must be built with 1 or 2.
constexpr int kTitleRow[2] = {145, 155}; // then address, tone, rings, volume, auto-opening
}

ExtraNumberPanel::ExtraNumberPanel(int extraNumber, QWidget* parent)
    : QGroupBox(parent), extraNumber_(extraNumber)
{
    setObjectName(QStringLiteral("D1_GroupBox_Numery_dodatkowe_%1").arg(extraNumber));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    static constexpr ExtraNumberField fields[] = {ExtraNumberField::Number, ExtraNumberField::Address,
                                                  ExtraNumberField::Tone, ExtraNumberField::Rings,
                                                  ExtraNumberField::Volume, ExtraNumberField::AutoOpen};
    for (ExtraNumberField field : fields) {
        auto* box = new SettingsListBox(extraNumberList(extraNumber, field), this);
        lists_ << box;
        // The number has no caption, so captions_ holds the five other fields in order and index i
        // of captions_ matches the i-th field after Number.
        if (field == ExtraNumberField::Number) {
            auto* row = new QHBoxLayout; // the group's title names it
            row->addWidget(box);
            row->addStretch(1);
            form->addRow(row);
        } else {
            auto* caption = new QLabel(this);
            caption->setBuddy(box);
            captions_ << caption;
            form->addRow(caption, box);
        }
    }
}

void ExtraNumberPanel::showFrom(const SettingsModel& model, int language)
{
    // Captions take the rows after the title: 146..150 for extra number 1, 156..160 for extra
    // number 2.
    const int title = kTitleRow[extraNumber_ - 1];
    setTitle(uiText(language, title));
    for (int i = 0; i < captions_.size(); ++i)
        captions_[i]->setText(uiText(language, title + 1 + i));
    for (SettingsListBox* box : lists_)
        box->showFrom(model, language);
}

} // namespace velx
