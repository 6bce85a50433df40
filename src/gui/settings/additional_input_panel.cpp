/*
 * Shows the additional input's settings list with a caption beside it; showFrom refreshes the
 * title, the caption and the list from the settings model in the given language.
 */
#include "settings/additional_input_panel.h"

#include "ui_language/interface_strings.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velx {

AdditionalInputPanel::AdditionalInputPanel(QWidget* parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("D1_GroupBox_Wejscie_dodatkowe"));
    list_ = new SettingsListBox(SettingsList::AdditionalInput, this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("D1_Label_Otwieranie_lub_dzwonienie"));
    caption_->setBuddy(list_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(caption_, 1);
    row->addWidget(list_);
}

void AdditionalInputPanel::showFrom(const SettingsModel& model, int language)
{
    setTitle(uiText(language, 165));
    // The model chooses the text row, so the caption changes with what the current value means.
    caption_->setText(uiText(language, model.additionalInputCaptionRow()));
    list_->showFrom(model, language);
}

} // namespace velx
