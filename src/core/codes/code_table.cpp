#include "codes/code_table.h"

#include "common/file_access.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>

// The default table is a resource of the static core library; a static library's resources
// must be registered explicitly, and Q_INIT_RESOURCE must not sit inside a namespace.
static void registerCodeResources()
{
    Q_INIT_RESOURCE(codes);
}

namespace velx {

namespace {

const QString kDefaultTablePath = QStringLiteral(":/codes/code_source_table.txt");

CodeSourceTable builtInTable()
{
    registerCodeResources();
    QFile file(kDefaultTablePath);
    Failure failure;
    std::optional<CodeSourceTable> table;
    if (file.open(QIODevice::ReadOnly))
        table = parseCodeSourceTable(file.readAll(), kDefaultTablePath, failure);
    // The resource is part of the build; without it the program is broken, not the user's input.
    Q_ASSERT_X(table.has_value(), "defaultCodeSourceTable", "the built-in code source table does not parse");
    return table.value_or(CodeSourceTable{});
}

// One pair of code characters: the decimal digits of b, or nothing when b is not 0..99.
struct DigitPair {
    bool valid;
    QChar tens;
    QChar units;
};

DigitPair digitsOf(int b)
{
    if (b > 99)
        return {false, {}, {}};
    return {true, QChar(u'0' + b / 10), QChar(u'0' + b % 10)};
}

} // namespace

const CodeSourceTable& defaultCodeSourceTable()
{
    static const CodeSourceTable table = builtInTable();
    return table;
}

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

std::optional<CodeSourceTable> parseCodeSourceTable(QByteArrayView text, const QString& source,
                                                    Failure& failure)
{
    const auto refuse = [&](FailureKind kind, qint64 first, qint64 second) -> std::optional<CodeSourceTable> {
        failure = failureOf(kind, source);
        failure.first = first;
        failure.second = second;
        return std::nullopt;
    };
    // Read byte by byte, as the values are written: a line's words are separated by blanks or
    // commas, and a line that starts (after its blanks) with '#' is a comment.
    CodeSourceTable table{};
    int count = 0;
    int lineNumber = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (;;) {
        ++lineNumber;
        const char* lineEnd = at;
        while (lineEnd != end && *lineEnd != '\n')
            ++lineEnd;
        const char* word = at;
        while (word != lineEnd && isBlank(*word))
            ++word;
        if (word != lineEnd && *word != '#') {
            for (;;) {
                while (word != lineEnd && (isBlank(*word) || *word == ','))
                    ++word;
                if (word == lineEnd)
                    break;
                const char* wordEnd = word;
                while (wordEnd != lineEnd && !isBlank(*wordEnd) && *wordEnd != ',')
                    ++wordEnd;
                // A number from 0 to 255, written in decimal digits with an optional sign.
                const char* digit = word;
                const bool negative = *digit == '-';
                if (*digit == '+' || *digit == '-')
                    ++digit;
                bool ok = digit != wordEnd;
                long long value = 0;
                for (const char* d = digit; ok && d != wordEnd; ++d) {
                    ok = *d >= '0' && *d <= '9';
                    value = std::min<long long>(value * 10 + (*d - '0'), 1000);
                }
                if (negative)
                    value = -value;
                if (!ok || value < 0 || value > 255) {
                    failure = failureOf(FailureKind::NotAByte, source);
                    failure.field = QString::fromLatin1(QByteArrayView(word, std::min<qsizetype>(wordEnd - word, 40)));
                    failure.first = lineNumber;
                    return std::nullopt;
                }
                if (count == kCodeSourceTableSize)
                    return refuse(FailureKind::TooManyValues, kCodeSourceTableSize, lineNumber);
                table[count++] = static_cast<quint8>(value);
                word = wordEnd;
            }
        }
        if (lineEnd == end)
            break;
        at = lineEnd + 1;
    }
    if (count != kCodeSourceTableSize)
        return refuse(FailureKind::TooFewValues, count, kCodeSourceTableSize);
    return table;
}

CodeSourceTable loadCodeSourceTable(const QString& path, Failure& failure)
{
    failure = {};
    if (path.isEmpty())
        return defaultCodeSourceTable();
    const FileRead read = readBoundedFile(path, kCodeSourceReadLimit);
    if (!read.ok()) {
        failure = read.failure;
        return defaultCodeSourceTable();
    }
    return parseCodeSourceTable(read.data, path, failure).value_or(defaultCodeSourceTable());
}

CodeList SetCodeTable(int tableNumber, const CodeSourceTable& source)
{
    const int n = qBound(0, tableNumber, kHighestCodeTableNumber);
    const int d = n / 100;
    const int m = n - 100 * d;
    const quint16 s = static_cast<quint16>(7 * m + 6 * d);
    // Bit 9 of s becomes bit 8 of the start position; bits 8 and 10 up are dropped.
    int p = (s & 0xFF) + 256 * ((s >> 9) & 1);
    if (p == 0)
        p = 2;
    quint8 k = static_cast<quint8>(7 + (p & 0xFF)); // the key always equals (p + 7) mod 256

    CodeList codes;
    for (QString& entry : codes) {
        if (p > 511) {
            p = 2;
            k = 9;
        }
        const DigitPair first = digitsOf(source[p] ^ k);
        ++p;
        ++k;
        if (p > 511) {
            p = 1;
            k = 8;
        }
        const DigitPair second = digitsOf(source[p] ^ k);
        ++p;
        ++k;
        // The second pair is written units first.
        if (first.valid && second.valid)
            entry = QString(first.tens) + first.units + second.units + second.tens;
        else
            entry = QStringLiteral("0000");
    }
    return codes;
}

QString codeTableNumberText(int tableNumber)
{
    return QStringLiteral("%1").arg(tableNumber, 4, 10, QChar(u'0'));
}

} // namespace velx
