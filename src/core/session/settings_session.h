#pragma once
// The open settings: the one owner of the editor's model, the configuration image built from
// it, the central version the settings are for (with the master/slave marker the unit gave),
// the current settings file, how much of the settings area that file held, and what was last
// saved (the unsaved-changes mark). The window and velx-cli both work through it.
//
// Every change of the settings passes commitEdit(): it rebuilds the image from the model and
// tells the listeners (settingsChanged, and edited with what the edit was). A view edits the
// model it is given and then commits; nothing else writes the image. The area for a write to
// the unit is built here too, once, for whichever unit answers.
//
// The undo history keeps whole states: state() hands out everything an edit, a read or a code
// import can change, and restore() puts such a state back exactly (the image's bytes as they
// were, not rebuilt). The saved state (the unsaved-changes mark) and the current file are not
// part of it, so that an undo past a save shows the changes as unsaved again.
//
// Outcomes are data (what happened, which interface-string row belongs to it); choosing and
// showing the words is the caller's part. The current file changes only after a load or a
// save that worked: a refused or failed open and a failed save leave it (and the caption)
// as it was.
//
// Usage:
//   SettingsSession session(language, codeSource);
//   const OpenOutcome opened = session.open(path, OpenPolicy::KeepProgramVersion);
//   session.model().setCode(17, "4321");
//   session.commitEdit();
//   if (session.hasUnsavedChanges()) failed = session.save(path);
//   D1_VELX_Zapisz_ustawienia(cable, rts, request, events, session.areaForWrite());

#include "codes/code_table.h"
#include "session/edit_step.h"
#include "editor/settings_document.h"
#include "editor/settings_json.h"
#include "editor/settings_model.h"
#include "image/config_image.h"
#include "image/settings_file.h"
#include "transfer/image_transfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace velx {

// Which central version an opened file leaves the settings for.
enum class OpenPolicy {
    // The window's Open: the program's central version and its version rules stay; the
    // file's own code only selects the layout the settings are read with.
    KeepProgramVersion,
    // velx-cli: the settings are for the file's generation (a v5.2 file's as v5.3), as if
    // the version group had been set to it before the file was opened; its version rules
    // come first, so that the values stored in the file win.
    TakeFileVersion,
};

// Everything of the open settings that an edit can change.
struct SettingsState {
    SettingsModel model;
    ConfigImage image; // the central version is the model's
    int settingsBytesHeld = 0;
    // The same settings: what a save or a write would take from the two is the same.
    bool sameAs(const SettingsState& other) const;
};

class SettingsSession : public QObject {
    Q_OBJECT
public:
    // New settings for the default central version; nothing unsaved.
    explicit SettingsSession(int language, const CodeSourceTable& codeSource = defaultCodeSourceTable(),
                             QObject* parent = nullptr);

    // The model the views show and edit; an edit ends with commitEdit().
    SettingsModel& model() { return model_; }
    const SettingsModel& model() const { return model_; }
    // The image as the last commit, open or read left it (all zero before the first).
    const ConfigImage& image() const { return image_; }

    // The version the settings are for: the one whose rules the model follows (the model is
    // its one keeper; every way the session changes it goes through the model's rules).
    int centralVersionCode() const { return model_.centralVersionCode(); }
    // The settings are for another generation: its version rules apply to the model (an
    // edit, committed). A code that is no central version changes nothing (false).
    bool setCentralVersion(int code);
    // The master/slave marker of the unit that last answered; the image carries it when it
    // is 0xA5 or 0x5A (from the next commit on).
    quint8 masterSlaveMarker() const { return masterSlaveMarker_; }
    void setMasterSlaveMarker(quint8 marker) { masterSlaveMarker_ = marker; }

    // The current settings file: empty after New and a read from the unit that followed it.
    const QString& fileName() const { return fileName_; }
    // How many bytes of the settings area the settings came with: fewer than all 2048 after
    // opening a short file (the rest kept what the image held); all after New, a read from
    // the unit or a whole file.
    int settingsBytesHeld() const { return settingsBytesHeld_; }
    bool fromShortFile() const { return settingsBytesHeld_ < kSettingsAreaBytes; }
    // "VELX v3.12" or "VELX v3.12  ::  NAME" with the current file's name without its folder.
    QString caption() const;

    // New: no file, every setting back to its default, the default central version.
    void newSettings();
    // Every setting back to its default for the default central version (its rules are not
    // applied again); the file and the saved state stay, so the change counts as unsaved (an
    // edit).
    void clear();
    // Open: the file into the image and the model under `policy`; the file becomes current.
    OpenOutcome open(const QString& path, OpenPolicy policy);
    // The same with a file already read, so that it is read once.
    OpenOutcome open(const QString& path, const SettingsFileContent& content, OpenPolicy policy);
    // Save: the image rebuilt from the model goes into the file (layout 53, the session's
    // central version in its header); the file becomes current only when it was written.
    // The failure, naming the file and the reason, when it was not written.
    Failure save(const QString& path);
    // Only the codes of apartments first..last from a settings file (an edit, committed); the
    // description, the version and the current file stay.
    CodeImportOutcome importCodes(const QString& path, int first, int last);
    // A settings document (JSON) in place of the settings, with the version it names (an
    // edit, committed); false with *error and nothing changed when a value is refused.
    bool importJson(const QJsonObject& document, JsonImportError* error);
    // After a complete read from the unit: its blocks into the image, its generation's
    // version rules first, then the model refilled from the image.
    void takeRead(const ReadResult& read);

    // The one way an edit of the model is taken: the image is rebuilt from the model and the
    // listeners are told what the edit was.
    void commitEdit(const EditStep& step = {});

    // The settings as they stand, for the undo history.
    SettingsState state() const;
    // Puts a state from state() back: the model (in the language the views speak now), the
    // image's bytes, the central version, how much of the settings area the file held. The
    // listeners are told (settingsChanged), not as an edit.
    void restore(const SettingsState& state);

    // What a write sends, built for the unit that answers (its version's rules and marker)
    // from copies of the model and the image as they stand now: the session itself does not
    // change while the job runs.
    SettingsAreaBuilder areaForWrite() const;

    // What a save would put in the file now (settings bytes, version, description): equal
    // fingerprints mean the file holds what the editor shows.
    QByteArray fingerprint() const;
    // The editor holds what the current file (or New) does not.
    bool hasUnsavedChanges() const { return fingerprint() != savedFingerprint_; }

signals:
    // The settings changed: an edit was committed, or New, an open, a code import, a read or
    // an undo replaced them.
    void settingsChanged();
    // An edit was taken (a commit, a choice of the central version, clearing, a code import,
    // a read from the unit); `step` says what it was.
    void edited(const velx::EditStep& step);
    // New or an open replaced the settings: what came before them is not an edit of them.
    void replaced();

private:
    void rebuildImage();
    void clearSettings();
    void takeAsSaved();
    // The fingerprint of an image already built as a save builds it.
    QByteArray fingerprintOf(const ConfigImage& savedImage) const;

    SettingsModel model_;
    ConfigImage image_;
    quint8 masterSlaveMarker_ = 0;
    QString fileName_;
    int settingsBytesHeld_ = kSettingsAreaBytes;
    QByteArray savedFingerprint_;
};

} // namespace velx
