#pragma once
// velx.ini: a small INI reader and writer that changes only the line it is asked to change.
// Every other line (other sections, comments, blank lines, key spelling and order, line
// endings, a byte-order mark) is written back exactly as it was read.

#include "common/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velx {

class IniFile {
public:
    // An empty document bound to `path`; nothing is read.
    explicit IniFile(QString path = {});

    // Reads `path` once, up to 1 MiB. A missing file gives an empty document and no failure;
    // an unreadable, oversized or non-regular one, or one holding NUL bytes (NotText), gives
    // an empty document that save() refuses to write, with failure() naming the file. The
    // text is taken as UTF-8 when it is valid UTF-8 and as Windows-1250 otherwise. A file
    // whose lines mix the two (some valid UTF-8 with letters outside ASCII, others not UTF-8)
    // is read line by line, each in its own encoding, and reported as MixedEncodings with the
    // lines' numbers; save() refuses it with the same failure.
    static IniFile load(const QString& path);

    // Builds a document from the bytes of a file (same decoding as load).
    static IniFile fromBytes(const QByteArray& bytes, QString path = {});

    const QString& path() const { return m_path; }
    bool readAsWindows1250() const { return m_readAsWindows1250; }
    // Why the file on disk was not read, or must not be replaced; None when all is well.
    const Failure& failure() const { return m_unwritable; }

    // Sections and keys are matched without regard to case and surrounding blanks, as the
    // platform's own INI calls do; the first match wins. Values are trimmed.
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;

    // Replaces the value of an existing key in place, or adds "key=value" at the end of the
    // section, or adds the section at the end of the file. Line breaks in `text` become
    // blanks, since a value is one line.
    void setValue(const QString& section, const QString& key, const QString& text);

    // The document as written: in the encoding it was read in (UTF-8 for a new file), with a
    // byte-order mark only if the file had one, so that untouched lines keep their bytes.
    QByteArray toBytes() const;

    // Writes through a temporary file that replaces the old one only when complete, creating
    // the folder when needed. The failure when it could not (the old file is then untouched);
    // a file that could not be read as text is never written.
    Failure save() const;

private:
    struct Line {
        QString text;
        QString ending;  // "\r\n", "\n", or empty for a last line without one
    };

    qsizetype findSection(const QString& section) const;
    // Index of the key's line inside the section starting at `sectionLine`, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString& key) const;

    QString m_path;
    QList<Line> m_lines;
    QString m_newline;
    bool m_hasByteOrderMark = false;
    bool m_readAsWindows1250 = false;
    Failure m_unwritable; // why the file on disk must not be replaced, when it must not
};

// Where velx.ini lives: the override when one is set, otherwise the folder of the program
// when the program may write there, otherwise the user's configuration folder + "velx".
QString iniFilePath();
// Pass an empty path to remove the override (used by tests and by command-line options).
void setIniFilePathOverride(const QString& path);
// The decision itself: `programFolder`/velx.ini when files can be created in that folder and
// it is not one the package manager owns (/usr/..., /opt/...), else `userConfigFolder`/velx.ini.
QString chooseIniFilePath(const QString& programFolder, const QString& userConfigFolder);

inline constexpr char kIniFileName[] = "velx.ini";

} // namespace velx
