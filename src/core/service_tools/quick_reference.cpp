/*
 * Builds the plain-text quick reference of help from the program's own tables instead of fixed
 * text. A second SettingsModel with the same language and code table gets the version rules of the
 * given model's central unit. All defaults and parameter titles are read from that copy, while
 * option captions come from the model passed in. The text has four blocks: title, option bits by
 * keypad function, parameters with their offered ranges, and ringing settings. Empty lines
 * separate the blocks, and it ends with the manual line.
 */
#include "service_tools/quick_reference.h"

#include "common/central_versions.h"
#include "editor/field_limits.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <QStringList>

#include <optional>

namespace velx {

namespace {

namespace row {
// Rows of the interface strings table read through uiText. kRingingTitles is the first of four
// consecutive rows, one per ringing column.
constexpr int kTitle = 978;
constexpr int kOptionBits = 979;
constexpr int kKeypadFunction = 980;
constexpr int kSwitchedOff = 981;
constexpr int kParameters = 982;
constexpr int kDigits = 983;
constexpr int kRinging = 984;
constexpr int kDefault = 985;
constexpr int kStep = 986;
constexpr int kManual = 987;
constexpr int kOr = 988;
constexpr int kNo = 179;
constexpr int kYes = 180;
constexpr int kMonthsToService = 209;
constexpr int kServiceOff = 210;
constexpr int kNone = 214;
constexpr int kBasic = 215;
constexpr int kSecond = 216;
constexpr int kRingingLegend = 285;
constexpr int kRingingTitles = 300;
} // namespace row

// The digit counts shown for the two codes, which have no entry in the limits table.
constexpr int kInstallerPasswordDigits = 4;
constexpr int kAdminCodeDigits = 6;

// The limits table's field of a parameters row; nothing for the rows that are not numbers.
std::optional<Field> parameterField(ParameterRow r)
{
    // The rows that are not numbers break out to nullopt, and quickReference formats them by hand.
    // A row with no case here is treated the same way.
    switch (r) {
    case ParameterRow::AddressFrom: return Field::AddressFrom;
    case ParameterRow::AddressTo: return Field::AddressTo;
    case ParameterRow::Shift: return Field::Shift;
    case ParameterRow::LockTime: return Field::LockTime;
    case ParameterRow::Delay: return Field::Delay;
    case ParameterRow::ServiceMonths: return Field::ServiceMonths;
    case ParameterRow::ExtraRangeFrom: return Field::ExtraRangeFrom;
    case ParameterRow::ExtraRangeTo: return Field::ExtraRangeTo;
    case ParameterRow::InstallerPassword:
    case ParameterRow::AdminCode:
    case ParameterRow::CentralLanguage:
        break;
    }
    return std::nullopt;
}

QString rangeText(const FieldLimits& limits, int language)
{
    // For example, an offered range of 1..250 with step 1 gives "1..250". With step 5 it also
    // appends ", " and the step text filled with 5.
    QString text = QStringLiteral("%1..%2").arg(limits.offered.minimum).arg(limits.offered.maximum);
    if (limits.step != 1)
        text += QStringLiteral(", ") + uiText(language, row::kStep).arg(limits.step);
    return text;
}

QString entry(const QString& caption, const QString& values, const QString& defaultValue, int language)
{
    // Indented by two spaces under its block heading, in the form "  caption: values; <default
    // text> value".
    return QStringLiteral("  %1: %2; %3 %4").arg(caption, values, uiText(language, row::kDefault), defaultValue);
}

} // namespace

QString quickReference(const SettingsModel& model, int language)
{
    const auto t = [language](int r) { return uiText(language, r); };
    // What New puts in the editor, for the same central unit.
    SettingsModel defaults(language, model.codeSourceTable());
    // The version rules must be applied before anything is read from the copy. Without them its
    // defaults would differ from what this central version starts with.
    defaults.applyVersionRules(model.centralVersionCode());

    QStringList lines;
    const CentralVersion* version = findCentralVersion(model.centralVersionCode());
    // An unknown version code shows the bare number instead of the trimmed caption.
    lines << t(row::kTitle).arg(version ? QString::fromLatin1(version->radioCaption).trimmed()
                                        : QString::number(model.centralVersionCode()));
    lines << QString();

    // Option bits, by the keypad function that holds them.
    lines << t(row::kOptionBits).arg(t(row::kNo), t(row::kYes));
    for (const KeypadOptionFunction& function : kKeypadOptionFunctions) {
        lines << t(row::kKeypadFunction)
                     .arg(QString::number(function.function), QString::number(function.firstOption),
                          QString::number(function.lastOption));
        for (int option = function.firstOption; option <= function.lastOption; ++option) {
            // An option whose caption row is kNoCaption is listed as switched off, with no
            // default.
            const bool off = model.optionCaptionRow(option) == SettingsModel::kNoCaption;
            const QString caption = off ? t(row::kSwitchedOff) : shownText(model.optionCaption(option), language);
            const QString value = off ? QString() : QStringLiteral("; %1 %2").arg(t(row::kDefault), defaults.option(option) ? t(row::kYes) : t(row::kNo));
            lines << QStringLiteral("    %1: %2%3").arg(QString::number(option), caption, value);
        }
    }
    lines << QString();

    // Parameters, with what the editor offers.
    lines << t(row::kParameters);
    // Parameter rows are numbered 1..kParameterRowCount and cast to the enum, which relies on
    // ParameterRow's values being contiguous from 1.
    for (int r = 1; r <= kParameterRowCount; ++r) {
        const auto parameter = static_cast<ParameterRow>(r);
        const QString defaultValue = shownText(defaults.parameterCell(parameter), language);
        if (const std::optional<Field> field = parameterField(parameter)) {
            QString values = rangeText(fieldLimits(*field), language);
            QString caption = t(defaults.parameterTitleRow(parameter));
            // The service row uses its own caption and appends the range's maximum together with
            // the service-off text.
            if (parameter == ParameterRow::ServiceMonths) {
                caption = t(row::kMonthsToService);
                values += QStringLiteral(" (%1: %2)").arg(QString::number(fieldLimits(*field).offered.maximum),
                                                           t(row::kServiceOff));
            }
            lines << entry(caption, values, defaultValue, language);
            // Numeric rows are complete here, so they skip the hand-made formats below.
            continue;
        }
        const QString caption = t(defaults.parameterTitleRow(parameter));
        switch (parameter) {
        case ParameterRow::InstallerPassword:
            lines << entry(caption, t(row::kDigits).arg(kInstallerPasswordDigits), defaultValue, language);
            break;
        case ParameterRow::AdminCode:
            // The pieces are joined without separators, so any spacing must come from the strings
            // themselves.
            lines << entry(caption, t(row::kDigits).arg(kAdminCodeDigits) + t(row::kOr) + t(row::kNone), defaultValue,
                           language);
            break;
        // CentralLanguage, and any other non-number row, is shown as a choice between basic and
        // second.
        default:
            lines << entry(caption, t(row::kBasic) + t(row::kOr) + t(row::kSecond), defaultValue, language);
            break;
        }
    }
    lines << QString();

    // Ringing settings of an apartment.
    lines << t(row::kRinging);
    lines << QStringLiteral("  ") + t(row::kRingingLegend);
    const Field ringingFields[] = {Field::Rings, Field::Tone, Field::LoudSilent, Field::OpenInfo};
    // Column c is used as a RingingColumn and as title row kRingingTitles + c, so ringingFields
    // must follow the enum's order. Defaults come from apartment 1 of the copy.
    for (int c = 0; c < 4; ++c)
        lines << entry(t(row::kRingingTitles + c), rangeText(fieldLimits(ringingFields[c]), language),
                       QString::number(defaults.ringingValue(1, static_cast<RingingColumn>(c))), language);
    lines << QString();
    lines << t(row::kManual);
    // The lines are joined with '\n', with no newline after the last one.
    return lines.join(QLatin1Char('\n'));
}

} // namespace velx
