/*
 * Builds the group box for I/O module 1 or 2: three captioned list boxes (input, function, output)
 * in one row, and two wrapping labels beneath that describe the port. showFrom takes the title and
 * captions from consecutive language rows that start at kTitleRow and refreshes each list from the
 * model. It fills the description lines from the model's PortDescription through descriptionLines.
 */
#include "settings/io_module_panel.h"

#include "settings/wrapping_label.h"
#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLabel>

namespace velx {

namespace {
// Module 1's title is row 60 and module 2's is row 100; each module's three captions use the next
// three rows.
constexpr int kTitleRow[2] = {60, 100}; // then "Input value", "Function no", "Output value"
}

IoModulePanel::IoModulePanel(int module, QWidget* parent)
    : QGroupBox(parent), module_(module)
{
    setObjectName(QStringLiteral("D1_GroupBox_Modul_we_wy_%1").arg(module));
    const bool first = module == 1;
    // Any module number other than 1 gets module 2's lists.
    const SettingsList lists[] = {first ? SettingsList::InputP1 : SettingsList::InputP2,
                                  first ? SettingsList::Module1Function : SettingsList::Module2Function,
                                  first ? SettingsList::OutputP1 : SettingsList::OutputP2};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(this);
        auto* box = new SettingsListBox(lists[i], this);
        caption->setBuddy(box);
        captions_ << caption;
        lists_ << box;
        grid->addWidget(caption, 0, i);
        grid->addWidget(box, 1, i);
    }
    const QString port = QStringLiteral("D1_Label_port_P%1_opis_funkcji_%2");
    line1_ = new WrappingLabel(this);
    line1_->setObjectName(port.arg(module).arg(1));
    line2_ = new WrappingLabel(this);
    line2_->setObjectName(port.arg(module).arg(2));
    // The labels span all four columns, including the empty stretch column, so they can use the
    // full width.
    grid->addWidget(line1_, 2, 0, 1, 4);
    grid->addWidget(line2_, 3, 0, 1, 4);
    // The stretch goes to column 3, so the three lists keep their size.
    grid->setColumnStretch(3, 1); // the lists keep their size; the room is left after them
}

std::pair<QString, QString> IoModulePanel::descriptionLines(const PortDescription& description, int language)
{
    // Row 0 means no text and yields an empty string instead of a language lookup.
    auto row = [language](int r) { return r == 0 ? QString() : uiText(language, r); };
    QString line2 = row(description.line2Row);
    if (description.line2EndRow != 0)
        line2 += description.value + row(description.line2EndRow);
    return {row(description.line1Row), line2};
}

void IoModulePanel::showFrom(const SettingsModel& model, int language)
{
    // module_ indexes a two-entry table here, so only modules 1 and 2 work.
    const int title = kTitleRow[module_ - 1];
    setTitle(uiText(language, title));
    for (int i = 0; i < 3; ++i) {
        // For module 1 the captions come from rows 61, 62 and 63.
        captions_[i]->setText(uiText(language, title + 1 + i));
        lists_[i]->showFrom(model, language);
    }
    const auto [line1, line2] = descriptionLines(model.portDescription(module_), language);
    line1_->setText(line1);
    line2_->setText(line2);
}

} // namespace velx
