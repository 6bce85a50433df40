#include "ui_language/interface_strings.h"

#include <QFile>
#include <QByteArrayView>

#include <array>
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

// Splits the text form into rows and columns; the escapes are undone by whoever takes a text.
// The views point into `all`.
std::optional<TableCells> splitTable(QByteArrayView all, Failure& failure)
{
    auto fail = [&failure](int lineNumber, FailureKind kind, qint64 second, const QString& field = {}) {
        failure = failureOf(kind, QString());
        failure.first = lineNumber;
        failure.second = second;
        failure.field = field;
        return std::nullopt;
    };

    // The table is read at every start, so it is taken apart as bytes: tabs, line ends and
    // escapes are ASCII and never part of a longer UTF-8 sequence.
    TableCells table;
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
        table.line[row] = lineNumber;
        for (int language = 0; language < kLanguageCount; ++language)
            table.cells[language][row] = cells[std::size_t(1 + language)];
    }
    return table;
}

Failure escapeFailure(const TableCells& cells, int row, int language)
{
    Failure failure = failureOf(FailureKind::TableEscape, QString());
    failure.first = cells.line[row];
    failure.second = language;
    return failure;
}

// The table compiled into the program. It is taken apart at the first lookup, and the texts of
// a language are decoded at the first lookup in that language: a run shows one language (two
// at most), and decoding all six was a third of a short velx-cli command's work.
struct CompiledTable {
    QByteArray source; // the cells below point into it
    TableCells cells;
    std::array<std::once_flag, kLanguageCount> decoded;
    std::array<std::array<QString, kStringRowCount>, kLanguageCount> text;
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
    std::optional<TableCells> cells = splitTable(table.source, failure);
    if (!cells)
        brokenTable(failure);
    table.cells = *cells;
}

CompiledTable& compiledTable()
{
    static CompiledTable table;
    static const bool loaded = (loadCompiledTable(table), true);
    (void)loaded;
    return table;
}

// The texts of one (valid) language, decoded at the first call for it; safe from any thread.
const std::array<QString, kStringRowCount>& languageTexts(int language)
{
    CompiledTable& table = compiledTable();
    std::call_once(table.decoded[std::size_t(language)], [&table, language] {
        for (int row = 0; row < kStringRowCount; ++row) {
            if (!table.cells.filled[row])
                continue;
            std::optional<QString> text = unescapeTableCell(table.cells.cells[language][row]);
            if (!text)
                brokenTable(escapeFailure(table.cells, row, language));
            table.text[language][row] = std::move(*text);
        }
    });
    return table.text[std::size_t(language)];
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
    const std::optional<TableCells> cells = splitTable(source, failure);
    if (!cells)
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
    return languageTexts(language)[std::size_t(row)];
}

bool isFilledRow(int row)
{
    return isRowInTable(row) && compiledTable().cells.filled[std::size_t(row)];
}

} // namespace velx
