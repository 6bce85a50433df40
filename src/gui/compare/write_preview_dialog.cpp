/*
 * Asks before a write, or shows what a write changed: the dialog turns a flat list of lines into a
 * tree of bold page rows with their changes beneath. The free functions ask it directly, or let an
 * installed handler answer instead of any dialog. confirmWritePreviewOnThreadOf runs the question
 * on the window's thread, and a caller on another thread waits for the answer.
 * setWritePreviewHandler swaps the handler kept in a function-local static.
 */
#include "compare/write_preview_dialog.h"

#include "shell/screen_room.h"
#include "ui_language/change_words.h"
#include "ui_language/interface_strings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QThread>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velx {

namespace {

// Built on first use and empty until a handler is set, so the dialog answers by default.
WritePreviewHandler& installedHandler()
{
    static WritePreviewHandler handler;
    return handler;
}

const QString kIndent = QStringLiteral("  ");

} // namespace

WritePreviewDialog::WritePreviewDialog(const QStringList& lines, int language, QWidget* parent, int introRow,
                                       bool question)
    : QDialog(parent)
{
    constexpr int kCloseRow = 1485;
    setObjectName(QStringLiteral("WritePreviewDialog"));
    setWindowTitle(uiText(language, kWritePreviewTitleRow));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(uiText(language, introRow != 0 ? introRow : kWritePreviewIntroRow), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    changes_ = new QTreeWidget(this);
    changes_->setObjectName(QStringLiteral("WritePreviewChanges"));
    changes_->setHeaderHidden(true);
    changes_->setRootIsDecorated(false);
    changes_->setSelectionMode(QAbstractItemView::NoSelection);
    changes_->setUniformRowHeights(true);
    QTreeWidgetItem* page = nullptr;
    for (const QString& line : lines) {
        // A line starting with two spaces becomes a child of the last page row. An indented line
        // that comes before any page has no parent yet, so it becomes a bold top-level row itself,
        // with its spaces kept.
        if (line.startsWith(kIndent) && page) {
            new QTreeWidgetItem(page, {line.mid(kIndent.size())});
        } else {
            page = new QTreeWidgetItem(changes_, {line});
            QFont bold = page->font(0);
            bold.setBold(true);
            page->setFont(0, bold);
            page->setFirstColumnSpanned(true);
        }
    }
    changes_->expandAll();
    layout->addWidget(changes_, 1);
    intro->setBuddy(changes_);

    auto* buttons = new QDialogButtonBox(this);
    // The list-only form has just Close in the reject role, so exec() never returns Accepted for
    // it.
    if (!question) {
        buttons->addButton(uiText(language, kCloseRow), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        fitToScreen(this, QSize(620, 440), parent);
        return;
    }
    QPushButton* write = buttons->addButton(uiText(language, kWritePreviewWriteRow), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("WritePreviewWrite"));
    QPushButton* cancel = buttons->addButton(uiText(language, kWritePreviewCancelRow), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("WritePreviewCancel"));
    // A write replaces the unit's settings: nothing happens on a stray Enter.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    fitToScreen(this, QSize(620, 440), parent);
}

QStringList WritePreviewDialog::shownChanges() const
{
    QStringList shown;
    // Example: page "Audio" with children "Gain 3 to 5" and "Mute on" gives "Audio: Gain 3 to 5"
    // and "Audio: Mute on". A page row with no children adds nothing.
    for (int p = 0; p < changes_->topLevelItemCount(); ++p) {
        const QTreeWidgetItem* page = changes_->topLevelItem(p);
        for (int c = 0; c < page->childCount(); ++c)
            shown << page->text(0) + QStringLiteral(": ") + page->child(c)->text(0);
    }
    return shown;
}

bool confirmWritePreview(const QStringList& lines, int language, QWidget* parent)
{
    // A non-empty handler gets only the lines: no dialog is built, and language and parent go
    // unused.
    if (const WritePreviewHandler& handler = installedHandler())
        return handler(lines);
    WritePreviewDialog dialog(lines, language, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool confirmWritePreviewOnThreadOf(QObject* window, const QStringList& lines, int language)
{
    bool write = false;
    const auto ask = [&] {
        // The window shows the busy pointer during a transfer; the dialog wants the ordinary one.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        write = confirmWritePreview(lines, language, qobject_cast<QWidget*>(window));
        QApplication::restoreOverrideCursor();
    };
    // On the window's own thread the question is asked directly. Otherwise the blocking queued
    // call holds the calling thread until the lambda has run on the window's thread, so `write` is
    // set before it is returned.
    if (QThread::currentThread() == window->thread())
        ask();
    else
        QMetaObject::invokeMethod(window, ask, Qt::BlockingQueuedConnection);
    return write;
}

WritePreviewHandler setWritePreviewHandler(WritePreviewHandler handler)
{
    // The replaced handler goes back to the caller, who can restore it later by passing it in
    // again.
    WritePreviewHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

} // namespace velx
