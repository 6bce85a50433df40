/*
 * Reads and writes apartment codes as CSV text. Writing builds the text in codesCsv from the
 * model's supported range and hands the bytes to writeWholeFile. Reading runs decodeText, then
 * separatorOf picks the separator from the first row with content, then splitRecords cuts the text
 * into records that keep their starting line. readCodesCsv then checks the records in order and
 * returns at the first refusal, whose result holds no codes. applyCodes puts an accepted map into
 * the model, and codesCsvRefusalText words a refusal for the user.
 */
#include "codes/codes_csv.h"

#include "common/file_access.h"
#include "common/whole_file_writer.h"
#include "common/windows1250.h"
#include "editor/row_edit_rules.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace velx {

namespace {

namespace row {
// Row numbers of interface texts, looked up through uiText in the current language.
constexpr int kApartment = 940;
constexpr int kCode = 941;
constexpr int kUnclosedQuote = 945;
constexpr int kNotTwoColumns = 946;
constexpr int kBadApartment = 947;
constexpr int kOutsideUnitRange = 948;
constexpr int kBadCode = 949;
constexpr int kSameApartmentTwice = 950;
constexpr int kNoCodes = 951;
constexpr int kNothingImported = 952;
} // namespace row

constexpr int kCodeDigits = 4;
constexpr char kSeparator = ';';
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// One row of the file as fields, with the line it starts on.
struct Record {
    int line = 0;
    QStringList fields;
    // A record with no fields, or with only blank fields, counts as blank.
    bool blank() const
    {
        return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.trimmed().isEmpty(); });
    }
};

// UTF-8 when the bytes are UTF-8 (with or without the mark), else Windows-1250, which every
// byte sequence is.
QString decodeText(QByteArray data)
{
    // The mark is dropped first so that the Windows-1250 fallback does not turn its three bytes
    // into characters.
    if (data.startsWith(kUtf8Bom))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    // A single invalid sequence sends the whole file to Windows-1250, so one file is never decoded
    // as a mix of both.
    if (!utf8.hasError())
        return text;
    return decodeWindows1250(data);
}

// The separator the first row that is not blank uses: the one it holds most of outside
// quotes; ";" before a tab before "," when they tie.
QChar separatorOf(const QString& text)
{
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    bool quoted = false;
    bool seenContent = false;
    for (const QChar c : text) {
        // A doubled quote inside quotes flips the state twice and leaves it as it was.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        // Line breaks before any content are skipped, so leading blank lines don't end the scan.
        // After content, the first break ends the first row.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (seenContent)
                break;
            continue;
        }
        if (!c.isSpace())
            seenContent = true;
        for (int i = 0; i < 3; ++i)
            if (c == candidates[i])
                ++counts[i];
    }
    // The strict comparison keeps the earlier candidate on a tie. For "a;b,c" the counts are 1, 0,
    // 1 and ';' wins; a row with no separator at all also gives ';'.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

// Splits the text into rows of fields. A quoted field may hold separators, line breaks and
// doubled quotes. False with *unclosedLine when a quote is never closed.
bool splitRecords(const QString& text, QChar separator, QList<Record>* records, int* unclosedLine)
{
    int line = 1;
    // Lines are counted from 1 and include line breaks inside quoted fields, so refusals name real
    // lines of the file.
    Record record{line, {}};
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int quoteLine = 0;
    const auto endField = [&] {
        record.fields << field;
        field.clear();
        fieldWasQuoted = false;
    };
    const auto endRecord = [&] {
        endField();
        records->append(record);
        // By this point line has already been moved past the break, so the next record starts on
        // the following line.
        record = Record{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside quotes stand for one quote in the field.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when the field so far is blank, and any leading blanks
        // are dropped. A quote later in a field is kept as text, and text after a closing quote is
        // appended, so "ab"cd gives abcd.
        if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !fieldWasQuoted) {
            quoted = true;
            fieldWasQuoted = true;
            quoteLine = line;
            field.clear();
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r')) {
            // CR LF or a lone CR (old Mac spreadsheets) ends the row.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted) {
        *unclosedLine = quoteLine;
        return false;
    }
    // A last row without a line break is still kept; a trailing line break adds no empty record.
    if (!field.isEmpty() || !record.fields.isEmpty())
        endRecord();
    return true;
}

// A whole number written with digits only (blanks around it allowed).
std::optional<int> numberOf(const QString& field)
{
    const QString trimmed = field.trimmed();
    // At most 9 digits keeps toInt within int range.
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return trimmed.toInt();
}

// A code as the row edit dialog takes it: 1 to 4 digits, padded with zeros.
std::optional<QString> codeOf(const QString& field)
{
    const QString trimmed = field.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kCodeDigits)
        return std::nullopt;
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // A code that lost its zeros is restored, for example "7" becomes "0007".
    return zeroPadded(trimmed, kCodeDigits);
}

CodesCsvRead refused(CodesCsvRefusal::Kind kind, int line, const QString& value = {})
{
    // The codes map stays empty, so a refused read never carries codes.
    CodesCsvRead read;
    read.refusal.kind = kind;
    read.refusal.line = line;
    read.refusal.value = value.trimmed();
    return read;
}

} // namespace

ApartmentRange supportedApartments(const SettingsModel& model)
{
    const int from = std::clamp(model.parameter(ParameterRow::AddressFrom).toInt(), 1, 255);
    const int to = std::clamp(model.parameter(ParameterRow::AddressTo).toInt(), 1, 255);
    // Each bound is clamped first and then the pair is ordered. From 300 and to 10 gives 255 and
    // 10, so the range is 10..255.
    return {std::min(from, to), std::max(from, to)};
}

QByteArray codesCsv(const SettingsModel& model, int language)
{
    // Fields of our own never hold the separator or a quote, but a translated header might.
    const auto field = [](const QString& text) {
        // A field with the separator or a quote is quoted, with each quote doubled inside.
        if (!text.contains(QLatin1Char(kSeparator)) && !text.contains(QLatin1Char('"')))
            return text;
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    };
    QString text = field(uiText(language, row::kApartment)) + QLatin1Char(kSeparator)
                   + field(uiText(language, row::kCode)) + QStringLiteral("\r\n");
    const ApartmentRange range = supportedApartments(model);
    for (int apartment = range.first; apartment <= range.last; ++apartment)
        text += QString::number(apartment) + QLatin1Char(kSeparator) + model.code(apartment) + QStringLiteral("\r\n");
    return QByteArray(kUtf8Bom) + text.toUtf8();
}

Failure writeCodesCsv(const QString& path, const SettingsModel& model, int language)
{
    return writeWholeFile(path, codesCsv(model, language));
}

CodesCsvRead readCodesCsv(const QByteArray& data, ApartmentRange unit, int first, int last)
{
    const QString text = decodeText(data);
    QList<Record> records;
    int unclosedLine = 0;
    if (!splitRecords(text, separatorOf(text), &records, &unclosedLine))
        return refused(CodesCsvRefusal::Kind::UnclosedQuote, unclosedLine);

    CodesCsvRead read;
    // Every valid apartment is recorded, even outside first..last, so duplicates and NoCodes are
    // judged over the whole file.
    std::map<int, int> lineOf; // apartment -> the line it was given on
    bool firstRow = true;
    for (const Record& record : std::as_const(records)) {
        if (record.blank())
            continue;
        // Only the first row with content may be a header.
        const bool headerAllowed = firstRow;
        firstRow = false;
        if (record.fields.size() < 2) {
            // A first row with one field that is not a number is taken as a title.
            if (headerAllowed && !numberOf(record.fields.value(0)))
                continue; // a one-word title row
            return refused(CodesCsvRefusal::Kind::NotTwoColumns, record.line, record.fields.value(0));
        }
        const std::optional<int> apartment = numberOf(record.fields[0]);
        if (!apartment) {
            // A header names its columns in words: neither field is a number.
            if (headerAllowed && !numberOf(record.fields[1]))
                continue;
            return refused(CodesCsvRefusal::Kind::BadApartment, record.line, record.fields[0]);
        }
        if (*apartment < 1 || *apartment > 255)
            return refused(CodesCsvRefusal::Kind::BadApartment, record.line, record.fields[0]);
        const std::optional<QString> code = codeOf(record.fields[1]);
        if (!code)
            return refused(CodesCsvRefusal::Kind::BadCode, record.line, record.fields[1]);
        // Duplicates are refused before the range filter, so a repeat is caught even for
        // apartments that would not be taken.
        if (const auto seen = lineOf.find(*apartment); seen != lineOf.end()) {
            CodesCsvRead twice = refused(CodesCsvRefusal::Kind::SameApartmentTwice, record.line, record.fields[0]);
            twice.refusal.firstLine = seen->second;
            return twice;
        }
        lineOf[*apartment] = record.line;
        // Apartments outside the chosen range are skipped without being checked against the unit.
        if (*apartment < first || *apartment > last)
            continue;
        if (!unit.contains(*apartment)) {
            CodesCsvRead outside = refused(CodesCsvRefusal::Kind::OutsideUnitRange, record.line, record.fields[0]);
            outside.refusal.range = unit;
            return outside;
        }
        read.codes[*apartment] = *code;
    }
    // Rows outside first..last still count here, so such a file gives an accepted read with no
    // codes.
    if (lineOf.empty())
        return refused(CodesCsvRefusal::Kind::NoCodes, 0);
    return read;
}

QString codesCsvRefusalText(const CodesCsvRefusal& refusal, int language)
{
    const auto t = [language](int r) { return uiText(language, r); };
    const QString line = QString::number(refusal.line);
    constexpr int kShownFieldLength = 40;
    // The field is cut to 40 characters before it is escaped for display.
    const QString value = escapedForDisplay(refusal.value.left(kShownFieldLength));
    QString reason;
    switch (refusal.kind) {
    case CodesCsvRefusal::Kind::None:
        return {};
    case CodesCsvRefusal::Kind::UnclosedQuote:
        reason = t(row::kUnclosedQuote).arg(line);
        break;
    case CodesCsvRefusal::Kind::NotTwoColumns:
        reason = t(row::kNotTwoColumns).arg(line);
        break;
    case CodesCsvRefusal::Kind::BadApartment:
        reason = t(row::kBadApartment).arg(line, value);
        break;
    case CodesCsvRefusal::Kind::OutsideUnitRange:
        reason = t(row::kOutsideUnitRange)
                     .arg(line, value, QString::number(refusal.range.first), QString::number(refusal.range.last));
        break;
    case CodesCsvRefusal::Kind::BadCode:
        reason = t(row::kBadCode).arg(line, value);
        break;
    case CodesCsvRefusal::Kind::SameApartmentTwice:
        reason = t(row::kSameApartmentTwice).arg(line, value, QString::number(refusal.firstLine));
        break;
    case CodesCsvRefusal::Kind::NoCodes:
        reason = t(row::kNoCodes);
        break;
    }
    // Every refusal message ends by saying that nothing was imported.
    return reason + QLatin1Char(' ') + t(row::kNothingImported);
}

int applyCodes(const std::map<int, QString>& codes, SettingsModel& model)
{
    int taken = 0;
    // Only codes that setCode accepts are counted. The map gives them in ascending apartment
    // order.
    for (const auto& [apartment, code] : codes)
        taken += model.setCode(apartment, code) ? 1 : 0;
    return taken;
}

} // namespace velx
