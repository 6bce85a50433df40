/*
 * Holds the settings being edited as two linked views: model_, the editable form, and image_, the
 * byte image that files and the unit use. Opening a file or reading the unit fills image_ first
 * and then rebuilds model_ from it. Every edit goes the other way through commitEdit, which
 * rebuilds image_ from model_ and emits settingsChanged and edited. The undo history uses state()
 * and restore(). takeAsSaved and save record a fingerprint of the image in its file layout.
 * fingerprint() builds that same layout from the current model, so the two can be compared.
 */
#include "session/settings_session.h"

#include "common/central_versions.h"
#include "common/program_title.h"
#include "texts/char_conversion.h"

#include <QFileInfo>

#include <algorithm>

namespace velx {

namespace {
// Settings files are written in one layout for every generation.
constexpr int kSavedTableVersion = 53;
} // namespace

// The default version rules are applied before the first fingerprint is taken, so a fresh session
// starts with its fingerprint already recorded.
SettingsSession::SettingsSession(int language, const CodeSourceTable& codeSource, QObject* parent)
    : QObject(parent), model_(language, codeSource)
{
    model_.applyVersionRules(kDefaultCentralVersionCode);
    takeAsSaved();
}

QString SettingsSession::caption() const
{
    const QString title = QString::fromLatin1(kProgramTitle);
    if (fileName_.isEmpty())
        return title;
    // Only the file name is shown, without its folder: the title, two blanks, "::", two blanks,
    // then the name.
    return title + QStringLiteral("  ::  ") + QFileInfo(fileName_).fileName();
}

bool SettingsSession::setCentralVersion(int code)
{
    // When the rules refuse the code, nothing is committed and no signal is emitted. The edit step
    // records the code the model holds after the rules are applied.
    if (!model_.applyVersionRules(code))
        return false;
    commitEdit({EditKind::CentralVersion, centralVersionCode()});
    return true;
}

void SettingsSession::clearSettings()
{
    // Clearing the first tab puts the model's rules, and so the version, back to the default.
    model_.D1_Wyczysc_Zakladki(true, true, false);
    rebuildImage();
}

// Unlike clear, this drops the file name and records the cleared state as saved. It emits replaced
// rather than edited, so nothing is added to the undo history.
void SettingsSession::newSettings()
{
    fileName_.clear();
    settingsBytesHeld_ = kSettingsAreaBytes;
    clearSettings();
    takeAsSaved();
    emit settingsChanged();
    emit replaced();
}

void SettingsSession::clear()
{
    clearSettings();
    emit settingsChanged();
    emit edited({EditKind::ClearSettings});
}

OpenOutcome SettingsSession::open(const QString& path, OpenPolicy policy)
{
    Failure failure;
    const auto content = readSettingsFile(path, failure);
    if (!content)
        return failedOpen(std::move(failure));
    return open(path, *content, policy);
}

OpenOutcome SettingsSession::open(const QString& path, const SettingsFileContent& content, OpenPolicy policy)
{
    OpenOutcome outcome;
    // A refused file returns before the image, model or file name changes.
    switch (checkForLoad(content)) {
    case SettingsFileCheck::TextsFile:
        return refusedOpen(kTextsFileNotSettingsRow);
    case SettingsFileCheck::WrongDevice:
        return refusedOpen(721);
    case SettingsFileCheck::UnsupportedVersion:
        return refusedOpen(774);
    case SettingsFileCheck::LoadOldLayout:
        outcome.oldLayout = true;
        break;
    case SettingsFileCheck::Load:
        break;
    }

    int versionCode = centralVersionCode();
    if (policy == OpenPolicy::TakeFileVersion) {
        // Unless the caller asks for the file's version, the session keeps its own. A file version
        // that findCentralVersion does not know also keeps the session's version.
        const int code = content.centralVersion == kOldLayoutFileVersion ? kOldLayoutSavedAs : content.centralVersion;
        if (const CentralVersion* version = findCentralVersion(code))
            versionCode = version->code;
    }
    // Bytes a short file does not hold keep what the image held: the last commit's values, or
    // zero in a session that has had none.
    applySettingsFile(content, image_.settingsArea(), image_.introSlot());
    model_.setDescription(decodeWindows1250(content.description));
    // The version rules come first, so the values stored in the file win.
    model_.applyVersionRules(versionCode);
    // The model is rebuilt from the image using the table layout of the file's stored version, not
    // the version chosen above.
    model_.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image_, fileTableVersion(content.centralVersion));
    fileName_ = path;
    settingsBytesHeld_ = content.settingsBytesPresent;
    outcome.settingsBytesHeld = content.settingsBytesPresent;
    outcome.status = OpenOutcome::Status::Loaded;
    // A loaded file counts as unchanged until it is next edited.
    takeAsSaved();
    emit settingsChanged();
    emit replaced();
    return outcome;
}

Failure SettingsSession::save(const QString& path)
{
    // Every file is written in the layout of table version 53, whatever central version is chosen.
    // This call rebuilds image_ itself in that layout.
    model_.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image_, kSavedTableVersion, masterSlaveMarker_);
    // On a write failure, fileName_ and the saved fingerprint keep their earlier values.
    if (Failure failed = writeSettingsFile(path, centralVersionCode(), encodeWindows1250(model_.description()),
                                           image_.settingsArea()))
        return failed;
    fileName_ = path;
    // The image was built for the file just now, as a fingerprint builds it.
    savedFingerprint_ = fingerprintOf(image_);
    return {};
}

CodeImportOutcome SettingsSession::importCodes(const QString& path, int first, int last)
{
    CodeImportOutcome outcome = velx::importCodes(path, first, last, model_);
    // An import that did not load anything adds no undo step.
    if (outcome.loaded())
        commitEdit({EditKind::CodeImport, first, last});
    return outcome;
}

bool SettingsSession::importJson(const QJsonObject& document, JsonImportError* error)
{
    // The document's version rules come with the model it fills.
    if (!settingsFromJson(document, model_, nullptr, error))
        return false;
    commitEdit();
    return true;
}

void SettingsSession::takeRead(const ReadResult& read)
{
    // The read's blocks overwrite the settings area from its start. File name and saved
    // fingerprint are left as they were, so a read counts as an unsaved edit.
    std::copy(read.blocks.begin(), read.blocks.end(), image_.settingsArea().begin());
    settingsBytesHeld_ = kSettingsAreaBytes;
    model_.applyVersionRules(read.centralVersion);
    model_.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image_, tableVersionFor(read.centralVersion));
    emit settingsChanged();
    emit edited({EditKind::UnitRead});
}

void SettingsSession::commitEdit(const EditStep& step)
{
    rebuildImage();
    emit settingsChanged();
    emit edited(step);
}

bool SettingsState::sameAs(const SettingsState& other) const
{
    // Only the image, version code, held byte count and description are compared, not every field
    // of the model.
    return image == other.image && model.centralVersionCode() == other.model.centralVersionCode()
           && settingsBytesHeld == other.settingsBytesHeld && model.description() == other.model.description();
}

SettingsState SettingsSession::state() const
{
    return {model_, image_, settingsBytesHeld_};
}

void SettingsSession::restore(const SettingsState& state)
{
    // The interface language outlives undo, so restoring an older state does not switch the
    // language.
    const int language = model_.language();
    model_ = state.model;
    model_.setLanguage(language);
    image_ = state.image;
    settingsBytesHeld_ = state.settingsBytesHeld;
    // Only settingsChanged is emitted. Restoring is not itself an edit.
    emit settingsChanged();
}

SettingsAreaBuilder SettingsSession::areaForWrite() const
{
    // Each build starts from the snapshot: a unit of another generation asked first does not
    // leave its rules in the next.
    return [model = model_, image = image_](const device::VersionInfo& version) {
        SettingsModel forUnit = model;
        ConfigImage built = image;
        forUnit.applyVersionRules(version.code);
        forUnit.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(built, version.code, version.masterSlaveMarker);
        return transferAreaOf(built);
    };
}

QByteArray SettingsSession::fingerprint() const
{
    // The layout is built on a copy, so image_ is not changed. The result matches what save would
    // write.
    ConfigImage image = image_;
    model_.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, kSavedTableVersion, masterSlaveMarker_);
    return fingerprintOf(image);
}

QByteArray SettingsSession::fingerprintOf(const ConfigImage& savedImage) const
{
    const auto area = savedImage.settingsArea();
    QByteArray bytes(reinterpret_cast<const char*>(area.data()), static_cast<qsizetype>(area.size()));
    // Version code 610 with the description "A" appends the text "610", a newline and "A" after
    // the area's bytes.
    bytes += QByteArray::number(centralVersionCode()) + '\n' + model_.description().toUtf8();
    return bytes;
}

void SettingsSession::rebuildImage()
{
    // Uses the session's current version and masterSlaveMarker_. This differs from save, which
    // uses the fixed file layout.
    model_.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image_, centralVersionCode(), masterSlaveMarker_);
}

void SettingsSession::takeAsSaved()
{
    savedFingerprint_ = fingerprint();
}

} // namespace velx
