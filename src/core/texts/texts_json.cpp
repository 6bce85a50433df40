/*
 * Converts the display-text table between its raw slot bytes and a JSON object. textsToJson walks
 * both languages, 84 texts each, and decodes every slot into a string. textsFromJson checks the
 * header members, then each text's type, length, line breaks and code page, and stores the bytes
 * into a fresh zeroed table. textsFromJsonBytes parses the document first. Each refusal goes
 * through fail with the path of the offending member, and the first one found ends the import.
 */
#include "texts/texts_json.h"

#include "common/central_versions.h"
#include "common/windows1250.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velx {

namespace {

// Indexed by language, so entry 0 names the language that textSlotOf(0, n) addresses.
constexpr const char* kLanguageKeys[kTextLanguages] = {"standard", "additional"};
constexpr int kFormatVersion = 1;

// Slot 3, for example, is the kTextSlotSize bytes starting at byte 3 * kTextSlotSize of the area.
std::span<const quint8> slotIn(std::span<const quint8> area, int slot)
{
    return area.subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize, layout::kTextSlotSize);
}

// Always returns false, so callers can return it directly; a null error pointer only skips the
// report.
bool fail(JsonImportError* error, const QString& path, JsonRule rule, int first = 0, int second = 0,
          const QStringList& words = {})
{
    if (error)
        *error = {path, rule, first, second, words};
    return false;
}

// A missing or non-numeric member fails the isDouble test, and 2.5 fails because it differs from
// its truncation 2. The key itself serves as the reported path.
bool integerMember(const QJsonObject& object, const char* key, int* value, JsonImportError* error)
{
    const QJsonValue member = object.value(QLatin1String(key));
    const double number = member.toDouble(-1);
    if (!member.isDouble() || number != static_cast<int>(number))
        return fail(error, QLatin1String(key), JsonRule::WholeNumber);
    *value = static_cast<int>(number);
    return true;
}

} // namespace

// The device is always written as 1, which is the only value textsFromJson accepts back.
QJsonObject textsToJson(int centralVersion, std::span<const quint8> textArea)
{
    QJsonObject object;
    object.insert(QStringLiteral("format"), QStringLiteral("velx-texts"));
    object.insert(QStringLiteral("format_version"), kFormatVersion);
    object.insert(QStringLiteral("device"), 1);
    object.insert(QStringLiteral("central_version"), centralVersion);
    for (int language = 0; language < kTextLanguages; ++language) {
        QJsonArray texts;
        for (int number = 0; number < kTextsPerLanguage; ++number)
            texts.append(slotText(slotIn(textArea, textSlotOf(language, number))));
        object.insert(QLatin1String(kLanguageKeys[language]), texts);
    }
    return object;
}

std::optional<TextsFromJson> textsFromJson(const QJsonObject& object, JsonImportError* error)
{
    // A missing or non-string "format" reads as an empty string and is refused like a wrong one.
    if (object.value(QStringLiteral("format")).toString() != QLatin1String("velx-texts")) {
        fail(error, QStringLiteral("format"), JsonRule::OneOf, 0, 0, {QStringLiteral("\"velx-texts\"")});
        return std::nullopt;
    }
    int formatVersion = 0, device = 0;
    TextsFromJson result;
    // The short-circuit reports only the first bad member; central_version is read straight into
    // the result.
    if (!integerMember(object, "format_version", &formatVersion, error)
        || !integerMember(object, "device", &device, error)
        || !integerMember(object, "central_version", &result.centralVersion, error))
        return std::nullopt;
    if (formatVersion != kFormatVersion) {
        fail(error, QStringLiteral("format_version"), JsonRule::Between, kFormatVersion, kFormatVersion);
        return std::nullopt;
    }
    if (device != 1) {
        fail(error, QStringLiteral("device"), JsonRule::Between, 1, 1);
        return std::nullopt;
    }
    // The accepted codes are rendered joined by "|" and split again into the list of allowed
    // words.
    if (!isCentralVersionCode(result.centralVersion)) {
        fail(error, QStringLiteral("central_version"), JsonRule::OneOf, 0, 0,
             centralVersionCodesText(QStringLiteral("|"), QStringLiteral("|")).split(QLatin1Char('|')));
        return std::nullopt;
    }
    for (int language = 0; language < kTextLanguages; ++language) {
        const QString key = QLatin1String(kLanguageKeys[language]);
        const QJsonValue member = object.value(key);
        // Exactly 84 entries are required; 83 or 85 are refused before any text is looked at.
        if (!member.isArray() || member.toArray().size() != kTextsPerLanguage) {
            fail(error, key, JsonRule::ListOf, kTextsPerLanguage);
            return std::nullopt;
        }
        const QJsonArray texts = member.toArray();
        for (int number = 0; number < kTextsPerLanguage; ++number) {
            // For example "standard[5]", the path named in each of the text's errors.
            const QString path = QStringLiteral("%1[%2]").arg(key).arg(number);
            if (!texts[number].isString()) {
                fail(error, path, JsonRule::Text);
                return std::nullopt;
            }
            const QString text = texts[number].toString();
            // Characters, not UTF-16 units: a character outside the basic plane is one too.
            if (text.toUcs4().size() > kTextLength) {
                fail(error, path, JsonRule::AtMostCharacters, kTextLength);
                return std::nullopt;
            }
            if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
                fail(error, path, JsonRule::NoLineBreak);
                return std::nullopt;
            }
            // A character without a code comes back as "?" where it stood.
            const QByteArray bytes = encodeWindows1250(text);
            // Encoding turns an unmappable character into "?", so the decoded text differs and is
            // refused. A text that really holds "?" decodes unchanged and passes.
            if (decodeWindows1250(bytes) != text) {
                fail(error, path, JsonRule::CodePage);
                return std::nullopt;
            }
            const int slot = textSlotOf(language, number);
            storeTextBytes(std::span(result.textArea).subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize,
                                                              layout::kTextSlotSize),
                           bytes);
        }
    }
    return result;
}

std::optional<TextsFromJson> textsFromJsonBytes(const QByteArray& bytes, JsonImportError* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // A valid array or scalar is refused as well; the parser's offset and message go to the
    // caller.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error, QString(), JsonRule::NotADocument, parseError.offset, 0, {parseError.errorString()});
        return std::nullopt;
    }
    return textsFromJson(document.object(), error);
}

} // namespace velx
