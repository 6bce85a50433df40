/*
 * Builds the localized lines that describe setting and text changes, with each label taken from a
 * row of the interface string table. caption strips a label to its bare name; settingsChangeField
 * joins group, apartment, zone and field; settingsChangeText and textChangeText add the before and
 * after values through changeLine. The list builders put a page title over each run of changes.
 * They add that title whenever the page differs from the previous change's page, so a list that is
 * not grouped by page repeats titles.
 */
#include "ui_language/change_words.h"

#include "ui_language/interface_strings.h"

namespace velx {

namespace {

constexpr int kApartmentRow = 1460;   // "Apartment %1"
constexpr int kZoneRow = 1461;        // "Zone %1"
constexpr int kIntroLineRow = 1462;   // "line %1"
constexpr int kBitRow = 1463;         // "bit %1"
constexpr int kHoldsSettingsRow = 1464;
constexpr int kUnshownBytesRow = 1465;
constexpr int kHoldsTextsRow = 1469;
constexpr int kTextRow = 1471;        // "text %1"
constexpr int kTextGroupRows[2] = {321, 325};
constexpr int kTextsPageRow = 320;
constexpr int kCentralVersionRow = 1473;

// The arrow placed between the before and after values.
constexpr QChar kArrow = QChar(0x2192);

// A caption as a line names it: without the frame's blanks and a closing colon.
QString caption(int language, int row)
{
    // Trimming, dropping one colon and trimming again turns "Lock time [s] :" into "Lock time
    // [s]".
    QString text = uiText(language, row).trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString changeLine(const QString& field, const QString& before, const QString& after)
{
    return QStringLiteral("%1: %2 %3 %4").arg(field, before, kArrow, after);
}

} // namespace

QString settingsChangeField(const SettingsChange& change, int language)
{
    QStringList parts;
    // A groupRow of 0 means no group, and an apartment of 0 or less is left out. A zone is shown
    // from 0 upward, so zone 0 still appears.
    if (change.groupRow != 0)
        parts << caption(language, change.groupRow);
    if (change.apartment > 0)
        parts << uiText(language, kApartmentRow).arg(change.apartment);
    if (change.zone >= 0)
        parts << uiText(language, kZoneRow).arg(change.zone);
    // An intro line is named by its line number. A non-word field's option is named by its bit.
    // Every other change is named by the word field's caption, or by the literal when the field is
    // not a word.
    if (change.part == ChangedPart::Intro)
        parts << uiText(language, kIntroLineRow).arg(change.index);
    else if (!change.field.isWord() && change.part == ChangedPart::Option)
        parts << uiText(language, kBitRow).arg(change.index);
    else
        parts << (change.field.isWord() ? caption(language, change.field.row) : change.field.literal);
    return parts.join(QStringLiteral(", "));
}

QString settingsChangeText(const SettingsChange& change, int language)
{
    return changeLine(settingsChangeField(change, language), shownText(change.before, language),
                      shownText(change.after, language));
}

QString textChangeText(const TextChange& change, int language)
{
    // A text language of 1 picks the second group caption; any other value picks the first.
    const QString field = caption(language, kTextGroupRows[change.language == 1 ? 1 : 0]) + QStringLiteral(", ")
                          + uiText(language, kTextRow).arg(change.number);
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    return changeLine(field, quoted(change.before), quoted(change.after));
}

QString centralVersionChangeText(int before, int after, int language)
{
    return changeLine(caption(language, kCentralVersionRow), QString::number(before), QString::number(after));
}

QStringList settingsChangeLines(const QList<SettingsChange>& changes, int language, int unshownBytes)
{
    QStringList lines;
    // Starting at -1 makes the first change always open with its page title.
    int page = -1;
    for (const SettingsChange& change : changes) {
        if (change.pageRow != page) {
            page = change.pageRow;
            lines << caption(language, page);
        }
        lines << QStringLiteral("  ") + settingsChangeText(change, language);
    }
    if (unshownBytes > 0)
        lines << uiText(language, kUnshownBytesRow).arg(unshownBytes);
    return lines;
}

QStringList textChangeLines(const QList<TextChange>& changes, int language)
{
    QStringList lines;
    // The page title is added only when there are changes, so an empty list gives no lines at all.
    if (!changes.isEmpty())
        lines << caption(language, kTextsPageRow);
    for (const TextChange& change : changes)
        lines << QStringLiteral("  ") + textChangeText(change, language);
    return lines;
}

QString unitHoldsSettingsText(int language) { return uiText(language, kHoldsSettingsRow); }
QString unitHoldsTextsText(int language) { return uiText(language, kHoldsTextsRow); }

} // namespace velx
