/*
 * Undo and redo for the settings and texts sessions, built on a QUndoStack. Each edit signal from
 * the settings session takes a snapshot of both sessions. It pushes a Step that shares the
 * previous and the new snapshot. Undo and redo restore a snapshot through apply, which sets a flag
 * so that the restore does not record itself. Gathering holds recording back until the outermost
 * guard ends, so a compound edit becomes one step. The clean mark follows an outside unsaved
 * check, and the action captions name the step they would act on.
 */
#include "history/edit_history.h"

#include "ui_language/edit_step_words.h"
#include "ui_language/interface_strings.h"

#include <QAction>
#include <QUndoStack>

namespace velx {

namespace {

// Enough steps for a day's work; the oldest go first.
constexpr int kStepLimit = 500;
// The id of steps that merge with the one before them (typing in one field).
constexpr int kTypingId = 1;

bool isTyping(EditKind kind)
{
    // These kinds share one merge id, so steps of them that follow each other may merge. mergeWith
    // still refuses unless the two steps are equal.
    return kind == EditKind::Text || kind == EditKind::IntroLine || kind == EditKind::Description;
}

bool sameState(const EditHistory::State& a, const EditHistory::State& b)
{
    // record uses this to skip edits that left both sessions as they were.
    return a.settings.sameAs(b.settings) && a.texts == b.texts;
}

// The change of a picked list, as the change list names it (the first change when the list
// itself is not among them, as when it only brought other fields along).
std::optional<SettingsChange> changeOfList(const SettingsModel& before, const SettingsModel& after, SettingsList list)
{
    // Example: a pick that changed only the fields it brought along has no change of its own list,
    // so the first change of all is named. With no changes at all, the result is nullopt.
    const QList<SettingsChange> changes = settingsChanges(before, after);
    for (const SettingsChange& change : changes) {
        const bool ofList = change.part == ChangedPart::Option
            ? optionList(change.index) == list
            : (change.part == ChangedPart::ExtraNumber || change.part == ChangedPart::AdditionalInput
               || change.part == ChangedPart::IoModule)
                  && static_cast<SettingsList>(change.index) == list;
        if (ofList)
            return change;
    }
    if (changes.isEmpty())
        return std::nullopt;
    return changes.first();
}

// A step's words as the history window lists them: with a capital letter.
QString listed(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// A caption keeps the keyboard letter its plain words were given: "&Undo code of apartment 33".
QString withLetter(const QString& caption, const QString& plain, const QString& marked)
{
    return caption.startsWith(plain) ? marked + caption.mid(plain.size()) : caption;
}

} // namespace

class EditHistory::Step : public QUndoCommand {
public:
    Step(EditHistory& history, const EditStep& step, std::shared_ptr<const State> before,
         std::shared_ptr<const State> after)
        : history_(history), step_(step), before_(std::move(before)), after_(std::move(after))
    {
        reword(history.language());
    }

    const EditStep& step() const { return step_; }
    void reword(int language) { setText(listed(editStepText(step_, language))); }

    // -1 tells QUndoStack never to merge this step.
    int id() const override { return isTyping(step_.kind) ? kTypingId : -1; }

    // More typing in the same field: one step from before the first key to after the last;
    // none once the field is back as it was.
    bool mergeWith(const QUndoCommand* other) override
    {
        // The cast relies on the stack holding only Steps.
        const auto* next = static_cast<const Step*>(other);
        if (next->step_ != step_)
            return false;
        after_ = next->after_;
        // QUndoStack removes a command that is obsolete after a merge. So typing that puts a field
        // back as it was leaves no step.
        setObsolete(sameState(*before_, *after_));
        return true;
    }

    void undo() override { history_.apply(before_); }
    void redo() override
    {
        // Pushed after the edit: the state is there already.
        if (std::exchange(pushed_, true))
            history_.apply(after_);
    }

private:
    EditHistory& history_;
    EditStep step_;
    std::shared_ptr<const State> before_;
    std::shared_ptr<const State> after_;
    bool pushed_ = false;
};

EditHistory::EditHistory(SettingsSession& settings, TextsSession& texts, int language, QObject* parent)
    : QObject(parent), settings_(settings), texts_(texts), stack_(new QUndoStack(this)), language_(language)
{
    stack_->setObjectName(QStringLiteral("EditHistory"));
    stack_->setUndoLimit(kStepLimit);
    // current_ is the baseline that each new step takes as its before state.
    current_ = std::make_shared<const State>(stateNow());
    connect(&settings_, &SettingsSession::edited, this, &EditHistory::record);
    connect(&settings_, &SettingsSession::replaced, this, &EditHistory::startOver);
    connect(stack_, &QUndoStack::indexChanged, this, [this] {
        followSavedState();
        showCaptions();
    });
}

EditHistory::~EditHistory() = default;

EditHistory::State EditHistory::stateNow() const
{
    return {settings_.state(), texts_.state()};
}

void EditHistory::record(const EditStep& step)
{
    // While gathering, endGathering records the edit instead. While applying, a restore would
    // otherwise record itself as a new step.
    if (gathering_ > 0 || applying_)
        return;
    auto now = std::make_shared<const State>(stateNow());
    // An edit that changed nothing pushes no step, but current_ still moves to the fresh snapshot.
    if (sameState(*now, *current_)) {
        current_ = std::move(now);
        return;
    }
    EditStep named = step;
    if (named.kind == EditKind::List && !named.change)
        named.change = changeOfList(current_->settings.model, now->settings.model, static_cast<SettingsList>(named.number));
    auto* command = new Step(*this, named, current_, now);
    current_ = std::move(now);
    stack_->push(command);
}

EditHistory::Gathering EditHistory::gather(const EditStep& step)
{
    // Only the outermost gather keeps its step; nested calls just raise the count.
    if (gathering_++ == 0)
        gathered_ = step;
    return Gathering(this);
}

EditHistory::Gathering::~Gathering()
{
    if (history_)
        history_->endGathering();
}

void EditHistory::endGathering()
{
    // When the count reaches zero, one record covers everything since the outermost gather began,
    // under that gather's step.
    if (--gathering_ == 0)
        record(gathered_);
}

void EditHistory::startOver()
{
    // A replaced session starts a fresh history whose baseline is the new state.
    stack_->clear();
    current_ = std::make_shared<const State>(stateNow());
    followSavedState();
    showCaptions();
}

void EditHistory::undo()
{
    stack_->undo();
}

void EditHistory::redo()
{
    stack_->redo();
}

void EditHistory::apply(const std::shared_ptr<const State>& state)
{
    applying_ = true;
    // Compared before restoring, while the session still holds the old version.
    const bool versionChanged = settings_.centralVersionCode() != state->settings.model.centralVersionCode();
    current_ = state;
    settings_.restore(state->settings);
    texts_.restore(state->texts);
    emit restored(versionChanged);
    applying_ = false;
}

void EditHistory::followSavedState()
{
    // Without an unsaved check, or while applying, the clean mark is left as it is.
    if (applying_ || !unsaved_)
        return;
    // Saved: the current index becomes clean. Unsaved while the stack reports clean: the mark is
    // dropped.
    if (!unsaved_())
        stack_->setClean();
    else if (stack_->isClean())
        stack_->resetClean();
}

void EditHistory::attachActions(QAction* undo, QAction* redo)
{
    undoAction_ = undo;
    redoAction_ = redo;
    setLanguage(language_);
}

void EditHistory::setLanguage(int language)
{
    language_ = language;
    // Existing steps are reworded, so the history list follows the new language.
    for (int i = 0; i < stack_->count(); ++i)
        const_cast<Step*>(static_cast<const Step*>(stack_->command(i)))->reword(language);
    // The actions' current texts are kept as the marked forms that withLetter puts back in front
    // of the captions.
    if (undoAction_)
        undoMarked_ = undoAction_->text();
    if (redoAction_)
        redoMarked_ = redoAction_->text();
    showCaptions();
}

QString EditHistory::undoCaption() const
{
    // index() counts the steps done, so the step that undo would revert sits at index minus one.
    // When there is none, the plain caption is shown.
    const int top = stack_->index() - 1;
    if (top < 0)
        return uiText(language_, kUndoRow);
    return uiText(language_, kUndoStepRow).arg(editStepText(static_cast<const Step*>(stack_->command(top))->step(), language_));
}

QString EditHistory::redoCaption() const
{
    const int next = stack_->index();
    // At the top of the stack there is nothing to redo, so the plain caption is shown.
    if (next >= stack_->count())
        return uiText(language_, kRedoRow);
    return uiText(language_, kRedoStepRow).arg(editStepText(static_cast<const Step*>(stack_->command(next))->step(), language_));
}

void EditHistory::showCaptions()
{
    if (undoAction_) {
        // Ampersands in a step's words are doubled so that they show as themselves and mark no
        // key. Then the plain caption at the front is swapped for its marked form.
        undoAction_->setText(withLetter(QString(undoCaption()).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                        uiText(language_, kUndoRow), undoMarked_));
        undoAction_->setEnabled(stack_->canUndo());
    }
    if (redoAction_) {
        redoAction_->setText(withLetter(QString(redoCaption()).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                        uiText(language_, kRedoRow), redoMarked_));
        redoAction_->setEnabled(stack_->canRedo());
    }
    emit captionsChanged();
}

} // namespace velx
