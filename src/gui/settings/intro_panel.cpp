/*
 * Edits six intro lines laid out as two rows of three. Each user edit writes the line into
 * SettingsModel, reads back the model's filtered version and, if the two differ, puts the filtered
 * text back into the edit with the cursor kept in range. showFrom copies the model's lines into
 * the edits and sets the group title.
 */
#include "settings/intro_panel.h"

#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLineEdit>

namespace velx {

namespace {
constexpr int kLines = 6;
constexpr int kLineLength = 6;
}

IntroPanel::IntroPanel(SettingsModel& model, QWidget* parent)
    : QGroupBox(parent), model_(model)
{
    setObjectName(QStringLiteral("D1_GroupBox_Intro"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(3);
    // The width of seven 'W's plus 8 pixels leaves room for six wide characters and the frame.
    const int lineWidth = fontMetrics().horizontalAdvance(QString(kLineLength + 1, QLatin1Char('W'))) + 8;
    for (int line = 1; line <= kLines; ++line) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit_Napis_Intro%1").arg(line));
        edit->setMaxLength(kLineLength);
        edit->setFixedWidth(lineWidth);
        // textEdited fires only on user edits, not on setText, so writing the filtered text back
        // does not call this handler again.
        connect(edit, &QLineEdit::textEdited, this, [this, line] { Edit_Napis_Intro1Change(line); });
        edits_ << edit;
        grid->addWidget(edit, (line - 1) / 3, (line - 1) % 3);
    }
}

void IntroPanel::Edit_Napis_Intro1Change(int line)
{
    QLineEdit* edit = edits_[line - 1];
    model_.setIntroLine(line, edit->text());
    const QString filtered = model_.introLine(line);
    if (edit->text() != filtered) {
        const int cursor = edit->cursorPosition();
        edit->setText(filtered);
        // If the filter dropped characters, the text is shorter. A cursor at 5 in a result of 4
        // characters ends up at 4.
        edit->setCursorPosition(std::min<int>(cursor, filtered.size()));
    }
    emit edited(line);
}

void IntroPanel::showFrom(const SettingsModel& model, int language)
{
    setTitle(uiText(language, 53));
    for (int line = 1; line <= kLines; ++line) {
        // Text is replaced only when it differs, so an unchanged line keeps its cursor and
        // selection.
        if (edits_[line - 1]->text() != model.introLine(line))
            edits_[line - 1]->setText(model.introLine(line));
    }
}

} // namespace velx
