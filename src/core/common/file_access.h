#pragma once
// How the program reads its inputs and replaces its outputs, whatever the file:
//
// - an input is read once, and only up to a limit that fits its format; a larger one is
//   refused before it is read in full (a device such as /dev/zero never ends);
// - an input that is not a regular file (a FIFO, a device, a directory) is refused, except
//   standard input, named "-";
// - an output is replaced only when it is missing or a regular file: a device node, a FIFO,
//   a socket or a folder of that name stays as it is.
//
// Failures are data (common/failure.h), worded in the interface language by failureText.

#include "common/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velx {

// The largest input of each kind the program takes.
inline constexpr qint64 kSettingsFileReadLimit = 2118; // header, description, area, intro slot
inline constexpr qint64 kCodeSourceReadLimit = 16 * 1024;
inline constexpr qint64 kIniFileReadLimit = 1024 * 1024;
inline constexpr qint64 kJsonReadLimit = 16 * 1024 * 1024;

// The name that stands for standard input.
inline constexpr char kStandardInputName[] = "-";

struct FileRead {
    QByteArray data;
    // NoFileName, CannotOpen, ReadFailed, IsFolder, NotRegularFile or TooLarge (the limit as
    // `first`); None when the file was read.
    Failure failure;
    bool ok() const { return !failure; }
};

// Reads `path` ("-": standard input) once, at most `limit` bytes.
FileRead readBoundedFile(const QString& path, qint64 limit);

// None when `path` may be written (missing, or a regular file); otherwise NoFileName,
// FolderNotReplaced or SpecialNotReplaced, naming the file.
Failure outputRefusal(const QString& path);

// Whether two names lead to the same file: one file reached through symbolic links, hard
// links or other spellings of its path; for a name not yet there, the same cleaned path.
bool sameFile(const QString& a, const QString& b);

// The one check that an output is none of a run's inputs: the input among `inputs` that is
// the same file as `output`, or nothing. Empty names are skipped.
std::optional<QString> inputThatIsOutput(const QString& output, const QStringList& inputs);

// Whether an argument's bytes survive as a name: decoded in the system's encoding and
// encoded again they are the same bytes.
bool takenExactly(const QByteArray& raw);
// The bytes of a local file's name as a URL carries them (percent-encoded, as a drop gives
// them), before any decoding; empty for a URL that is no local file.
QByteArray localFileNameBytes(const QUrl& url);
// Bytes shown as text: what decodes is shown (escaped), each byte that does not as \xNN.
QString escapedBytes(const QByteArray& raw);

// Text from a file made safe to show on one line: control characters become \n, \t, \xNN.
QString escapedForDisplay(const QString& text);
// A file's path as every message shows it: native separators, control characters escaped.
QString shownPath(const QString& path);

// A JSON document (UTF-8) whose DEL and C1 control characters, which JSON may carry raw and a
// terminal would act on, are written as \u00XX escapes: the same document, safe to show.
QByteArray jsonWithControlsEscaped(const QByteArray& json);

} // namespace velx
