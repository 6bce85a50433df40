/*
 * Turns the --simulator option text into SimulatorOptions and builds its help text, both from the
 * one table kOptions. parse splits the text at commas, looks up each key in the table, checks the
 * value by the option's kind in checkedValue and hands it to that entry's store function.
 * simulatorOptionsHelp writes one line per table entry.
 */
#include "sim/simulator_options.h"

#include "ui_language/interface_strings.h"

#include <QStringList>

#include <algorithm>
#include <climits>

namespace velx::device {

namespace {

using Kind = SimulatorOptionInfo::Kind;

constexpr int kSimulatorOptionsHeadingRow = 1366; // "Simulator options (--simulator=KEY=VALUE,...):"

// Table order is the help's line order. For a Choice, the number that reaches store is the word's
// position in the value field, so the order of the words there must match the lambda's mapping.
constexpr SimulatorOptionInfo kOptions[] = {
    {"state", Kind::Text, "PATH", 0, 0,
     1371,
     [](SimulatorOptions& o, const QString& text, int) { o.statePath = text; }},
    {"version", Kind::Number, "N", 0, 255, 1372,
     [](SimulatorOptions& o, const QString&, int n) { o.version = n; }},
    {"build", Kind::Number, "N", 0, 255, 1373,
     [](SimulatorOptions& o, const QString&, int n) { o.build = n; }},
    {"rts", Kind::Choice, "any|high|low", 0, 0, 1374,
     [](SimulatorOptions& o, const QString&, int n) {
         // In "any|high|low", high is position 1 and low is position 2; any, at position 0, falls
         // through to Rts::Any.
         o.rts = n == 1 ? SimulatorOptions::Rts::High : n == 2 ? SimulatorOptions::Rts::Low : SimulatorOptions::Rts::Any;
     }},
    {"timing", Kind::Choice, "instant|wire", 0, 0,
     1375,
     [](SimulatorOptions& o, const QString&, int n) { o.wireTiming = n == 1; }},
    {"drop", Kind::Number, "N", 0, INT_MAX, 1376,
     [](SimulatorOptions& o, const QString&, int n) { o.drop = n; }},
    {"silent-after", Kind::Number, "N", 0, INT_MAX, 1377,
     [](SimulatorOptions& o, const QString&, int n) { o.silentAfter = n; }},
    {"absent", Kind::Flag, "", 0, 1, 1378,
     [](SimulatorOptions& o, const QString&, int n) { o.absent = n != 0; }},
    {"log", Kind::Text, "PATH", 0, 0, 1379,
     [](SimulatorOptions& o, const QString& text, int) { o.logPath = text; }},
    {"ignore-writes", Kind::NumberList, "B1+B2+...", 0, 255,
     1380,
     [](SimulatorOptions& o, const QString& text, int) {
         // Appends rather than replaces, so repeated items add up:
         // "ignore-writes=1+2,ignore-writes=7" gives 1, 2, 7. Each item has already passed the
         // NumberList check.
         for (const QString& block : text.split(QLatin1Char('+')))
             o.ignoredWrites.append(block.toInt());
     }},
    {"garbage", Kind::Number, "PERCENT", 0, 100, 1381,
     [](SimulatorOptions& o, const QString&, int n) { o.garbagePercent = n; }},
    {"truncate", Kind::Number, "N", 1, INT_MAX, 1382,
     [](SimulatorOptions& o, const QString&, int n) { o.truncateEvery = n; }},
    {"seed", Kind::Number, "N", 0, INT_MAX, 1383,
     [](SimulatorOptions& o, const QString&, int n) { o.seed = static_cast<unsigned>(n); }},
};

const SimulatorOptionInfo* findOption(const QString& key)
{
    for (const auto& option : kOptions)
        if (key == QLatin1String(option.key))
            return &option;
    return nullptr;
}

// The number a value stands for, or nothing when the option does not take it.
std::optional<int> checkedValue(const SimulatorOptionInfo& option, const QString& value)
{
    switch (option.kind) {
    case Kind::Text:
        // A Text value has no number; 0 only marks it as accepted, and store takes the text.
        return value.isEmpty() ? std::nullopt : std::optional<int>(0);
    case Kind::Number: {
        bool ok = false;
        const int number = value.toInt(&ok);
        // toInt fails on non-digits and on values beyond int. The range is inclusive, so
        // "garbage=100" passes and "garbage=101" is refused.
        return ok && number >= option.minimum && number <= option.maximum ? std::optional<int>(number) : std::nullopt;
    }
    case Kind::Choice: {
        // The value must equal one word exactly, with case: "timing=wire" gives 1, and
        // "timing=Wire" is refused.
        const qsizetype at = QString::fromLatin1(option.value).split(QLatin1Char('|')).indexOf(value);
        return at >= 0 ? std::optional<int>(static_cast<int>(at)) : std::nullopt;
    }
    case Kind::NumberList: {
        const QStringList items = value.split(QLatin1Char('+'));
        for (const QString& item : items) {
            bool ok = false;
            const int number = item.toInt(&ok);
            // An empty item, as in "1++2" or after a trailing '+', fails toInt and refuses the
            // whole list.
            if (!ok || number < option.minimum || number > option.maximum)
                return std::nullopt;
        }
        return 0;
    }
    case Kind::Flag:
        // Only these six spellings are accepted, compared with case. The bare key never gets here,
        // because parse gives it 1 itself.
        for (const char* yes : {"1", "true", "yes"})
            if (value == QLatin1String(yes))
                return 1;
        for (const char* no : {"0", "false", "no"})
            if (value == QLatin1String(no))
                return 0;
        return std::nullopt;
    }
    return std::nullopt;
}

// As the help shows it: "state=PATH", "version=0..255", "absent".
QString spelling(const SimulatorOptionInfo& option)
{
    if (option.kind == Kind::Flag)
        return QString::fromLatin1(option.key);
    // A Number with no upper bound shows its value word, as in "drop=N", in place of a range.
    if (option.kind == Kind::Number && option.maximum != INT_MAX)
        return QStringLiteral("%1=%2..%3").arg(QLatin1String(option.key)).arg(option.minimum).arg(option.maximum);
    return QStringLiteral("%1=%2").arg(QLatin1String(option.key), QLatin1String(option.value));
}

} // namespace

std::span<const SimulatorOptionInfo> simulatorOptionTable()
{
    return kOptions;
}

std::optional<SimulatorOptions> SimulatorOptions::parse(const QString& text, Failure& failure)
{
    SimulatorOptions options;
    // Records the kind, the value and the key in the caller's failure and ends parsing; the
    // options parsed before the bad item are not returned.
    const auto fail = [&](FailureKind kind, const QString& key, const QString& value = {}) -> std::optional<SimulatorOptions> {
        failure = failureOf(kind, QString(), value);
        failure.field = key;
        return std::nullopt;
    };
    // Empty items, as in "version=3,,build=2" or after a trailing comma, are skipped, so an empty
    // text gives all defaults. Keys and values are trimmed.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? item : item.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : item.mid(eq + 1).trimmed();
        const SimulatorOptionInfo* option = findOption(key);
        if (!option)
            return fail(FailureKind::UnknownOption, key);
        // Only a Flag may stand without '='. A bare "state" is OptionWithoutValue, while "state="
        // reaches checkedValue and is a bad value.
        if (eq < 0 && option->kind != Kind::Flag)
            return fail(FailureKind::OptionWithoutValue, key);
        const std::optional<int> number = eq < 0 ? std::optional<int>(1) : checkedValue(*option, value);
        if (!number)
            return fail(FailureKind::OptionBadValue, key, value);
        // Items apply in order, so "version=3,version=5" leaves version 5.
        option->store(options, value, *number);
    }
    return options;
}

std::optional<SimulatorOptions> SimulatorOptions::parse(const QString& text)
{
    Failure ignored;
    return parse(text, ignored);
}

QString simulatorOptionsHelp(int language)
{
    // The widest spelling sets the column, and arg with a negative width left-aligns and pads, so
    // every description starts in the same place.
    int width = 0;
    for (const auto& option : kOptions)
        width = std::max(width, static_cast<int>(spelling(option).size()));
    QString help = uiText(language, kSimulatorOptionsHeadingRow) + QLatin1Char('\n');
    for (const auto& option : kOptions) {
        QString words = uiText(language, option.helpRow);
        if (words.contains(QLatin1String("%1"))) // the version's default
            words = words.arg(kDefaultCentralVersionCode);
        help += QStringLiteral("  %1  %2\n").arg(spelling(option), -width).arg(words);
    }
    return help;
}

} // namespace velx::device
