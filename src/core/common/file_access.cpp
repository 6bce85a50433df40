/*
 * Reads inputs up to a byte limit and checks output names before they are replaced, reporting each
 * refusal as a Failure value rather than text. readBoundedFile checks the name, then the file's
 * type and size, then reads at most one byte past the limit. outputRefusal and inputThatIsOutput
 * are checks to make before writing; the latter relies on sameFile to compare paths by identity.
 * The display helpers build on one another: escapedBytes uses takenExactly and escapedForDisplay,
 * and shownPath wraps escapedForDisplay.
 */
#include "common/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace velx {

namespace {

FileRead failed(FailureKind kind, const QString& path, const QString& why = {})
{
    FileRead read;
    read.failure = failureOf(kind, path, why);
    return read;
}

// The limit goes into `first` so that the message can state it.
FileRead tooLarge(const QString& path, qint64 limit)
{
    FileRead read = failed(FailureKind::TooLarge, path);
    read.failure.first = limit;
    return read;
}

} // namespace

// The size is checked before opening so that a large regular file is refused without being read.
// The loop below still enforces the limit, because standard input has no size and a file can grow
// after the check.
FileRead readBoundedFile(const QString& path, qint64 limit)
{
    if (path.isEmpty())
        return failed(FailureKind::NoFileName, path);
    QFile file;
    if (path == QLatin1String(kStandardInputName)) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return failed(FailureKind::CannotOpen, path, file.errorString());
    } else {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return failed(info.isDir() ? FailureKind::IsFolder : FailureKind::NotRegularFile, path);
        if (info.exists() && info.size() > limit)
            return tooLarge(path, limit);
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(FailureKind::CannotOpen, path, file.errorString());
    }
    // One byte more than the limit tells a file that grew (or a stream) from one that fits.
    FileRead read;
    // Each read asks only for what is missing up to limit + 1. With a limit of 2118, a file of
    // 2119 bytes or more stops the loop and is refused as TooLarge.
    while (read.data.size() <= limit) {
        const QByteArray part = file.read(limit + 1 - read.data.size());
        // An empty read without an error is the end of the input.
        if (part.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return failed(FailureKind::ReadFailed, path, file.errorString());
            break;
        }
        read.data += part;
    }
    if (read.data.size() > limit)
        return tooLarge(path, limit);
    return read;
}

Failure outputRefusal(const QString& path)
{
    if (path.isEmpty())
        return failureOf(FailureKind::NoFileName, path);
    const QFileInfo info(path);
    // A missing name or a regular file (a symbolic link to one also counts) may be written. A
    // dangling symbolic link is neither a folder nor a regular file, so it is refused as
    // SpecialNotReplaced.
    if ((!info.exists() && !info.isSymLink()) || info.isFile())
        return {};
    return failureOf(info.isDir() ? FailureKind::FolderNotReplaced : FailureKind::SpecialNotReplaced, path);
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) {
#if defined(Q_OS_UNIX)
        struct stat sa {}, sb {};
        // On Unix the device and inode numbers are compared, so two hard links to one file match.
        // If either stat fails, canonical paths are compared instead.
        if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
            return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    }
    // A name not there yet: its folder may still be reached by another way.
    const auto placed = [](const QFileInfo& info) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
    };
    return placed(fa) == placed(fb);
}

std::optional<QString> inputThatIsOutput(const QString& output, const QStringList& inputs)
{
    // Standard input as an output name is never compared against the inputs.
    if (output.isEmpty() || output == QLatin1String(kStandardInputName))
        return std::nullopt;
    for (const QString& input : inputs) {
        if (!input.isEmpty() && input != QLatin1String(kStandardInputName) && sameFile(input, output))
            return input;
    }
    return std::nullopt;
}

bool takenExactly(const QByteArray& raw)
{
    // A name whose bytes change when decoded and encoded again cannot be passed through a QString
    // unchanged.
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

QByteArray localFileNameBytes(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // FullyEncoded keeps the percent escapes, so decoding them yields the raw bytes with no
    // character set applied.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QString escapedBytes(const QByteArray& raw)
{
    QString shown;
    // Greedy from each position. For example, with a UTF-8 system encoding the bytes 61 FF 62 give
    // the run "a", then \xff for the byte that never decodes, then "b".
    for (qsizetype i = 0; i < raw.size();) {
        // The longest run from here that decodes exactly, else one byte as \xNN.
        qsizetype end = raw.size();
        while (end > i && !takenExactly(raw.mid(i, end - i)))
            --end;
        if (end == i) {
            shown += QStringLiteral("\\x%1").arg(static_cast<quint8>(raw[i]), 2, 16, QLatin1Char('0'));
            ++i;
        } else {
            shown += escapedForDisplay(QFile::decodeName(raw.mid(i, end - i)));
            i = end;
        }
    }
    return shown;
}

QByteArray jsonWithControlsEscaped(const QByteArray& json)
{
    QByteArray shown;
    shown.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<quint8>(json[i]);
        // DEL, or U+0080..U+009F, which UTF-8 writes as C2 80..C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < json.size() && static_cast<quint8>(json[i + 1]) >= 0x80
                        && static_cast<quint8>(json[i + 1]) <= 0x9F;
        if (byte == 0x7F) {
            shown += "\\u007f";
        } else if (c1) {
            shown += "\\u00" + QByteArray::number(static_cast<quint8>(json[++i]), 16);
        } else {
            shown += json[i];
        }
    }
    return shown;
}

// C0 controls, DEL and the C1 range become two lowercase hex digits; for example, U+001B shows as
// \x1b. Newline, carriage return and tab keep their short forms.
QString escapedForDisplay(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString shownPath(const QString& path)
{
    return escapedForDisplay(QDir::toNativeSeparators(path));
}

} // namespace velx
