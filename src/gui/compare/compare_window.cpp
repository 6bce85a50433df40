/*
 * Shows the differences between the editor's settings model and one other model, grouped under
 * bold page headings, and lets the user take single values or all of them into the editor.
 * compareWith stores the other model in other_ with its caption; showChanges recomputes changes_
 * from both models and rebuilds the tree, putting each change's index in changes_ on its row and
 * in its Take button. Taking writes the other side's value into the editor model through
 * takeChangedValue, commits one edit step in the session, emits settingsEdited and rebuilds. The
 * source buttons only emit requests; the owner loads the other side and calls compareWith.
 */
#include "compare/compare_window.h"

#include "shell/screen_room.h"
#include "ui_language/change_words.h"
#include "ui_language/interface_strings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velx {

namespace {

namespace row {
constexpr int kTitle = 1475, kUnit = 1476, kFile = 1477, kBackup = 1478;
constexpr int kField = 1479, kEditor = 1480, kComparedWith = 1481;
constexpr int kTake = 1482, kTakeAll = 1483, kNoDifferences = 1484, kClose = 1485;
} // namespace row

// TakeColumn holds a button widget per change; ColumnCount sets the tree's column count.
enum Column { FieldColumn, EditorColumn, OtherColumn, TakeColumn, ColumnCount };

QString pageCaption(int language, int pageRow) { return uiText(language, pageRow).trimmed(); }

} // namespace

CompareWindow::CompareWindow(SettingsSession& session, AppState& state, QWidget* parent)
    : QDialog(parent), session_(session), editor_(session.model()), state_(state)
{
    setObjectName(QStringLiteral("CompareWindow"));
    auto* layout = new QVBoxLayout(this);

    auto* sources = new QHBoxLayout;
    unit_ = new QPushButton(this);
    unit_->setObjectName(QStringLiteral("CompareWithUnit"));
    file_ = new QPushButton(this);
    file_->setObjectName(QStringLiteral("CompareWithFile"));
    backup_ = new QPushButton(this);
    backup_->setObjectName(QStringLiteral("CompareWithBackup"));
    for (QPushButton* button : {unit_, file_, backup_}) {
        button->setAutoDefault(false);
        sources->addWidget(button);
    }
    sources->addStretch(1);
    layout->addLayout(sources);
    connect(unit_, &QPushButton::clicked, this, &CompareWindow::unitRequested);
    connect(file_, &QPushButton::clicked, this, &CompareWindow::fileRequested);
    connect(backup_, &QPushButton::clicked, this, &CompareWindow::backupRequested);

    source_ = new QLabel(this);
    source_->setObjectName(QStringLiteral("CompareSource"));
    source_->setTextFormat(Qt::PlainText);
    source_->setWordWrap(true);
    layout->addWidget(source_);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("CompareChanges"));
    list_->setColumnCount(ColumnCount);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window filters the list's key presses to take the current row's value on Enter.
    list_->installEventFilter(this);
    // Only the field name stretches; the value and Take columns fit their contents.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(FieldColumn, QHeaderView::Stretch);
    for (int column : {EditorColumn, OtherColumn, TakeColumn})
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(this);
    takeAll_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    takeAll_->setObjectName(QStringLiteral("CompareTakeAll"));
    takeAll_->setAutoDefault(false);
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("CompareClose"));
    connect(takeAll_, &QPushButton::clicked, this, &CompareWindow::takeAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    applyInterfaceStrings();
    fitToScreen(this, QSize(760, 520), parent);
}

QString CompareWindow::text(int row) const { return uiText(state_.language, row); }

void CompareWindow::applyInterfaceStrings()
{
    setWindowTitle(text(row::kTitle));
    unit_->setText(text(row::kUnit));
    file_->setText(text(row::kFile));
    backup_->setText(text(row::kBackup));
    takeAll_->setText(text(row::kTakeAll));
    close_->setText(text(row::kClose));
    showChanges();
}

void CompareWindow::compareWith(const SettingsModel& other, const QString& otherName)
{
    other_ = other;
    otherName_ = otherName;
    showChanges();
}

void CompareWindow::showChanges()
{
    const int language = state_.language;
    // Before any comparison other_ is empty, so the list is empty and takeAll is disabled.
    changes_ = other_ ? settingsChanges(editor_, *other_) : QList<SettingsChange>();
    list_->clear();
    // The other column is headed by the other side's name, or a generic caption before any
    // comparison; the Take column has no header.
    list_->setHeaderLabels({text(row::kField), text(row::kEditor), otherName_.isEmpty() ? text(row::kComparedWith) : otherName_, QString()});
    // Empty before any comparison, "name: no differences" when both agree, else the name alone.
    source_->setText(!other_ ? QString() : changes_.isEmpty() ? otherName_ + QStringLiteral(": ") + text(row::kNoDifferences)
                                                              : otherName_);
    takeAll_->setEnabled(!changes_.isEmpty());
    QTreeWidgetItem* page = nullptr;
    int pageRow = -1;
    for (int i = 0; i < changes_.size(); ++i) {
        const SettingsChange& change = changes_[i];
        // A heading is made whenever the page differs from the previous change's, so a page that
        // comes back after another gets a second heading.
        if (change.pageRow != pageRow) {
            pageRow = change.pageRow;
            page = new QTreeWidgetItem(list_, {pageCaption(language, pageRow)});
            QFont bold = page->font(FieldColumn);
            bold.setBold(true);
            page->setFont(FieldColumn, bold);
            page->setFirstColumnSpanned(true);
            // Headings are enabled but not selectable, and carry no index, so Enter on one takes
            // nothing.
            page->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(page, {settingsChangeField(change, language), shownText(change.before, language),
                                                shownText(change.after, language)});
        // The index into changes_, read back by the Enter handling in eventFilter.
        item->setData(FieldColumn, Qt::UserRole, i);
        auto* take = new QPushButton(text(row::kTake), list_);
        take->setObjectName(QStringLiteral("CompareTake_%1").arg(i));
        take->setAutoDefault(false);
        // The captured index stays valid until the next rebuild, which clears the list and with it
        // every old button.
        connect(take, &QPushButton::clicked, this, [this, i] { takeValue(i); });
        list_->setItemWidget(item, TakeColumn, take);
    }
    // Expanded so the changes under every heading are visible without clicking.
    list_->expandAll();
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QTreeWidgetItem* row = list_->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row) {
            if (const QVariant index = row->data(FieldColumn, Qt::UserRole); index.isValid())
                takeValue(index.toInt());
            return true; // a page's heading row takes nothing, and Enter does not close
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompareWindow::takeValue(int index)
{
    // Guards against an index from a row or button that no longer matches changes_.
    if (!other_ || index < 0 || index >= changes_.size())
        return;
    // Copied so the edit step holds the change itself, not a reference into changes_, which
    // showChanges rebuilds.
    const SettingsChange taken = changes_[index];
    takeChangedValue(taken, *other_, editor_);
    afterTaking({EditKind::TakeValue, 0, 0, taken});
}

void CompareWindow::takeAll()
{
    if (!other_)
        return;
    // Every listed change is taken, yet only one edit step is committed for all of them.
    for (const SettingsChange& change : changes_)
        takeChangedValue(change, *other_, editor_);
    afterTaking({EditKind::TakeAll});
}

// As an accepted row edit: the edit is committed (one step of the undo history), then the
// window follows.
void CompareWindow::afterTaking(const EditStep& step)
{
    // Commit first, then signal, then rebuild: taken values no longer differ, so their rows leave
    // the list.
    session_.commitEdit(step);
    emit settingsEdited();
    showChanges();
}

} // namespace velx
