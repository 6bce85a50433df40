/*
 * Turns one undo-history step into its phrase by choosing a table row from the step's kind and
 * filling that row's placeholders with the step's number, last number, change or version. The
 * phrase follows "Undo" or "Redo" in the Edit menu and the history window. Steps that need a
 * change but have none fall back to the generic edit phrase.
 */
#include "ui_language/edit_step_words.h"

#include "common/central_versions.h"
#include "texts/text_table.h"
#include "ui_language/change_words.h"
#include "ui_language/interface_strings.h"

namespace velx {

namespace {

namespace row {
constexpr int kEdit = 1508;
constexpr int kCode = 1509;
constexpr int kHotelZone = 1510;
constexpr int kParameters = 1511;
constexpr int kRinging = 1512;
constexpr int kRingingOfAll = 1513;
constexpr int kCodeTable = 1514;
constexpr int kCodeImport = 1515;
constexpr int kIntroLine = 1516;
constexpr int kDescription = 1517;
constexpr int kText[2] = {1518, 1519};
constexpr int kClearTexts[2] = {1520, 1521};
constexpr int kClearSettings = 1522;
constexpr int kCentralVersion = 1523;
constexpr int kTakeValue = 1524;
constexpr int kTakeAll = 1525;
constexpr int kUnitRead = 1526;
constexpr int kTextRead = 1527;
constexpr int kTextsOpen = 1528;
} // namespace row

// The version as the radio group names it ("610/617"); the code when no version has it.
QString versionName(int code)
{
    // A code that no known version has is shown as the bare number.
    const CentralVersion* version = findCentralVersion(code);
    return version ? QString::fromLatin1(version->radioCaption).trimmed() : QString::number(code);
}

} // namespace

QString editStepText(const EditStep& step, int language)
{
    const auto text = [language](int row) { return uiText(language, row); };
    // Text numbers at or beyond kTextsPerLanguage belong to the second language. Text
    // kTextsPerLanguage + 5 is therefore shown as text 5 in the second-language row.
    const int otherLanguage = step.number >= kTextsPerLanguage ? 1 : 0;
    switch (step.kind) {
    case EditKind::Edit: return text(row::kEdit);
    case EditKind::Code: return text(row::kCode).arg(step.number);
    case EditKind::HotelZone: return text(row::kHotelZone).arg(step.number);
    case EditKind::Parameters: return text(row::kParameters);
    case EditKind::Ringing: return text(row::kRinging).arg(step.number);
    case EditKind::RingingOfAll: return text(row::kRingingOfAll);
    // The code-table number is zero-padded to four digits, so 7 is shown as "0007".
    case EditKind::CodeTable: return text(row::kCodeTable).arg(step.number, 4, 10, QLatin1Char('0'));
    // The first placeholder takes the first number and the second takes step.last, giving a range.
    case EditKind::CodeImport: return text(row::kCodeImport).arg(step.number).arg(step.last);
    // A list step without a change has no field to name, so it uses the generic edit phrase.
    case EditKind::List: return step.change ? settingsChangeField(*step.change, language) : text(row::kEdit);
    case EditKind::IntroLine: return text(row::kIntroLine).arg(step.number);
    case EditKind::Description: return text(row::kDescription);
    case EditKind::Text: return text(row::kText[otherLanguage]).arg(step.number % kTextsPerLanguage);
    // Only 1 picks the second clear-texts row; every other number clears the first language's
    // texts.
    case EditKind::ClearTexts: return text(row::kClearTexts[step.number == 1 ? 1 : 0]);
    case EditKind::ClearSettings: return text(row::kClearSettings);
    case EditKind::CentralVersion: return text(row::kCentralVersion).arg(versionName(step.number));
    case EditKind::TakeValue:
        return step.change ? text(row::kTakeValue).arg(settingsChangeField(*step.change, language)) : text(row::kEdit);
    case EditKind::TakeAll: return text(row::kTakeAll);
    case EditKind::UnitRead: return text(row::kUnitRead);
    case EditKind::TextRead: return text(row::kTextRead);
    case EditKind::TextsOpen: return text(row::kTextsOpen);
    }
    // Reached only for a kind value outside the enumerators.
    return text(row::kEdit);
}

} // namespace velx
