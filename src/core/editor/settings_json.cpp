/*
 * Turns a settings model into a JSON document and reads such a document back into a model. The
 * writer emits every field under fixed keys. The reader works on a copy of the target: each field
 * goes through a Reader that checks its type and stored range, and the first problem is recorded
 * with its path, after which every later Reader call returns nothing. The copy replaces the target
 * only when all fields and the lock time and delay pair pass, so a failed read leaves the caller's
 * model unchanged.
 */
#include "editor/settings_json.h"

#include "common/central_versions.h"
#include "editor/field_limits.h"
#include "editor/row_edit_rules.h"
#include "image/image_layout.h"
#include "texts/char_conversion.h"
#include "ui_language/interface_strings.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

#include <optional>

namespace velx {

namespace {

constexpr int kExtraNumbers = 2;
constexpr int kModules = 2;
constexpr int kOptions = 16;

// Keys for hotel fields 1..7 in field order; index f − 1 gives the key of field f.
const char* const kHotelFields[layout::kHotelZoneFields] = {"from", "to", "shift", "number1",
                                                             "address1", "number2", "address2"};

// Every number is checked against the range its stored bytes can produce (field_limits.h),
// so that every document settingsToJson writes reads back.
struct ParameterKey {
    const char* key;
    ParameterRow row;
    Field field;
};
// Each numeric parameter is written as an integer and read back through stored() with its Field's
// limits before being set as text.
const ParameterKey kNumericParameters[] = {
    {"address_from", ParameterRow::AddressFrom, Field::AddressFrom},
    {"address_to", ParameterRow::AddressTo, Field::AddressTo},
    {"shift", ParameterRow::Shift, Field::Shift},
    {"lock_time", ParameterRow::LockTime, Field::LockTime},
    {"delay", ParameterRow::Delay, Field::Delay},
    {"service_months", ParameterRow::ServiceMonths, Field::ServiceMonths},
    {"extra_range_from", ParameterRow::ExtraRangeFrom, Field::ExtraRangeFrom},
    {"extra_range_to", ParameterRow::ExtraRangeTo, Field::ExtraRangeTo},
};

// The JSON value of a list is the number its item shows: list value + the field's minimum.
struct ExtraField {
    const char* key;
    ExtraNumberField field;
};
// auto_open is not listed here: it is written and read as a boolean rather than as a number with
// an offset.
const ExtraField kExtraFields[] = {
    {"number", ExtraNumberField::Number},
    {"address", ExtraNumberField::Address},
    {"tone", ExtraNumberField::Tone},
    {"rings", ExtraNumberField::Rings},
    {"volume", ExtraNumberField::Volume},
};
// The offset is the offered minimum of the list's field; if that minimum were 1, list value 0
// would be written as 1 and read back by subtracting 1.
int listOffset(SettingsList list) { return fieldLimits(listField(list)).offered.minimum; }

struct RingingKey {
    const char* key;
    RingingColumn column;
    Field field;
};
const RingingKey kRingingKeys[] = {
    {"rings", RingingColumn::Rings, Field::Rings},
    {"tone", RingingColumn::Tone, Field::Tone},
    {"open_info", RingingColumn::OpenInfo, Field::OpenInfo},
    {"loud_silent", RingingColumn::LoudSilent, Field::LoudSilent},
};

// `module` is 0-based and `which` follows kModuleKeys: 0 function, 1 input, 2 output.
SettingsList moduleList(int module, int which)
{
    static const SettingsList lists[kModules][3] = {
        {SettingsList::Module1Function, SettingsList::InputP1, SettingsList::OutputP1},
        {SettingsList::Module2Function, SettingsList::InputP2, SettingsList::OutputP2},
    };
    return lists[module][which];
}
const char* const kModuleKeys[3] = {"function", "input", "output"};

bool isDigits(const QString& text, int length)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // The length must match exactly and every character must be an ASCII digit; "007" fails a
    // length of 4, and the empty string fails any length because the pattern needs at least one
    // digit.
    return text.size() == length && digits.match(text).hasMatch();
}

// Reads JSON values with their path, stopping at the first problem.
class Reader {
public:
    explicit Reader(JsonImportError* error) : error_(error) {}

    bool failed() const { return failed_; }

    // Only the first problem reaches *error_; later calls just keep failed_ set. It always returns
    // false, so callers can return its result directly. A null error pointer only suppresses the
    // report.
    bool fail(const QString& path, JsonRule rule, int first = 0, int second = 0, const QStringList& words = {})
    {
        if (!failed_ && error_)
            *error_ = {path, rule, first, second, words};
        failed_ = true;
        return false;
    }

    // A whole number that a stored field can hold.
    std::optional<int> stored(const QJsonValue& value, const QString& path, Field field)
    {
        const FieldLimits& limits = fieldLimits(field);
        const auto number = integer(value, path, limits.stored.minimum, limits.stored.maximum);
        // The step counts from the stored minimum; e.g. with minimum 0 and step 5, a value of 12
        // leaves a remainder of 2 and is refused as not a multiple of 5.
        if (number && (*number - limits.stored.minimum) % limits.step != 0) {
            fail(path, JsonRule::MultipleOf, limits.step);
            return std::nullopt;
        }
        return number;
    }

    std::optional<int> integer(const QJsonValue& value, const QString& path, int minimum, int maximum)
    {
        if (failed_)
            return std::nullopt;
        const double number = value.toDouble();
        if (!value.isDouble() || !std::isfinite(number) || number != std::trunc(number)) {
            fail(path, JsonRule::WholeNumber);
            return std::nullopt;
        }
        // The range comes before any conversion: a double beyond the integer's range has no
        // integer value to convert to.
        if (number < minimum || number > maximum) {
            fail(path, JsonRule::Between, minimum, maximum);
            return std::nullopt;
        }
        return static_cast<int>(number);
    }

    std::optional<bool> boolean(const QJsonValue& value, const QString& path)
    {
        if (failed_)
            return std::nullopt;
        if (!value.isBool()) {
            fail(path, JsonRule::TrueOrFalse);
            return std::nullopt;
        }
        return value.toBool();
    }

    std::optional<QString> digits(const QJsonValue& value, const QString& path, int length)
    {
        if (failed_)
            return std::nullopt;
        if (!value.isString() || !isDigits(value.toString(), length)) {
            fail(path, JsonRule::Digits, length);
            return std::nullopt;
        }
        return value.toString();
    }

    QJsonArray array(const QJsonValue& value, const QString& path, int size)
    {
        if (failed_)
            return {};
        // A value of the wrong size gives an empty array, so the caller's loop runs zero times and
        // the recorded error is the size.
        if (!value.isArray() || value.toArray().size() != size) {
            fail(path, JsonRule::ListOf, size);
            return {};
        }
        return value.toArray();
    }

    QJsonObject object(const QJsonValue& value, const QString& path)
    {
        if (failed_)
            return {};
        // On failure an empty object is returned; lookups in it yield undefined values, which the
        // next Reader calls ignore because failed_ is already set.
        if (!value.isObject()) {
            fail(path, JsonRule::Object);
            return {};
        }
        return value.toObject();
    }

private:
    JsonImportError* error_;
    bool failed_ = false;
};

QString at(const char* name, int index)
{
    // E.g. at("codes", 3) gives "codes[3]", the path prefix every element's error uses.
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
}

// Byte 1017 holds delay + lock time: the pair the row edit dialog's interlock never lets
// through does not fit it either, and is refused for the same reason. (The dialog's other
// rules, on hotel zones, keypad numbers and the administrator code, are for what a user types:
// a document may carry whatever a unit or a file holds, so that every export reads back.)
bool checkByteSharingFields(const SettingsModel& model, Reader& r)
{
    // Run on the fully read model, so the pair is judged as it will be stored, whichever of the
    // two fields the document changed.
    const int lockTime = model.parameter(ParameterRow::LockTime).toInt();
    const int delay = model.parameter(ParameterRow::Delay).toInt();
    if (lockTimeAndDelayConflict(lockTime, delay))
        return r.fail(QStringLiteral("parameters.delay"), JsonRule::Refused, refusalMessageRow(EditRefusal::LockTimeTooLong));
    return true;
}

} // namespace

QJsonObject settingsToJson(const SettingsModel& model, int centralVersion)
{
    QJsonObject root;
    root[QStringLiteral("format")] = QStringLiteral("velx-settings");
    root[QStringLiteral("format_version")] = 1;
    root[QStringLiteral("device")] = 1;
    root[QStringLiteral("central_version")] = centralVersion;
    root[QStringLiteral("description")] = model.description();
    root[QStringLiteral("code_table")] = model.codeTableNumber();

    QJsonArray codes, ringing;
    // Apartments 1..kApartmentCount go to array indices 0..kApartmentCount−1, the mapping
    // settingsFromJson undoes with i + 1.
    for (int n = 1; n <= layout::kApartmentCount; ++n) {
        codes.append(model.code(n));
        QJsonObject entry;
        for (const auto& key : kRingingKeys)
            entry[QLatin1String(key.key)] = model.ringingValue(n, key.column);
        ringing.append(entry);
    }
    root[QStringLiteral("codes")] = codes;
    root[QStringLiteral("ringing")] = ringing;

    QJsonArray zones;
    for (int z = 0; z < layout::kHotelZoneCount; ++z) {
        QJsonObject zone;
        for (int f = 1; f <= layout::kHotelZoneFields; ++f)
            zone[QLatin1String(kHotelFields[f - 1])] = model.hotelValue(z, f);
        zones.append(zone);
    }
    root[QStringLiteral("hotel_zones")] = zones;

    QJsonObject parameters;
    for (const auto& p : kNumericParameters)
        parameters[QLatin1String(p.key)] = model.parameter(p.row).toInt();
    parameters[QStringLiteral("installer_password")] = model.parameter(ParameterRow::InstallerPassword);
    const auto admin = model.adminCode();
    // A switched-off administrator code is written as JSON null, which the reader turns back into
    // no code.
    parameters[QStringLiteral("admin_code")] = admin ? QJsonValue(*admin) : QJsonValue();
    parameters[QStringLiteral("central_language")] =
        model.centralLanguage() == CentralLanguage::Second ? QStringLiteral("second") : QStringLiteral("basic");
    root[QStringLiteral("parameters")] = parameters;

    QJsonArray options;
    for (int k = 1; k <= kOptions; ++k)
        options.append(model.option(k));
    root[QStringLiteral("options")] = options;

    QJsonArray extras;
    for (int e = 1; e <= kExtraNumbers; ++e) {
        QJsonObject extra;
        for (const auto& f : kExtraFields)
            extra[QLatin1String(f.key)] = model.listValue(extraNumberList(e, f.field)) + listOffset(extraNumberList(e, f.field));
        // Any nonzero list value counts as on.
        extra[QStringLiteral("auto_open")] = model.listValue(extraNumberList(e, ExtraNumberField::AutoOpen)) != 0;
        extras.append(extra);
    }
    root[QStringLiteral("extra_numbers")] = extras;
    // The additional input and the module ports are written as raw list values with no offset; the
    // reader sets them back unchanged.
    root[QStringLiteral("additional_input")] = model.listValue(SettingsList::AdditionalInput);

    QJsonArray modules;
    for (int m = 0; m < kModules; ++m) {
        QJsonObject module;
        for (int w = 0; w < 3; ++w)
            module[QLatin1String(kModuleKeys[w])] = model.listValue(moduleList(m, w));
        modules.append(module);
    }
    root[QStringLiteral("io_modules")] = modules;

    QJsonArray intro;
    for (int line = 1; line <= layout::kIntroLineCount; ++line)
        intro.append(model.introLine(line));
    root[QStringLiteral("intro")] = intro;
    return root;
}

bool settingsFromJson(const QJsonObject& document, SettingsModel& target, int* centralVersion,
                      JsonImportError* error)
{
    Reader r(error);
    // All reads go into this copy; `target` is assigned only at the end, after every check has
    // passed.
    SettingsModel model = target; // filled completely before anything reaches the caller

    // A missing or different format key is refused before any other field is read.
    if (document.value(QStringLiteral("format")).toString() != QLatin1String("velx-settings"))
        return r.fail(QStringLiteral("format"), JsonRule::OneOf, 0, 0, {QStringLiteral("\"velx-settings\"")});
    // These results are not kept: a failure is recorded in the Reader and caught by the failed()
    // test below.
    r.integer(document.value(QStringLiteral("format_version")), QStringLiteral("format_version"), 1, 1);
    r.integer(document.value(QStringLiteral("device")), QStringLiteral("device"), 1, 1);
    const auto version = r.integer(document.value(QStringLiteral("central_version")),
                                   QStringLiteral("central_version"), 0, 255);
    if (version && !isCentralVersionCode(*version))
        return r.fail(QStringLiteral("central_version"), JsonRule::OneOf, 0, 0,
                      centralVersionCodesText(QStringLiteral("|"), QStringLiteral("|")).split(QLatin1Char('|')));
    // Returns before the version is used, so applyVersionRules only ever sees a known version
    // code.
    if (r.failed())
        return false;
    model.applyVersionRules(*version);

    const QJsonValue description = document.value(QStringLiteral("description"));
    // The description must be a string, fit the length limit, and survive a round trip through
    // Windows-1250, i.e. hold only characters that code page can encode.
    if (!description.isString() || description.toString().size() > SettingsModel::kDescriptionLength
        || decodeWindows1250(encodeWindows1250(description.toString())) != description.toString())
        return r.fail(QStringLiteral("description"), JsonRule::Description, SettingsModel::kDescriptionLength);
    model.setDescription(description.toString());

    if (const auto table = r.digits(document.value(QStringLiteral("code_table")), QStringLiteral("code_table"), 4))
        model.setCodeTableNumber(*table);

    const QJsonArray codes = r.array(document.value(QStringLiteral("codes")), QStringLiteral("codes"), layout::kApartmentCount);
    // Each loop also stops as soon as the Reader has failed, so the path of the first bad element
    // is the one reported.
    for (int i = 0; i < codes.size() && !r.failed(); ++i)
        if (const auto code = r.digits(codes[i], at("codes", i), 4))
            model.setCode(i + 1, *code);

    const QJsonArray ringing = r.array(document.value(QStringLiteral("ringing")), QStringLiteral("ringing"),
                                       layout::kApartmentCount);
    for (int i = 0; i < ringing.size() && !r.failed(); ++i) {
        const QJsonObject entry = r.object(ringing[i], at("ringing", i));
        for (const auto& key : kRingingKeys)
            if (const auto value = r.stored(entry.value(QLatin1String(key.key)),
                                            at("ringing", i) + QLatin1Char('.') + QLatin1String(key.key), key.field))
                model.setRingingValue(i + 1, key.column, *value);
    }

    const QJsonArray zones = r.array(document.value(QStringLiteral("hotel_zones")), QStringLiteral("hotel_zones"),
                                     layout::kHotelZoneCount);
    for (int z = 0; z < zones.size() && !r.failed(); ++z) {
        const QJsonObject zone = r.object(zones[z], at("hotel_zones", z));
        // Hotel fields are numbered 1..7 as hotelField and setHotelValue take them, while the zone
        // index runs from 0.
        for (int f = 1; f <= layout::kHotelZoneFields; ++f)
            if (const auto value = r.stored(zone.value(QLatin1String(kHotelFields[f - 1])),
                                            at("hotel_zones", z) + QLatin1Char('.') + QLatin1String(kHotelFields[f - 1]),
                                            hotelField(f)))
                model.setHotelValue(z, f, *value);
    }

    const QJsonObject parameters = r.object(document.value(QStringLiteral("parameters")), QStringLiteral("parameters"));
    for (const auto& p : kNumericParameters) {
        const QString path = QStringLiteral("parameters.") + QLatin1String(p.key);
        const auto value = r.stored(parameters.value(QLatin1String(p.key)), path, p.field);
        // The loop stops at the first parameter that fails; the later Reader calls then return
        // nothing because the failure is recorded.
        if (!value)
            break;
        model.setParameter(p.row, QString::number(*value));
    }
    if (const auto password = r.digits(parameters.value(QStringLiteral("installer_password")),
                                       QStringLiteral("parameters.installer_password"), 4))
        model.setParameter(ParameterRow::InstallerPassword, *password);
    const QJsonValue admin = parameters.value(QStringLiteral("admin_code"));
    if (!r.failed()) {
        // Null switches the administrator code off; any other value must be exactly six digits.
        if (admin.isNull())
            model.setAdminCode(std::nullopt);
        else if (const auto code = r.digits(admin, QStringLiteral("parameters.admin_code"), 6))
            model.setAdminCode(*code);
    }
    if (!r.failed()) {
        // A missing or non-string value gives an empty string here and is refused along with any
        // word other than the two allowed.
        const QString language = parameters.value(QStringLiteral("central_language")).toString();
        if (language == QLatin1String("basic"))
            model.setCentralLanguage(CentralLanguage::Basic);
        else if (language == QLatin1String("second"))
            model.setCentralLanguage(CentralLanguage::Second);
        else
            return r.fail(QStringLiteral("parameters.central_language"), JsonRule::OneOf, 0, 0,
                          {QStringLiteral("\"basic\""), QStringLiteral("\"second\"")});
    }

    const QJsonArray options = r.array(document.value(QStringLiteral("options")), QStringLiteral("options"), kOptions);
    for (int k = 0; k < options.size() && !r.failed(); ++k)
        if (const auto on = r.boolean(options[k], at("options", k)))
            model.setListValue(optionList(k + 1), *on ? 1 : 0);

    const QJsonArray extras = r.array(document.value(QStringLiteral("extra_numbers")), QStringLiteral("extra_numbers"),
                                      kExtraNumbers);
    for (int e = 0; e < extras.size() && !r.failed(); ++e) {
        const QJsonObject extra = r.object(extras[e], at("extra_numbers", e));
        for (const auto& f : kExtraFields) {
            const SettingsList list = extraNumberList(e + 1, f.field);
            if (const auto value = r.stored(extra.value(QLatin1String(f.key)),
                                            at("extra_numbers", e) + QLatin1Char('.') + QLatin1String(f.key),
                                            listField(list)))
                model.setListValue(list, *value - listOffset(list));
        }
        if (const auto autoOpen = r.boolean(extra.value(QStringLiteral("auto_open")),
                                            at("extra_numbers", e) + QStringLiteral(".auto_open")))
            model.setListValue(extraNumberList(e + 1, ExtraNumberField::AutoOpen), *autoOpen ? 1 : 0);
    }

    if (const auto input = r.stored(document.value(QStringLiteral("additional_input")),
                                    QStringLiteral("additional_input"), Field::AdditionalInput))
        model.setListValue(SettingsList::AdditionalInput, *input);

    const QJsonArray modules = r.array(document.value(QStringLiteral("io_modules")), QStringLiteral("io_modules"), kModules);
    for (int m = 0; m < modules.size() && !r.failed(); ++m) {
        const QJsonObject module = r.object(modules[m], at("io_modules", m));
        for (int w = 0; w < 3; ++w)
            if (const auto value = r.stored(module.value(QLatin1String(kModuleKeys[w])),
                                            at("io_modules", m) + QLatin1Char('.') + QLatin1String(kModuleKeys[w]),
                                            listField(moduleList(m, w))))
                model.setListValue(moduleList(m, w), *value);
    }

    const QJsonArray intro = r.array(document.value(QStringLiteral("intro")), QStringLiteral("intro"), layout::kIntroLineCount);
    for (int line = 0; line < intro.size() && !r.failed(); ++line) {
        const QString text = intro[line].toString();
        // A line is refused when it is not a string, is longer than kIntroLineLength, or holds any
        // character filterIntroLine would change.
        if (!intro[line].isString() || text.size() > kIntroLineLength || filterIntroLine(text) != text)
            return r.fail(at("intro", line), JsonRule::IntroLine, kIntroLineLength);
        model.setIntroLine(line + 1, text);
    }

    // The lock time and delay pair is checked only after every field was read, and only when
    // nothing else failed.
    if (r.failed() || !checkByteSharingFields(model, r))
        return false;
    // The version is handed out only on success, and only when the caller passed somewhere to put
    // it.
    if (centralVersion)
        *centralVersion = *version;
    target = model;
    return true;
}

} // namespace velx
