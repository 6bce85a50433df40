/*
 * Builds the history dialog: a hint label, a QUndoView working directly on the history's stack,
 * and a Close button. Choosing a step in the view moves the stack's index, and the history puts
 * that state back. applyInterfaceStrings takes its words from the history's language, both at
 * construction and whenever the window applies new interface strings.
 */
#include "history/history_window.h"

#include "history/edit_history.h"
#include "shell/screen_room.h"
#include "ui_language/edit_step_words.h"
#include "ui_language/interface_strings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUndoView>
#include <QVBoxLayout>

namespace velx {

HistoryWindow::HistoryWindow(EditHistory& history, QWidget* parent)
    : QDialog(parent), history_(history)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    // Plain text, so the hint is never read as rich text.
    hint_->setTextFormat(Qt::PlainText);
    layout->addWidget(hint_);
    view_ = new QUndoView(history.stack(), this);
    view_->setObjectName(QStringLiteral("HistoryList"));
    // The icon marks the stack's clean index, which EditHistory keeps on the saved state.
    view_->setCleanIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    hint_->setBuddy(view_);
    layout->addWidget(view_, 1);
    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("HistoryClose"));
    // With autoDefault off, Enter in the list does not press Close.
    close_->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // New words for the steps: the list reads them again.
    connect(&history_, &EditHistory::captionsChanged, view_->viewport(), qOverload<>(&QWidget::update));
    applyInterfaceStrings();
    fitToScreen(this, QSize(380, 440), parent);
}

void HistoryWindow::applyInterfaceStrings()
{
    const int language = history_.language();
    setWindowTitle(uiText(language, kHistoryTitleRow));
    hint_->setText(uiText(language, kHistoryHintRow));
    view_->setEmptyLabel(uiText(language, kHistoryStartRow));
    close_->setText(uiText(language, kHistoryCloseRow));
    // Repaints the empty label and the steps in the new language.
    view_->viewport()->update();
}

} // namespace velx
