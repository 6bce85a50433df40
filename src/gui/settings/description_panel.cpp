/*
 * Edits the installation's short description: user typing goes straight into the settings model
 * and emits edited, while showFrom refreshes the title and the text from the model.
 */
#include "settings/description_panel.h"

#include "ui_language/interface_strings.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace velx {

DescriptionPanel::DescriptionPanel(SettingsModel& model, QWidget* parent)
    : QGroupBox(parent), model_(model)
{
    setObjectName(QStringLiteral("D1_GroupBox_Krotki_opis"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("D1_Edit_Krotki_Opis"));
    edit_->setMaxLength(SettingsModel::kDescriptionLength);
    // textEdited fires only on user input, not on setText, so showFrom refreshing the field
    // neither writes back to the model nor emits edited.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.setDescription(text);
        emit edited();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(edit_);
}

void DescriptionPanel::showFrom(const SettingsModel& model, int language)
{
    setTitle(uiText(language, 54));
    // Skipping an equal text keeps setText from resetting the cursor while the user types.
    if (edit_->text() != model.description())
        edit_->setText(model.description());
}

} // namespace velx
