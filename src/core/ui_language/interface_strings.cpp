#include "ui_language/interface_strings.h"

#include <QFile>
#include <QByteArrayView>

#include <array>
#include <bitset>
#include <memory>
#include <mutex>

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

// The table's lines taken apart, each text still in its escaped UTF-8 form.
struct TableCells {
    std::array<bool, kStringRowCount> filled{};
    std::array<int, kStringRowCount> line{}; // the line each filled row is on
    std::array<std::array<QByteArrayView, kStringRowCount>, kLanguageCount> cells;
};

// Splits the text form into rows and columns of `table` (empty before); the escapes are undone
// by whoever takes a text. The views point into `all`. False, with `failure` set, for a
// malformed line.
bool splitTable(QByteArrayView all, TableCells& table, Failure& failure)
{
    auto fail = [&failure](int lineNumber, FailureKind kind, qint64 second, const QString& field = {}) {
        failure = failureOf(kind, QString());
        failure.first = lineNumber;
        failure.second = second;
        failure.field = field;
        return false;
    };

    // The table is read at every start, so it is taken apart as bytes: tabs, line ends and
    // escapes are ASCII and never part of a longer UTF-8 sequence.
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
        // A row number is plain digits (read by hand: the general number parser was a good part
        // of the table's reading).
        int row = cells[0].isEmpty() || cells[0].size() > 5 ? -1 : 0;
        for (const char digit : cells[0]) {
            if (digit < '0' || digit > '9') {
                row = -1;
                break;
            }
            row = row * 10 + (digit - '0');
        }
        if (!isRowInTable(row))
            return fail(lineNumber, FailureKind::TableRow, 0, QString::fromUtf8(cells[0]));
        if (table.filled[row])
            return fail(lineNumber, FailureKind::TableRowTwice, row);
        table.filled[row] = true;
        table.line[row] = lineNumber;
        for (int language = 0; language < kLanguageCount; ++language)
            table.cells[language][row] = cells[std::size_t(1 + language)];
    }
    return true;
}

Failure escapeFailure(const TableCells& cells, int row, int language)
{
    Failure failure = failureOf(FailureKind::TableEscape, QString());
    failure.first = cells.line[row];
    failure.second = language;
    return failure;
}

// The table compiled into the program. It is taken apart at the first lookup, and each text is
// decoded at its own first lookup: a run shows one language, and a short velx-cli command a
// handful of texts (decoding all six languages was a third of such a command's work).
struct CompiledTable {
    QByteArray source; // the cells below point into it
    TableCells cells;
    std::mutex decoding; // guards the two below
    std::array<std::array<QString, kStringRowCount>, kLanguageCount> text;
    std::array<std::bitset<kStringRowCount>, kLanguageCount> decoded;
};

[[noreturn]] void brokenTable(const Failure& failure)
{
    // The table is part of the program; a broken one is a build fault, not a user case.
    std::fprintf(stderr, "velx: interface string table unusable: %s\n",
                 failure ? qPrintable(stringTableFailureText(failure)) : "resource missing");
    std::abort();
}

void loadCompiledTable(CompiledTable& table)
{
    registerInterfaceStringResource();
    QFile file(QString::fromLatin1(kTableResource));
    if (!file.open(QIODevice::ReadOnly))
        brokenTable(Failure());
    table.source = file.readAll();
    Failure failure;
    if (!splitTable(table.source, table.cells, failure))
        brokenTable(failure);
}

CompiledTable& compiledTable()
{
    static CompiledTable table;
    static const bool loaded = (loadCompiledTable(table), true);
    (void)loaded;
    return table;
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
    const auto cells = std::make_unique<TableCells>();
    if (!splitTable(source, *cells, failure))
        return std::nullopt;
    // Each text is decoded once, as it is stored.
    InterfaceStringTable table;
    table.filled = cells->filled;
    for (int row = 0; row < kStringRowCount; ++row) {
        if (!cells->filled[row])
            continue;
        for (int language = 0; language < kLanguageCount; ++language) {
            std::optional<QString> text = unescapeTableCell(cells->cells[language][row]);
            if (!text) {
                failure = escapeFailure(*cells, row, language);
                return std::nullopt;
            }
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

void readInterfaceStringTable()
{
    compiledTable();
}

QString uiText(int language, int row)
{
    if (!isValidLanguage(language) || !isRowInTable(row))
        return {};
    CompiledTable& table = compiledTable();
    if (!table.cells.filled[std::size_t(row)])
        return {};
    const std::lock_guard<std::mutex> lock(table.decoding);
    QString& text = table.text[std::size_t(language)][std::size_t(row)];
    if (!table.decoded[std::size_t(language)][std::size_t(row)]) {
        std::optional<QString> decoded = unescapeTableCell(table.cells.cells[language][row]);
        if (!decoded)
            brokenTable(escapeFailure(table.cells, row, language));
        text = std::move(*decoded);
        table.decoded[std::size_t(language)].set(std::size_t(row));
    }
    return text;
}

bool isFilledRow(int row)
{
    return isRowInTable(row) && compiledTable().cells.filled[std::size_t(row)];
}

} // namespace velx
