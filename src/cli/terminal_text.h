#pragma once
// Text typed on a terminal (a password) arrives as bytes in the terminal's codeset, which the
// locale names: "hasło" is 5 bytes on a Latin-2 terminal and 6 on a UTF-8 one. Both must be
// the same password, so the bytes are converted from that codeset before they are compared.

#include <QString>

#include <QList>

#include <optional>
#include <string>

namespace velx::cli {

struct CliContext;

// The codeset of the user's locale (LC_CTYPE from the environment), as the C library names
// it ("UTF-8", "ISO-8859-2", ...). The C and POSIX locales, which say nothing of the terminal,
// give "UTF-8".
QByteArray terminalCodeset();

// `bytes` converted from `codeset` to text; nothing when they are not valid in that codeset
// (or the codeset is unknown to the system).
std::optional<QString> decodeTerminalText(const std::string& bytes, const QByteArray& codeset);

// A line read from standard input, converted from the terminal's codeset; when it cannot be,
// nothing, and the message that says so is printed.
std::optional<QString> typedText(const CliContext& context, const std::string& line);

// A password given on the command line is typed too: it is taken in the terminal's codeset
// and never shown, not even in a message that refuses it.

// Whether a command's option carries a password ("--password", "--service-password").
bool isPasswordOption(QStringView name);

// A password among a command's arguments: where it is, under which option, and its bytes.
struct PasswordArgument {
    qsizetype index = 0; // into the arguments given
    QByteArray option;   // "--service-password"
    QByteArray bytes;    // the value as it was given
    bool joined = false; // given as "--option=value" in one argument
};

// The passwords among a command's own arguments (after the command word, as the program got
// them): the value after "--password" or "--service-password", or after its "=".
QList<PasswordArgument> passwordArguments(const QList<QByteArray>& arguments);

} // namespace velx::cli
