#include "common/ini_file.h"

#include "common/file_access.h"
#include "common/whole_file_writer.h"
#include "common/windows1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <optional>

namespace velx {

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

QString defaultNewline()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

// nullopt when the bytes are not valid UTF-8.
std::optional<QString> decodeStrictUtf8(QByteArrayView bytes)
{
    // The file's own byte-order mark is taken off before; one more is text and stays.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return true;
    return false;
}

// A file that is not UTF-8 as a whole, decoded line by line: a line that is valid UTF-8 is
// taken as UTF-8, any other as Windows-1250. When lines of both kinds hold letters outside
// ASCII the file mixes encodings, and *firstUtf8Line and *firstOtherLine (1-based) say where.
QString decodeLineByLine(QByteArrayView body, qsizetype* firstUtf8Line, qsizetype* firstOtherLine)
{
    QString text;
    qsizetype start = 0;
    for (qsizetype number = 1; start < body.size(); ++number) {
        const qsizetype lf = body.indexOf('\n', start);
        const qsizetype end = lf < 0 ? body.size() : lf + 1;
        const QByteArrayView line = body.sliced(start, end - start);
        if (std::optional<QString> utf8 = decodeStrictUtf8(line)) {
            if (*firstUtf8Line == 0 && hasNonAscii(line))
                *firstUtf8Line = number;
            text += *utf8;
        } else {
            if (*firstOtherLine == 0)
                *firstOtherLine = number;
            text += decodeWindows1250(line);
        }
        start = end;
    }
    return text;
}

bool isSectionHeader(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QStringView sectionName(QStringView trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// Position of '=' in a key line, or -1 for any other line.
qsizetype equalsSign(const QString& line)
{
    const QStringView trimmed = QStringView(line).trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || isSectionHeader(trimmed))
        return -1;
    return line.indexOf(QLatin1Char('='));
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString sanitizedValue(const QString& text)
{
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

QString& pathOverride()
{
    static QString path;
    return path;
}

bool canCreateFilesIn(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Writing velx.ini goes through a temporary file in the same folder, so that is the
    // question to ask; permission bits alone miss read-only media and access lists.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("velx-write-probe-XXXXXX")));
    return probe.open();
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path)), m_newline(defaultNewline())
{
}

IniFile IniFile::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return IniFile(path);
    const FileRead read = readBoundedFile(path, kIniFileReadLimit);
    if (!read.ok()) {
        IniFile unread(path);
        unread.m_unwritable = read.failure; // what is there is not ours to replace
        return unread;
    }
    return fromBytes(read.data, path);
}

IniFile IniFile::fromBytes(const QByteArray& bytes, QString path)
{
    IniFile ini(std::move(path));
    if (bytes.contains('\0')) {
        // Not a text file: nothing in it is read, and it is never written over.
        ini.m_unwritable = failureOf(FailureKind::NotText, ini.m_path);
        return ini;
    }
    QByteArrayView body(bytes);
    if (body.startsWith(kUtf8ByteOrderMark)) {
        ini.m_hasByteOrderMark = true;
        body = body.sliced(kUtf8ByteOrderMark.size());
    }
    QString text;
    if (std::optional<QString> utf8 = decodeStrictUtf8(body)) {
        text = std::move(*utf8);
    } else {
        qsizetype utf8Line = 0;
        qsizetype otherLine = 0;
        text = decodeLineByLine(body, &utf8Line, &otherLine);
        ini.m_readAsWindows1250 = true;
        if (utf8Line > 0) {
            // Written back in one encoding, the lines of the other would change: such a file
            // is read, each line as well as it can be, and never replaced.
            ini.m_unwritable = failureOf(FailureKind::MixedEncodings, ini.m_path);
            ini.m_unwritable.first = otherLine;
            ini.m_unwritable.second = utf8Line;
        }
    }

    bool newlineSeen = false;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        Line line;
        if (lf < 0) {
            line.text = text.mid(start);
            start = text.size();
        } else {
            const bool crlf = lf > start && text.at(lf - 1) == QLatin1Char('\r');
            line.text = text.mid(start, (crlf ? lf - 1 : lf) - start);
            line.ending = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
            start = lf + 1;
            if (!newlineSeen) {
                ini.m_newline = line.ending;
                newlineSeen = true;
            }
        }
        ini.m_lines.append(line);
    }
    return ini;
}

qsizetype IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView trimmed = QStringView(m_lines.at(i).text).trimmed();
        if (isSectionHeader(trimmed) && sameName(sectionName(trimmed), QStringView(section).trimmed()))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString& key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString& text = m_lines.at(i).text;
        if (isSectionHeader(QStringView(text).trimmed()))
            break;
        const qsizetype eq = equalsSign(text);
        if (eq >= 0 && sameName(QStringView(text).left(eq).trimmed(), QStringView(key).trimmed()))
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    const qsizetype sectionLine = findSection(section);
    return sectionLine >= 0 && findKey(sectionLine, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return defaultValue;
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine < 0)
        return defaultValue;
    const QString& text = m_lines.at(keyLine).text;
    return text.mid(equalsSign(text) + 1).trimmed();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& text)
{
    const QString value = sanitizedValue(text);
    const qsizetype sectionLine = findSection(section);

    if (sectionLine < 0) {
        if (!m_lines.isEmpty() && m_lines.last().ending.isEmpty())
            m_lines.last().ending = m_newline;
        m_lines.append({QLatin1Char('[') + section + QLatin1Char(']'), m_newline});
        m_lines.append({key + QLatin1Char('=') + value, m_newline});
        return;
    }

    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        // Keep the key's spelling and the blanks around '='; replace only the value.
        QString& line = m_lines[keyLine].text;
        qsizetype valueStart = equalsSign(line) + 1;
        while (valueStart < line.size() && (line.at(valueStart) == QLatin1Char(' ')
                                            || line.at(valueStart) == QLatin1Char('\t')))
            ++valueStart;
        line = line.left(valueStart) + value;
        return;
    }

    // Add the key after the section's last non-blank line, before the blank lines that
    // separate it from the next section.
    qsizetype last = sectionLine;
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QStringView trimmed = QStringView(m_lines.at(i).text).trimmed();
        if (isSectionHeader(trimmed))
            break;
        if (!trimmed.isEmpty())
            last = i;
    }
    Line added{key + QLatin1Char('=') + value, m_newline};
    if (m_lines.at(last).ending.isEmpty()) {
        // The section ends the file without a final line break: keep it that way.
        m_lines[last].ending = m_newline;
        added.ending.clear();
    }
    m_lines.insert(last + 1, added);
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    QByteArray bytes = m_hasByteOrderMark ? kUtf8ByteOrderMark : QByteArray();
    bytes += m_readAsWindows1250 ? encodeWindows1250(text) : text.toUtf8();
    return bytes;
}

Failure IniFile::save() const
{
    if (m_unwritable)
        return m_unwritable;
    if (Failure refused = outputRefusal(m_path))
        return refused;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return failureOf(FailureKind::FolderNotMade, folder);
    return writeWholeFile(m_path, toBytes());
}

// Folders the package manager owns: an installed program keeps its settings with the user,
// also when it runs as root and could write beside itself.
bool packageManagedFolder(const QString& folder)
{
#if defined(Q_OS_UNIX)
    const QString clean = QDir::cleanPath(folder);
    for (const char* root : {"/usr", "/bin", "/sbin", "/opt"})
        if (clean == QLatin1String(root) || clean.startsWith(QLatin1String(root) + QLatin1Char('/')))
            return true;
#else
    Q_UNUSED(folder);
#endif
    return false;
}

QString chooseIniFilePath(const QString& programFolder, const QString& userConfigFolder)
{
    const QString folder =
        !packageManagedFolder(programFolder) && canCreateFilesIn(programFolder) ? programFolder : userConfigFolder;
    return QDir(folder).filePath(QString::fromLatin1(kIniFileName));
}

QString iniFilePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    const QString userFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("velx"));
    return chooseIniFilePath(QCoreApplication::applicationDirPath(), userFolder);
}

void setIniFilePathOverride(const QString& path)
{
    pathOverride() = path;
}

} // namespace velx
