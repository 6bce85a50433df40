#include "editor/settings_document.h"

#include "common/central_versions.h"

#include "image/settings_file.h"
#include "texts/char_conversion.h"

#include <QFileInfo>

namespace velx {

QString windowCaption(const AppState& state)
{
    const QString title = QString::fromLatin1(kProgramTitle);
    if (state.settingsFileName.isEmpty())
        return title;
    return title + QStringLiteral("  ::  ") + QFileInfo(state.settingsFileName).fileName();
}

namespace {

template <typename Outcome>
Outcome& refuse(Outcome& outcome, int messageRow)
{
    outcome.status = OpenOutcome::Status::Refused;
    outcome.messageRow = messageRow;
    return outcome;
}

} // namespace

void newSettings(AppState& state, SettingsModel& model)
{
    state.settingsFileName.clear();
    state.settingsBytesHeld = kSettingsAreaBytes;
    state.centralVersionCode = kDefaultCentralVersionCode;
    model.D1_Wyczysc_Zakladki(true, true, false);
}

OpenOutcome openSettings(const QString& path, AppState& state, SettingsModel& model)
{
    OpenOutcome outcome;
    const auto content = readSettingsFile(path, outcome.failure);
    if (!content)
        return outcome;
    return openSettings(path, *content, state, model);
}

OpenOutcome openSettings(const QString& path, const SettingsFileContent& content, AppState& state,
                         SettingsModel& model)
{
    OpenOutcome outcome;
    switch (checkForLoad(content)) {
    case SettingsFileCheck::TextsFile:
        return refuse(outcome, kTextsFileNotSettingsRow);
    case SettingsFileCheck::WrongDevice:
        return refuse(outcome, 721);
    case SettingsFileCheck::UnsupportedVersion:
        return refuse(outcome, 774);
    case SettingsFileCheck::LoadOldLayout:
        outcome.oldLayout = true;
        break;
    case SettingsFileCheck::Load:
        break;
    }

    applySettingsFile(content, state.image.settingsArea(), state.image.introSlot());
    model.setDescription(decodeWindows1250(content.description));
    // The version rules come first, so the values stored in the file win.
    model.applyVersionRules(state.centralVersionCode);
    model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(state.image, fileTableVersion(content.centralVersion));
    state.settingsFileName = path;
    outcome.settingsBytesHeld = content.settingsBytesPresent;
    state.settingsBytesHeld = content.settingsBytesPresent;
    outcome.status = OpenOutcome::Status::Loaded;
    return outcome;
}

Failure saveSettings(const QString& path, AppState& state, const SettingsModel& model)
{
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(state.image, 53, state.masterSlaveMarker);
    if (Failure failed = writeSettingsFile(path, state.centralVersionCode, encodeWindows1250(model.description()),
                                           state.image.settingsArea()))
        return failed;
    state.settingsFileName = path;
    return {};
}

QByteArray settingsFingerprint(const AppState& state, const SettingsModel& model)
{
    ConfigImage image = state.image;
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 53, state.masterSlaveMarker);
    const auto area = image.settingsArea();
    QByteArray bytes(reinterpret_cast<const char*>(area.data()), static_cast<qsizetype>(area.size()));
    bytes += QByteArray::number(state.centralVersionCode) + '\n' + model.description().toUtf8();
    return bytes;
}

CodeImportOutcome importCodes(const QString& path, int first, int last, SettingsModel& model)
{
    CodeImportOutcome outcome;
    const auto content = readSettingsFile(path, outcome.failure);
    if (!content)
        return outcome;
    switch (checkForCodeImport(*content)) {
    case CodeImportCheck::TextsFile:
        return refuse(outcome, kTextsFileNotSettingsRow);
    case CodeImportCheck::WrongDevice:
        return refuse(outcome, 721);
    case CodeImportCheck::UnsupportedVersion:
        return refuse(outcome, 774);
    case CodeImportCheck::Import:
        break;
    }
    for (const auto& [apartment, code] : importedCodes(*content, first, last)) {
        model.setCode(apartment, code);
        ++outcome.imported;
    }
    outcome.status = OpenOutcome::Status::Loaded;
    return outcome;
}

} // namespace velx

#include "transfer/image_transfer.h"

#include <algorithm>

namespace velx {

void takeSettingsFromUnit(const ReadResult& read, AppState& state, SettingsModel& model)
{
    std::copy(read.blocks.begin(), read.blocks.end(), state.image.settingsArea().begin());
    state.centralVersionCode = read.centralVersion;
    state.settingsBytesHeld = kSettingsAreaBytes;
    model.applyVersionRules(read.centralVersion);
    model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(state.image, tableVersionFor(read.centralVersion));
}

} // namespace velx
