/*
 * Turns what the device and transfer layers report into text in a chosen language, mostly by
 * looking up interface-string rows with uiText and filling their %n places. Unit status pieces
 * (role, K number, serial) are fixed strings that do not depend on the language.
 * transferMessageRows picks the rows and layout for a notice, and transferMessageText builds on
 * it, adding block numbers, refusal reasons, detail and failureText. failureText words every
 * Failure: most other message builders end by calling it, and it hands the string table's own
 * failures to stringTableFailureText. The two short-settings texts are written inline per language
 * instead of taken from the table.
 */
#include "ui_language/result_words.h"

#include "image/image_layout.h"
#include "common/file_access.h"

#include <QDir>
#include "ui_language/interface_strings.h"

namespace velx {

// Unknown, and any value outside the enum, falls out of the switch and gives an empty string, so
// unitStatusWords then adds nothing for the role.
QString roleWords(device::UnitRole role)
{
    switch (role) {
    case device::UnitRole::Master: return QStringLiteral("Master, ");
    case device::UnitRole::Slave: return QStringLiteral("Slave, ");
    case device::UnitRole::Custom: return QStringLiteral("Custom, ");
    case device::UnitRole::Unknown: break;
    }
    return {};
}

// Pads to at least two digits with zeros: 1 gives "K-01", 12 gives "K-12", and 123 stays "K-123",
// since the width is only a minimum.
QString kNumberWords(int kNumber)
{
    return QStringLiteral("K-%1").arg(kNumber, 2, 10, QLatin1Char('0'));
}

QString serialWords(const device::SerialNumber& serial)
{
    // Only a read serial carries digits; NotRead, and any unlisted state, ends in the bare "Sn:"
    // with nothing after it.
    switch (serial.state) {
    case device::SerialNumber::State::Read: return QStringLiteral("Sn:") + serial.digits;
    case device::SerialNumber::State::Missing: return QStringLiteral("Sn: Brak");
    case device::SerialNumber::State::Unreadable: return QStringLiteral("Sn: ????");
    case device::SerialNumber::State::NotRead: break;
    }
    return QStringLiteral("Sn:");
}

QString unitStatusWords(const device::UnitStatus& unit)
{
    // The role and K number are glued straight onto the version text with no separator added here;
    // roleWords supplies the trailing ", ". A missing role or K number is skipped, so a unit with
    // neither gives only the version text.
    QString words = unit.version.versionText;
    if (unit.role)
        words += roleWords(*unit.role);
    if (unit.kNumber)
        words += kNumberWords(*unit.kNumber);
    return words;
}

MessageRows transferMessageRows(TransferNotice notice)
{
    // The third and fourth initializers are blankLineBetween and appendBlock. Unsupported joins
    // its two rows with an empty line, BlockReadRetry is followed by the block number, and
    // UnitRefused has no rows, so its message is only what transferMessageText appends after them.
    switch (notice) {
    case TransferNotice::NoCable: return {MessageKind::Warning, {733}};
    case TransferNotice::OpenFailed: return {MessageKind::Warning, {732}};
    case TransferNotice::Unsupported: return {MessageKind::Warning, {731, 743}, true};
    case TransferNotice::WrongPasswordOnRead: return {MessageKind::Warning, {737}};
    case TransferNotice::WrongPasswordOnWrite: return {MessageKind::Warning, {730}};
    case TransferNotice::BlockReadRetry: return {MessageKind::Notice, {734}, false, true};
    case TransferNotice::ReadFailed: return {MessageKind::Error, {735, 736}};
    case TransferNotice::WriteFailed: return {MessageKind::Error, {727, 728, 729}};
    case TransferNotice::BackupReadFailed: return {MessageKind::Error, {871}};
    case TransferNotice::BackupNotSaved: return {MessageKind::Error, {872}};
    case TransferNotice::VerifyReadFailed: return {MessageKind::Error, {874}};
    case TransferNotice::VerifyMismatch: return {MessageKind::Error, {873}};
    case TransferNotice::UnitRefused: return {MessageKind::Warning, {}};
    case TransferNotice::CableRefused: return {MessageKind::Warning, {kCableRefusedRow}};
    }
    // Reached only for a value outside the enum: an error with no rows.
    return {MessageKind::Error, {}};
}

QString transferMessageText(int language, const TransferMessage& message)
{
    // Builds the message in a fixed order: the rows, then the block number, then the
    // notice-specific tails, then the detail and the failure, each of those last two on a new line
    // unless nothing came before.
    const MessageRows rows = transferMessageRows(message.notice);
    QStringList lines;
    for (const int row : rows.rows)
        lines << uiText(language, row);
    // For example, Unsupported gives row 731, an empty line, then row 743; WriteFailed gives rows
    // 727, 728 and 729 on consecutive lines.
    QString text = lines.join(rows.blankLineBetween ? QStringLiteral("\n\n") : QStringLiteral("\n"));
    // The block number goes straight after the last row, with no space between them.
    if (rows.appendBlock)
        text += QString::number(message.block);
    // These two put a space before the block number, unlike appendBlock.
    if (message.notice == TransferNotice::BackupReadFailed || message.notice == TransferNotice::VerifyReadFailed)
        text += QLatin1Char(' ') + QString::number(message.block);
    // The mismatch lists its blocks comma-separated after row 873 (blocks 3 and 7 give " 3, 7"),
    // then puts the bytes the unit keeps and row 729 on lines of their own.
    if (message.notice == TransferNotice::VerifyMismatch) {
        QStringList blocks;
        for (const int block : message.blocks)
            blocks << QString::number(block);
        text += QLatin1Char(' ') + blocks.join(QStringLiteral(", ")) + QLatin1Char('\n') + unitKeptBytesText(language)
            + QLatin1Char('\n') + uiText(language, 729);
    }
    // The reason row comes from cableRefusalRow, so this pair matches what cableRefusedText
    // builds.
    if (message.notice == TransferNotice::CableRefused)
        text += QLatin1Char('\n') + uiText(language, cableRefusalRow(message.refusal));
    // The empty-text checks keep a message with no rows, such as UnitRefused, from starting with a
    // line break.
    if (!message.detail.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + message.detail;
    if (message.failure)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + failureText(language, message.failure);
    return text;
}

QString unitKeptBytesText(int language)
{
    // Each range is shown with its last byte inclusive, offset + size - 1: offset 985 and size 4
    // give "(985..988)". All the ranges follow row 875 on one line.
    QStringList kept;
    for (const UnitKeptBytes& bytes : unitKeptBytes())
        kept << QStringLiteral("%1 (%2..%3)").arg(uiText(language, bytes.nameRow)).arg(bytes.offset).arg(bytes.offset + bytes.size - 1);
    return uiText(language, 875) + QLatin1Char(' ') + kept.join(QStringLiteral(", "));
}

QString backupKeptText(int language, const QString& path)
{
    return uiText(language, 870) + QLatin1Char(' ') + path;
}

QString textsBackupKeptText(int language, const QString& path)
{
    return uiText(language, 902) + QLatin1Char(' ') + path;
}

QString safeTextWriteProblemText(int language, const SafeTextWriteResult& result)
{
    // "standard 5", "additional 12": the language's name as the transfer list calls it.
    const auto textNamed = [&](int textLanguage, int number) {
        // The language's name is row 342 plus the language number, trimmed and lower-cased,
        // followed by the text number: language 1 with text 5 gives row 343's words in lower case,
        // a space, then 5.
        return QStringLiteral("%1 %2").arg(uiText(language, 342 + textLanguage).trimmed().toLower()).arg(number);
    };
    // None, and any value outside the enum, gives an empty string.
    switch (result.problem) {
    case TextWriteProblem::None:
        return {};
    case TextWriteProblem::BackupReadFailed:
        return uiText(language, 903) + QLatin1Char(' ') + textNamed(result.failedLanguage, result.failedText);
    case TextWriteProblem::BackupNotSaved:
        // A backup that could not be saved is told through its own Failure on a second line, not
        // through a language and text number.
        return uiText(language, 904) + QLatin1Char('\n') + failureText(language, result.backupFailure);
    case TextWriteProblem::VerifyReadFailed:
        return uiText(language, 916) + QLatin1Char(' ') + textNamed(result.failedLanguage, result.failedText);
    case TextWriteProblem::VerifyMismatch: {
        QStringList texts;
        // Each slot packs language and text as language * 84 + text: slot 90 is shown as language
        // 1, text 6.
        for (int slot : result.mismatched)
            texts << textNamed(slot / 84, slot % 84);
        return uiText(language, 905) + QLatin1Char(' ') + texts.join(QStringLiteral(", "));
    }
    }
    return {};
}

QString shortTextsFileText(int language, const QString& fileName, int held)
{
    // Row 908 takes three places in order: the file name, the bytes held and kTextAreaBytes.
    return uiText(language, 908).arg(fileName).arg(held).arg(kTextAreaBytes);
}

QString fileNotWrittenText(int language, const Failure& failure)
{
    // Row 901 goes on the first line, and the failure's own words on the second.
    return uiText(language, 901) + QLatin1Char('\n') + failureText(language, failure);
}

QString overwriteQuestionText(int language)
{
    // The two question rows go on separate lines.
    return uiText(language, kOverwriteQuestionRows[0]) + QLatin1Char('\n') + uiText(language, kOverwriteQuestionRows[1]);
}

QString shortSettingsFileText(int language, const QString& fileName, int held)
{
    // This text is not taken from the string table: Polish and German have their own sentences,
    // and every other language, the test language included, gets the English one. %1 is the file
    // name, %2 the bytes held and %3 the settings area size.
    const int total = layout::kSettingsAreaSize;
    switch (language) {
    case kPolish:
        return QStringLiteral("Plik %1 zawiera tylko %2 z %3 bajtów ustawień. Pozostałe ustawienia mają wartości, "
                              "które były w programie przed otwarciem pliku.")
            .arg(fileName).arg(held).arg(total);
    case kGerman:
        return QStringLiteral("Die Datei %1 enthält nur %2 von %3 Bytes der Einstellungen. Die übrigen Einstellungen "
                              "behalten die Werte, die das Programm vor dem Öffnen hatte.")
            .arg(fileName).arg(held).arg(total);
    default:
        return QStringLiteral("The file %1 holds only %2 of the %3 settings bytes. The other settings keep the "
                              "values the program had before the file was opened.")
            .arg(fileName).arg(held).arg(total);
    }
}

QString shortSettingsWriteQuestion(int language, int held)
{
    // Same split as shortSettingsFileText: Polish, German, and English for every other language;
    // %1 is the bytes held, %2 the settings area size.
    const int total = layout::kSettingsAreaSize;
    switch (language) {
    case kPolish:
        return QStringLiteral("Ustawienia pochodzą z niepełnego pliku (%1 z %2 bajtów). Czy na pewno zapisać je "
                              "do centrali?")
            .arg(held).arg(total);
    case kGerman:
        return QStringLiteral("Die Einstellungen stammen aus einer unvollständigen Datei (%1 von %2 Bytes). "
                              "Wirklich in die Zentrale schreiben?")
            .arg(held).arg(total);
    default:
        return QStringLiteral("These settings came from a short file (%1 of %2 bytes). Write them to the central "
                              "unit anyway?")
            .arg(held).arg(total);
    }
}

int cableRefusalRow(device::OpenRefusal refusal)
{
    // Unknown, and any value outside the enum, falls through to row 936.
    switch (refusal) {
    case device::OpenRefusal::NoPermission: return 934;
    case device::OpenRefusal::Busy: return 935;
    case device::OpenRefusal::Unknown: break;
    }
    return 936;
}

QString cableRefusedText(int language, device::OpenRefusal refusal)
{
    // Row kCableRefusedRow, then on the next line the reason row; transferMessageText builds the
    // same pair for CableRefused.
    return uiText(language, kCableRefusedRow) + QLatin1Char('\n') + uiText(language, cableRefusalRow(refusal));
}

// ---- Files read and documents taken in ----

namespace {

QString shownFileName(int language, const QString& path)
{
    // Standard input, named by kStandardInputName, is shown with row 1318's words; any other path
    // goes through shownPath.
    return path == QLatin1String(kStandardInputName) ? uiText(language, 1318) : shownPath(path);
}

} // namespace

int driverStatusRow(qint64 status)
{
    // Several statuses share a row: 8 and 9 both give 1347, and 11 to 15 give 1349. 0, negative
    // numbers and anything above 17 give 1352. failureText passes the status as a second argument
    // only for 1349 and 1352.
    switch (status) {
    case 1: return 1340;  // Invalid Handle
    case 2: return 1341;  // Device Not Found
    case 3: return 1342;  // Device Not Opened
    case 4: return 1343;  // General IO Error
    case 5: return 1344;  // Insufficient Resources
    case 6: return 1345;  // Invalid Parameter
    case 7: return 1346;  // Invalid Baud Rate
    case 8:               // Device Not Opened For Erase, told as the next
    case 9: return 1347;  // Device Not Opened For Writing
    case 10: return 1348; // Failed To Write Device
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return 1349; // the EEPROM's failures, with the status
    case 16: return 1350; // Invalid Arguments
    case 17: return 1351; // Not Supported
    default: return 1352; // any other, with the status
    }
}

QString failureText(int language, const Failure& failure)
{
    // The name, field and reason are prepared once for all kinds: field and reason go through
    // escapedForDisplay, the file through shownFileName.
    const QString name = shownFileName(language, failure.file);
    const QString field = escapedForDisplay(failure.field);
    const QString reason = escapedForDisplay(failure.reason);
    // One pass over the pattern, so that a "%1" in a file's name stays as it is.
    const auto number = [](qint64 value) { return QString::number(value); };
    // Each kind picks a row and fills it with the pieces it uses. The multi-argument arg()
    // replaces %1, %2 and %3 in one pass, so a reason that contains "%2" is not filled in again.
    switch (failure.kind) {
    case FailureKind::None: return {};
    case FailureKind::NoFileName: return uiText(language, 1317);
    case FailureKind::CannotOpen: return uiText(language, 1312).arg(name, reason);
    case FailureKind::ReadFailed: return uiText(language, 1313).arg(name, reason);
    case FailureKind::IsFolder: return uiText(language, 1314).arg(name);
    case FailureKind::NotRegularFile: return uiText(language, 1315).arg(name);
    case FailureKind::TooLarge: return uiText(language, 1316).arg(name, number(failure.first));
    case FailureKind::FolderNotReplaced: return uiText(language, 1400).arg(name);
    case FailureKind::SpecialNotReplaced: return uiText(language, 1401).arg(name);
    case FailureKind::WriteFailed: return uiText(language, 1402).arg(name, reason);
    case FailureKind::FolderNotMade: return uiText(language, 1403).arg(name);
    case FailureKind::PdfNotStarted: return uiText(language, 1420).arg(name);
    case FailureKind::NotText: return uiText(language, 1404).arg(name);
    case FailureKind::MixedEncodings: return uiText(language, 1405).arg(name, number(failure.first), number(failure.second));
    case FailureKind::NotAByte: return uiText(language, 1406).arg(name, field, number(failure.first));
    case FailureKind::TooManyValues: return uiText(language, 1407).arg(name, number(failure.first), number(failure.second));
    case FailureKind::TooFewValues: return uiText(language, 1408).arg(name, number(failure.first), number(failure.second));
    // These four are worded by stringTableFailureText, which takes no language argument.
    case FailureKind::TableColumns:
    case FailureKind::TableRow:
    case FailureKind::TableRowTwice:
    case FailureKind::TableEscape: return stringTableFailureText(failure);
    case FailureKind::LibraryNotLoaded: return uiText(language, 1409).arg(name, reason);
    case FailureKind::LibraryIncomplete: return uiText(language, 1410).arg(name);
    case FailureKind::NoLibftdi: return uiText(language, 1411);
    case FailureKind::UnknownOption: return uiText(language, 1412).arg(field);
    case FailureKind::OptionWithoutValue: return uiText(language, 1413).arg(field);
    case FailureKind::OptionBadValue: return uiText(language, 1414).arg(field, reason);
    case FailureKind::LanguageNeedsNumber: return uiText(language, 1451);
    case FailureKind::IniNeedsName: return uiText(language, 1452);
    case FailureKind::OptionNeedsValue: return uiText(language, 1453).arg(field);
    case FailureKind::UnknownArgument: return uiText(language, 1454).arg(field);
    case FailureKind::UnknownDriver: return uiText(language, 1455).arg(field);
    // Only the escaped reason is returned, with no row around it.
    case FailureKind::CommandLineRefused: return reason;
    // The failure's first value picks the row: 0 gives 1415, any other value gives 1416.
    case FailureKind::BackupDiffers: return uiText(language, failure.first == 0 ? 1415 : 1416).arg(name);
    case FailureKind::DriverCallFailed: {
        // Status 3 gives row 1342 filled with the field alone; status 12 gives row 1349 filled
        // with the field and "12".
        const int row = driverStatusRow(failure.first);
        if (row == 1349 || row == 1352) // these name the status
            return uiText(language, row).arg(field, number(failure.first));
        return uiText(language, row).arg(field);
    }
    case FailureKind::SimulatorStateNotRead: return uiText(language, 1353).arg(name, reason);
    case FailureKind::SimulatorStateNotWritten: return uiText(language, 1354).arg(name, reason);
    case FailureKind::SimulatorLogNotWritten: return uiText(language, 1355).arg(name, reason);
    }
    // Reached only for a kind outside the enum.
    return {};
}

QString codeTableRefusedText(int language, const Failure& failure)
{
    // The whole failureText fills the row's single place; languageNotKeptText below does the same
    // with row 1418.
    return uiText(language, 1417).arg(failureText(language, failure));
}

QString languageNotKeptText(int language, const Failure& failure)
{
    return uiText(language, 1418).arg(failureText(language, failure));
}

QString unknownDriverSettingText(int language, const QString& iniPath, const QString& value)
{
    // The ini path is shown through shownPath, and the raw value is escaped before it is shown.
    return uiText(language, 1419).arg(shownPath(iniPath), escapedForDisplay(value));
}

QString notASettingsDocumentText(int language, const QString& path, const QString& parserReason, int offset)
{
    // The name and reason are filled in one pass, and the offset by a second arg() call after it.
    return uiText(language, 1311).arg(shownFileName(language, path), parserReason).arg(offset);
}

QString jsonImportErrorText(int language, const JsonImportError& error)
{
    // Words the broken rule, then puts the value's path and a space in front of it; only
    // NotADocument returns early, without a path.
    QString rule;
    switch (error.rule) {
    case JsonRule::WholeNumber: rule = uiText(language, 1301); break;
    case JsonRule::Between: rule = uiText(language, 1302).arg(error.first).arg(error.second); break;
    case JsonRule::MultipleOf: rule = uiText(language, 1300).arg(error.first); break;
    case JsonRule::TrueOrFalse: rule = uiText(language, 1303); break;
    case JsonRule::Digits: rule = uiText(language, 1304).arg(error.first); break;
    case JsonRule::ListOf: rule = uiText(language, 1305).arg(error.first); break;
    case JsonRule::Object: rule = uiText(language, 1306); break;
    case JsonRule::OneOf: {
        // Joins the choices as a list, with row 1308 before the last one: ["a", "b", "c"] gives
        // "a, b" + row 1308 + "c". One choice gives just that word, and none gives an empty
        // string.
        QStringList words = error.words;
        const QString last = words.isEmpty() ? QString() : words.takeLast();
        const QString choices = words.isEmpty() ? last : words.join(QStringLiteral(", ")) + uiText(language, 1308) + last;
        rule = uiText(language, 1307).arg(choices);
        break;
    }
    case JsonRule::Description: rule = uiText(language, 1309).arg(error.first); break;
    case JsonRule::IntroLine: rule = uiText(language, 1310).arg(error.first); break;
    // Here the error's first value is itself the row to show.
    case JsonRule::Refused: rule = uiText(language, error.first); break;
    case JsonRule::Text: rule = uiText(language, 1320); break;
    case JsonRule::AtMostCharacters: rule = uiText(language, 1321).arg(error.first); break;
    case JsonRule::NoLineBreak: rule = uiText(language, 1322); break;
    case JsonRule::CodePage: rule = uiText(language, 1323); break;
    case JsonRule::NotADocument:
        // words[0] fills %1 and first fills %2; value(0) gives an empty string when words is
        // empty.
        return uiText(language, 1324).arg(error.words.value(0)).arg(error.first);
    }
    return error.path + QLatin1Char(' ') + rule;
}

QString shortSettingsFileReadText(int language, const QString& path, int held)
{
    const int total = layout::kSettingsAreaSize;
    // Four places: the shown name, the bytes held, the settings area size, and the bytes read as
    // zero (total - held). With a 2048-byte area and 1500 bytes held, the last place would be 548.
    return uiText(language, 1319).arg(shownFileName(language, path)).arg(held).arg(total).arg(total - held);
}

} // namespace velx
