#pragma once
// The undo history of the open settings and display texts: a QUndoStack of steps, each holding
// the whole state of both before and after it (the sessions' state()) and what it was (an
// EditStep, named where the edit happened). Undo and redo put a state back exactly, through
// the sessions' restore(); the views follow (restored).
//
// Steps come from the settings session by themselves (every commit, the central version, a
// code import, a read from the unit say what they were: SettingsSession::edited) and from the
// window for the texts (record()). A step is the difference between the state recorded last
// and the state now: an edit that changes nothing is no step. Typing in one field (a text, an
// intro line, the description) makes one step until another edit comes between. New and an
// open start a new history (SettingsSession::replaced).
//
// Usage:
//   EditHistory history(settingsSession, textsSession);
//   texts.setText(slot, u"OPEN");
//   history.record({EditKind::Text, slot});
//   {
//       const auto oneStep = history.gather({EditKind::UnitRead}); // a read is one step
//       session.setCentralVersion(read.centralVersion);
//       session.takeRead(read);
//   }
//   history.undo();

#include "session/edit_step.h"
#include "session/settings_session.h"
#include "session/texts_session.h"

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QUndoStack;

namespace velx {

class EditHistory : public QObject {
    Q_OBJECT
public:
    // Everything one step puts back: the settings and the texts.
    struct State {
        SettingsState settings;
        TextsState texts;
    };

    EditHistory(SettingsSession& settings, TextsSession& texts, int language, QObject* parent = nullptr);
    ~EditHistory() override;

    QUndoStack* stack() const { return stack_; }

    // What changed since the state recorded last becomes one step named `step` (none when
    // nothing changed). While a gathering is open, the step waits for its end.
    void record(const EditStep& step);

    // Until the returned object ends, every edit is part of one step named `step`.
    class Gathering {
    public:
        explicit Gathering(EditHistory* history) : history_(history) {}
        Gathering(Gathering&& other) noexcept : history_(std::exchange(other.history_, nullptr)) {}
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;
        Gathering& operator=(Gathering&&) = delete;
        ~Gathering();

    private:
        EditHistory* history_;
    };
    [[nodiscard]] Gathering gather(const EditStep& step);

    // The state now is where a new history starts: every step is forgotten.
    void startOver();

    void undo();
    void redo();

    // The stack's clean state follows the unsaved-changes mark, which `unsaved` tells: clean
    // exactly where nothing is unsaved (after a save, an open, and at an undo or redo back to
    // such a state). Brought up to date at every step, undo and redo, and by followSavedState().
    void setUnsavedCheck(std::function<bool()> unsaved) { unsaved_ = std::move(unsaved); }
    void followSavedState();

    // The Edit menu's Undo and Redo: their captions name the step, and they are greyed when
    // there is nothing to undo or redo.
    void attachActions(QAction* undo, QAction* redo);
    // The steps' words in `language`, and the captions of the attached actions (which keep the
    // keyboard letter the menu gave their plain words).
    void setLanguage(int language);
    int language() const { return language_; }
    // "Undo code of apartment 33", or "Undo" when there is nothing to undo (the same for redo).
    QString undoCaption() const;
    QString redoCaption() const;

signals:
    // Undo or redo put a state back: the views show the settings and texts anew (and the
    // captions that depend on the central version, when it changed).
    void restored(bool centralVersionChanged);
    // The captions of undo and redo changed (a step, an undo, a redo, the language).
    void captionsChanged();

private:
    class Step;
    friend class Step;

    State stateNow() const;
    void apply(const std::shared_ptr<const State>& state);
    void endGathering();
    void showCaptions();

    SettingsSession& settings_;
    TextsSession& texts_;
    QUndoStack* stack_;
    int language_;
    std::shared_ptr<const State> current_; // the state recorded last, or put back last
    int gathering_ = 0;
    EditStep gathered_;
    bool applying_ = false; // a state is being put back (the stack's index is not moved yet)
    std::function<bool()> unsaved_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QString undoMarked_; // the plain words with the menu's keyboard letter ("&Undo")
    QString redoMarked_;
};

} // namespace velx
