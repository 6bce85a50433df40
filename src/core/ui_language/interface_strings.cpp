#include "ui_language/interface_strings.h"

#include <QFile>
#include <QList>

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

InterfaceStringTable loadCompiledTable()
{
    registerInterfaceStringResource();
    QFile file(QString::fromLatin1(kTableResource));
    QString error;
    std::optional<InterfaceStringTable> table;
    if (file.open(QIODevice::ReadOnly))
        table = parseInterfaceStringTable(file.readAll(), &error);
    else
        error = QStringLiteral("resource %1 missing").arg(QString::fromLatin1(kTableResource));
    if (!table) {
        // The table is part of the program; a broken one is a build fault, not a user case.
        std::fprintf(stderr, "velx: interface string table unusable: %s\n",
                     qPrintable(error));
        std::abort();
    }
    return *table;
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
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text.at(i).unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::optional<InterfaceStringTable> parseInterfaceStringTable(const QByteArray& source,
                                                               QString* error)
{
    auto fail = [error](int lineNumber, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        return std::nullopt;
    };

    InterfaceStringTable table;
    const QList<QByteArray> lines = source.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        QByteArray line = lines.at(index);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;

        const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (cells.size() != kColumnsPerLine)
            return fail(lineNumber, QStringLiteral("%1 columns instead of %2")
                                        .arg(cells.size()).arg(kColumnsPerLine));
        bool isNumber = false;
        const int row = cells.at(0).toInt(&isNumber);
        if (!isNumber || !isRowInTable(row))
            return fail(lineNumber, QStringLiteral("bad row number \"%1\"").arg(cells.at(0)));
        if (table.filled[row])
            return fail(lineNumber, QStringLiteral("row %1 given twice").arg(row));
        table.filled[row] = true;
        for (int language = 0; language < kLanguageCount; ++language) {
            const std::optional<QString> text = unescapeTableText(cells.at(1 + language));
            if (!text)
                return fail(lineNumber, QStringLiteral("bad escape in language %1").arg(language));
            table.text[language][row] = *text;
        }
    }
    return table;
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
