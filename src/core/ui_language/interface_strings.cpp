#include "ui_language/interface_strings.h"

#include <QFile>
#include <QByteArrayView>

#include <array>

#include <cstdio>
#include <cstdlib>

// The table's resource lives in the static core library; registering it explicitly keeps the
// linker from dropping it. Q_INIT_RESOURCE must be used outside any namespace.
static void registerInterfaceStringResource()
{
    Q_INIT_RESOURCE(ui_language_strings);
}

namespace velx {

namespace {

constexpr char kTableResource[] = ":/ui_language/strings.tsv";
constexpr int kColumnsPerLine = 1 + kLanguageCount;

bool isRowInTable(int row)
{
    return row >= 0 && row < kStringRowCount;
}

// One text of the table's text form, its escapes undone; nothing when an escape is bad.
std::optional<QString> unescapeTableCell(QByteArrayView cell)
{
    if (!cell.contains('\\'))
        return QString::fromUtf8(cell);
    QByteArray out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == cell.size())
            return std::nullopt;
        switch (cell[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return std::nullopt;
        }
    }
    return QString::fromUtf8(out);
}

InterfaceStringTable loadCompiledTable()
{
    registerInterfaceStringResource();
    QFile file(QString::fromLatin1(kTableResource));
    Failure failure;
    std::optional<InterfaceStringTable> table;
    if (file.open(QIODevice::ReadOnly))
        table = parseInterfaceStringTable(file.readAll(), failure);
    if (!table) {
        // The table is part of the program; a broken one is a build fault, not a user case.
        std::fprintf(stderr, "velx: interface string table unusable: %s\n",
                     failure ? qPrintable(stringTableFailureText(failure)) : "resource missing");
        std::abort();
    }
    return std::move(*table);
}

} // namespace

bool isValidLanguage(int language)
{
    return language >= 0 && language < kLanguageCount;
}

QString placeholder(int row)
{
    return QLatin1Char('?') + QString::number(row);
}

QString escapeTableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescapeTableText(const QString& text)
{
    return unescapeTableCell(text.toUtf8());
}

std::optional<InterfaceStringTable> parseInterfaceStringTable(const QByteArray& source,
                                                               Failure& failure)
{
    auto fail = [&failure](int lineNumber, FailureKind kind, qint64 second, const QString& field = {}) {
        failure = failureOf(kind, QString());
        failure.first = lineNumber;
        failure.second = second;
        failure.field = field;
        return std::nullopt;
    };

    // The table is read at every start, so it is taken apart as bytes: tabs, line ends and
    // escapes are ASCII and never part of a longer UTF-8 sequence, and each text is decoded
    // once, as it is stored.
    InterfaceStringTable table;
    const QByteArrayView all(source);
    int lineNumber = 0;
    for (qsizetype start = 0; start < all.size();) {
        ++lineNumber;
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;

        std::array<QByteArrayView, kColumnsPerLine> cells;
        qsizetype count = 0;
        for (qsizetype from = 0;;) {
            const qsizetype tab = line.indexOf('\t', from);
            const QByteArrayView cell = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            if (count < kColumnsPerLine)
                cells[std::size_t(count)] = cell;
            ++count;
            if (tab < 0)
                break;
            from = tab + 1;
        }
        if (count != kColumnsPerLine)
            return fail(lineNumber, FailureKind::TableColumns, count);
        bool isNumber = false;
        const int row = cells[0].toInt(&isNumber);
        if (!isNumber || !isRowInTable(row))
            return fail(lineNumber, FailureKind::TableRow, 0, QString::fromUtf8(cells[0]));
        if (table.filled[row])
            return fail(lineNumber, FailureKind::TableRowTwice, row);
        table.filled[row] = true;
        for (int language = 0; language < kLanguageCount; ++language) {
            std::optional<QString> text = unescapeTableCell(cells[std::size_t(1 + language)]);
            if (!text)
                return fail(lineNumber, FailureKind::TableEscape, language);
            table.text[language][row] = std::move(*text);
        }
    }
    return table;
}

QString stringTableFailureText(const Failure& failure)
{
    QString why;
    switch (failure.kind) {
    case FailureKind::TableColumns:
        why = QStringLiteral("%1 columns instead of %2").arg(failure.second).arg(kColumnsPerLine);
        break;
    case FailureKind::TableRow: why = QStringLiteral("bad row number \"%1\"").arg(failure.field); break;
    case FailureKind::TableRowTwice: why = QStringLiteral("row %1 given twice").arg(failure.second); break;
    case FailureKind::TableEscape: why = QStringLiteral("bad escape in language %1").arg(failure.second); break;
    default: return {};
    }
    return QStringLiteral("line %1: %2").arg(failure.first).arg(why);
}

const InterfaceStringTable& interfaceStringTable()
{
    static const InterfaceStringTable table = loadCompiledTable();
    return table;
}

QString uiText(int language, int row)
{
    if (!isValidLanguage(language) || !isRowInTable(row))
        return {};
    return interfaceStringTable().text[language][row];
}

bool isFilledRow(int row)
{
    return isRowInTable(row) && interfaceStringTable().filled[row];
}

} // namespace velx
