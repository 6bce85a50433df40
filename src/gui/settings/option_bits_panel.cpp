#include "settings/option_bits_panel.h"

#include "settings/wrapping_label.h"
#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLabel>

namespace velx {

namespace {
constexpr int kOptionsPerPart = 8;

constexpr int kTitleRow[2] = {170, 181};
}

OptionBitsPanel::OptionBitsPanel(int part, QWidget* parent)
    : QGroupBox(parent), part_(part)
{
    setObjectName(QStringLiteral("D1_GroupBox_Parametry_centrali_%1").arg(part));
    // Captions left, lists right. When the window is narrow the captions wrap; a list never
    // gets less than its widest item needs.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    for (int i = 1; i <= kOptionsPerPart; ++i) {
        const int option = (part - 1) * kOptionsPerPart + i;
        auto* box = new SettingsListBox(optionList(option), this);
        // a caption asks for one line and takes a second only where the window is too narrow
        auto* caption = new WrappingLabel(this, true);
        caption->setObjectName(QStringLiteral("D1_Label_Parametry_centrali_bit_%1").arg(option));
        caption->setBuddy(box);
        lists_ << box;
        captions_ << caption;
        grid->addWidget(caption, i - 1, 0);
        grid->addWidget(box, i - 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void OptionBitsPanel::showFrom(const SettingsModel& model, int language)
{
    setTitle(uiText(language, kTitleRow[part_ - 1]));
    for (int i = 0; i < kOptionsPerPart; ++i) {
        const int option = (part_ - 1) * kOptionsPerPart + i + 1;
        captions_[i]->setText(shownText(model.optionCaption(option), language));
        lists_[i]->showFrom(model, language);
    }
}

} // namespace velx
