#pragma once
// What went wrong, as data: the core reports a failure by its kind, the file it concerns,
// the system's own reason and the field or numbers it needs; the words for it are chosen
// in the interface language by failureText (ui_language/result_words.h), so that the window
// and velx-cli say the same in every language.
//
// A default Failure (kind None) means that nothing went wrong:
//   if (const Failure failed = writeWholeFile(path, bytes))
//       show(failureText(language, failed));

#include <QString>

namespace velx {

enum class FailureKind {
    None,
    // A file that is read
    NoFileName,     // no file name was given
    CannotOpen,     // file, reason
    ReadFailed,     // file, reason
    IsFolder,       // file: a folder where a file was meant
    NotRegularFile, // file: a device, a pipe or a socket
    TooLarge,       // file, first: the most bytes this kind of file may hold
    // A file that is written
    FolderNotReplaced,  // file: an output name that is a folder
    SpecialNotReplaced, // file: an output name that is a device, pipe or socket
    WriteFailed,        // file, reason
    FolderNotMade,      // file: the folder that could not be made
    PdfNotStarted,      // file: a PDF document that could not be begun
    // velx.ini
    NotText,        // file: holds NUL bytes
    MixedEncodings, // file, first: a line that is not UTF-8, second: a line that is
    // A table of numbers read as text (the code source table)
    NotAByte,      // file, field: the word, first: its line
    TooManyValues, // file, first: the most values, second: the line
    TooFewValues,  // file, first: values found, second: values needed
    // The interface string table's text form
    TableColumns,  // first: the line, second: the columns found
    TableRow,      // first: the line, field: the row number as written
    TableRowTwice, // first: the line, second: the row
    TableEscape,   // first: the line, second: the language
    // The vendor's cable library
    LibraryNotLoaded,  // file: the library, reason
    LibraryIncomplete, // file: the library
    NoLibftdi,         // this build has no libftdi1 support
    // The simulated unit's options
    UnknownOption,      // field: the option
    OptionWithoutValue, // field: the option
    OptionBadValue,     // field: the option, reason: the value given
    // The command line both programs share
    LanguageNeedsNumber, // --language without a number from 0 to 5
    IniNeedsName,        // --ini without a file name
    OptionNeedsValue,    // field: the option without its value
    UnknownArgument,     // field: the argument as given
    UnknownDriver,       // field: the driver named
    CommandLineRefused,  // reason: the command-line parser's own words
    // A backup kept before a write
    BackupDiffers, // file: the backup, first: 0 for settings, 1 for texts
    // A call of the cable's driver that returned a failure status
    DriverCallFailed, // field: the driver call ("FT_SetRTS"), first: the status it returned
    // The simulated unit's own files
    SimulatorStateNotRead,    // file: the state file, reason
    SimulatorStateNotWritten, // file: the state file, reason
    SimulatorLogNotWritten,   // file: the frame log, reason
};

struct Failure {
    FailureKind kind = FailureKind::None;
    QString file;   // the file concerned, as given ("-": standard input)
    QString reason; // the system's own words, or the value that was refused
    QString field;  // the option, word or field concerned
    qint64 first = 0;
    qint64 second = 0;

    explicit operator bool() const { return kind != FailureKind::None; }
    bool operator==(const Failure&) const = default;
};

inline Failure failureOf(FailureKind kind, const QString& file, const QString& reason = {})
{
    Failure failure;
    failure.kind = kind;
    failure.file = file;
    failure.reason = reason;
    return failure;
}

// A driver call that returned `status` (not FT_OK).
inline Failure driverCallFailure(const char* operation, qint64 status)
{
    Failure failure;
    failure.kind = FailureKind::DriverCallFailed;
    failure.field = QString::fromLatin1(operation);
    failure.first = status;
    return failure;
}

} // namespace velx
