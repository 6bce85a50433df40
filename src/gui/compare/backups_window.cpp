/*
 * Lists the settings backups of one folder in a three-column tree (time, serial number, version)
 * and turns the chosen row into a path carried by the owner's signals. backups_ holds one entry
 * per top-level row, in the same order, so a row's index is its index in backups_; chosenPath
 * relies on this, and refresh clears and refills both together. refresh keeps the choice across a
 * rebuild by matching paths, and showButtons enables the three action buttons only while a row is
 * chosen. applyInterfaceStrings stores the language and rebuilds the list, so headers and fallback
 * texts follow it too.
 */
#include "compare/backups_window.h"

#include "common/central_versions.h"
#include "shell/screen_room.h"
#include "ui_language/interface_strings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velx {

namespace {

namespace row {
constexpr int kNone = 57;
constexpr int kTitle = 1488, kWhen = 1489, kSerial = 1490, kVersion = 1491;
constexpr int kWithUnit = 1492, kWithEditor = 1495, kWrite = 1496, kClose = 1485;
constexpr int kNoneYet = 1529; // no backups yet, and where they will be kept
} // namespace row

} // namespace

BackupsWindow::BackupsWindow(const QString& folder, int language, QWidget* parent)
    : QDialog(parent), folder_(folder), language_(language)
{
    setObjectName(QStringLiteral("BackupsWindow"));
    auto* layout = new QVBoxLayout(this);
    none_ = new QLabel(this);
    none_->setObjectName(QStringLiteral("BackupsNone"));
    // Plain, selectable text, so the folder path is shown as written and can be copied.
    none_->setTextFormat(Qt::PlainText);
    none_->setWordWrap(true);
    none_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(none_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("BackupsList"));
    list_->setColumnCount(3);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_, 1);
    // Every change of selection re-decides which buttons are enabled.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &BackupsWindow::showButtons);

    auto* buttons = new QDialogButtonBox(this);
    const auto add = [&](const char* name, QDialogButtonBox::ButtonRole role) {
        QPushButton* button = buttons->addButton(QString(), role);
        button->setObjectName(QLatin1String(name));
        // Not auto-default, so Enter in the list does not press one of these buttons.
        button->setAutoDefault(false);
        return button;
    };
    withUnit_ = add("BackupsCompareWithUnit", QDialogButtonBox::ActionRole);
    withEditor_ = add("BackupsCompareWithEditor", QDialogButtonBox::ActionRole);
    write_ = add("BackupsWrite", QDialogButtonBox::ActionRole);
    // The close button rejects the dialog, which hides it; the window itself is kept by its owner.
    close_ = add("BackupsClose", QDialogButtonBox::RejectRole);
    connect(withUnit_, &QPushButton::clicked, this, [this] { emit compareWithUnitRequested(chosenPath()); });
    connect(withEditor_, &QPushButton::clicked, this, [this] { emit compareWithEditorRequested(chosenPath()); });
    connect(write_, &QPushButton::clicked, this, [this] { emit writeRequested(chosenPath()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // applyInterfaceStrings ends in refresh, so the folder is listed once at construction.
    applyInterfaceStrings(language);
    fitToScreen(this, QSize(620, 420), parent);
}

void BackupsWindow::applyInterfaceStrings(int language)
{
    language_ = language;
    setWindowTitle(uiText(language, row::kTitle));
    withUnit_->setText(uiText(language, row::kWithUnit));
    withEditor_->setText(uiText(language, row::kWithEditor));
    write_->setText(uiText(language, row::kWrite));
    close_->setText(uiText(language, row::kClose));
    refresh();
}

void BackupsWindow::refresh()
{
    // Read before the list is cleared, since clearing drops the selection; the row with the same
    // path is selected again below.
    const QString chosen = chosenPath();
    backups_.clear();
    list_->clear();
    list_->setHeaderLabels({uiText(language_, row::kWhen), uiText(language_, row::kSerial), uiText(language_, row::kVersion)});
    for (const QString& path : listSettingsBackups(folder_)) {
        const SettingsBackupEntry entry = describeSettingsBackup(path);
        backups_.append(entry);
        // An entry without a valid time shows its path instead; an empty serial shows the "none"
        // row's text and a version of 0 shows "?".
        const QString when = entry.when.isValid() ? entry.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                  : QDir::toNativeSeparators(path);
        const QString serial = entry.serial.isEmpty() ? uiText(language_, row::kNone) : entry.serial;
        const QString version = entry.centralVersion == 0 ? QStringLiteral("?") : QString::number(entry.centralVersion);
        auto* item = new QTreeWidgetItem(list_, {when, serial, version});
        item->setToolTip(0, QDir::toNativeSeparators(path));
        if (path == chosen)
            item->setSelected(true);
    }
    // The text is always set, but shown only while no backup was found.
    none_->setText(uiText(language_, row::kNoneYet) + QLatin1Char('\n') + QDir::toNativeSeparators(folder_));
    none_->setVisible(backups_.isEmpty());
    // Needed also when no row was selected again, because clearing the list may leave the buttons
    // enabled.
    showButtons();
}

QString BackupsWindow::chosenPath() const
{
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // Rows are top-level only, so the top-level index is the index into backups_; anything out of
    // range gives an empty path.
    const int index = selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
    return index >= 0 && index < backups_.size() ? backups_[index].path : QString();
}

void BackupsWindow::choose(int index)
{
    // An index outside the list has no item and is ignored; under single selection making a row
    // current also selects it, which updates the buttons through the selection signal.
    if (QTreeWidgetItem* item = list_->topLevelItem(index))
        list_->setCurrentItem(item);
}

void BackupsWindow::showButtons()
{
    const bool chosen = !chosenPath().isEmpty();
    for (QPushButton* button : {withUnit_, withEditor_, write_})
        button->setEnabled(chosen);
}

} // namespace velx
