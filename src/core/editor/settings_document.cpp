/*
 * Builds the outcomes the settings file commands report and runs the code import. A file that
 * cannot be read, or that checkForCodeImport refuses, ends the import before the model is touched;
 * only a file that passes has its codes written.
 */
#include "editor/settings_document.h"

namespace velx {

OpenOutcome refusedOpen(int messageRow)
{
    OpenOutcome outcome;
    outcome.status = OpenOutcome::Status::Refused;
    outcome.messageRow = messageRow;
    return outcome;
}

OpenOutcome failedOpen(Failure failure)
{
    OpenOutcome outcome;
    outcome.status = OpenOutcome::Status::Failed;
    outcome.failure = std::move(failure);
    return outcome;
}

CodeImportOutcome importCodes(const QString& path, int first, int last, SettingsModel& model)
{
    CodeImportOutcome outcome;
    Failure failure;
    const auto content = readSettingsFile(path, failure);
    if (!content) {
        // Assigning into the base part leaves `imported` at 0 for every outcome that is not a
        // load.
        static_cast<OpenOutcome&>(outcome) = failedOpen(std::move(failure));
        return outcome;
    }
    switch (checkForCodeImport(*content)) {
    case CodeImportCheck::TextsFile:
        static_cast<OpenOutcome&>(outcome) = refusedOpen(kTextsFileNotSettingsRow);
        return outcome;
    case CodeImportCheck::WrongDevice:
        static_cast<OpenOutcome&>(outcome) = refusedOpen(721);
        return outcome;
    case CodeImportCheck::UnsupportedVersion:
        static_cast<OpenOutcome&>(outcome) = refusedOpen(774);
        return outcome;
    case CodeImportCheck::Import:
        break;
    }
    // Each pair importedCodes yields is written and counted; which apartments the range
    // first..last covers is up to importedCodes.
    for (const auto& [apartment, code] : importedCodes(*content, first, last)) {
        model.setCode(apartment, code);
        ++outcome.imported;
    }
    outcome.status = OpenOutcome::Status::Loaded;
    return outcome;
}

} // namespace velx
