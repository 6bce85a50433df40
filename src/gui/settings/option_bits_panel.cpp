#include "settings/option_bits_panel.h"

#include "ui_language/interface_strings.h"

#include <QFormLayout>
#include <QLabel>

namespace velx {

namespace {
constexpr int kOptionsPerPart = 8;

// A caption that asks for one line and takes a second only where the window is too narrow.
class OptionCaption : public QLabel {
public:
    explicit OptionCaption(QWidget* parent) : QLabel(parent) { setWordWrap(true); }
    QSize sizeHint() const override
    {
        const QSize wrapped = QLabel::sizeHint();
        const int oneLine = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 2;
        return {std::max(wrapped.width(), oneLine), wrapped.height()};
    }
};
constexpr int kTitleRow[2] = {170, 181};
}

OptionBitsPanel::OptionBitsPanel(int part, QWidget* parent)
    : QGroupBox(parent), part_(part)
{
    setObjectName(QStringLiteral("D1_GroupBox_Parametry_centrali_%1").arg(part));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (int i = 1; i <= kOptionsPerPart; ++i) {
        const int option = (part - 1) * kOptionsPerPart + i;
        auto* box = new SettingsListBox(optionList(option), this);
        auto* caption = new OptionCaption(this);
        caption->setObjectName(QStringLiteral("D1_Label_Parametry_centrali_bit_%1").arg(option));
        caption->setBuddy(box);
        lists_ << box;
        captions_ << caption;
        form->addRow(caption, box);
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
