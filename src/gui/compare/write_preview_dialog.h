#pragma once
// The question before a write: what the write will change on the unit, grouped by page, with
// Write and Cancel. It replaces the overwrite question (one question, not two).

#include <QDialog>
#include <QStringList>

#include <functional>

class QTreeWidget;

namespace velx {

class WritePreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `lines` as settingsChangeLines() / textChangeLines() give them: a page's title, then its
    // changes indented by two spaces.
    // `introRow` heads the list; without `question` the dialog only shows the list (Close).
    WritePreviewDialog(const QStringList& lines, int language, QWidget* parent = nullptr, int introRow = 0,
                       bool question = true);

    // The changes as shown: one "page: change" entry per change.
    QStringList shownChanges() const;

private:
    QTreeWidget* changes_;
};

// Asks with the dialog over `parent`; true for Write.
bool confirmWritePreview(const QStringList& lines, int language, QWidget* parent = nullptr);

// The same from any thread: asked on the thread of `window` (a widget), which the calling
// thread waits for.
bool confirmWritePreviewOnThreadOf(QObject* window, const QStringList& lines, int language);

// Who answers instead of the dialog (tests and the screenshot run); an empty one restores
// the dialog. Returns the handler it replaces.
using WritePreviewHandler = std::function<bool(const QStringList& lines)>;
WritePreviewHandler setWritePreviewHandler(WritePreviewHandler handler);

} // namespace velx
