#pragma once
// Text typed on a terminal (a password) arrives as bytes in the terminal's codeset, which the
// locale names: "hasło" is 5 bytes on a Latin-2 terminal and 6 on a UTF-8 one. Both must be
// the same password, so the bytes are converted from that codeset before they are compared.

#include <QString>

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

} // namespace velx::cli
