// Passwords typed on terminals of different encodings: the same letters are the same text.

#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace {

using velx::cli::decodeTerminalText;

// The text every case must decode to, written as explicit UTF-8 bytes.
const QString kHaslo = QString::fromUtf8("has\xc5\x82o");

TEST(TerminalText, TheSameWordFromEveryCodesetIsTheSameText)
{
    struct Case {
        const char* codeset;
        std::string bytes;
    };
    // The single-byte codesets spell the non-ASCII letter with one byte where UTF-8 needs two, yet
    // all must give the same text. The last row shows that a lowercase codeset name without the
    // hyphen is matched too.
    const Case cases[] = {
        {"UTF-8", "has\xc5\x82o"},
        {"ISO-8859-2", "has\xb3o"},
        {"CP1250", "has\xb3o"},
        {"utf8", "has\xc5\x82o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeset);
        const auto text = decodeTerminalText(c.bytes, QByteArray(c.codeset));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, kHaslo);
    }
    // Empty input is not refused: the comparison with QString() passes only when the optional
    // holds a value, so empty bytes decode to an engaged empty string.
    EXPECT_EQ(decodeTerminalText("", "UTF-8"), QString());
}

TEST(TerminalText, BytesInvalidInTheCodesetAreRefused)
{
    struct Case {
        const char* codeset;
        std::string bytes;
    };
    // A refusal is an empty optional, both for bytes the codeset forbids and for an unknown
    // codeset name, even when the bytes are plain ASCII.
    const Case cases[] = {
        {"UTF-8", "has\xb3o"},          // a Latin-2 letter on a UTF-8 terminal
        {"UTF-8", "has\xc5"},           // cut off inside a letter
        {"UTF-8", "\xc0\xaf"},          // an overlong form
        {"ASCII", "has\xb3o"},
        {"NO-SUCH-CODESET", "haslo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_FALSE(decodeTerminalText(c.bytes, QByteArray(c.codeset)).has_value());
    }
}

// Which of a command's arguments are passwords: the value after the option or after its "=".
TEST(TerminalText, PasswordsAmongACommandsArgumentsAreFound)
{
    using velx::cli::passwordArguments;
    struct Case {
        const char* line;
        QList<QByteArray> arguments;
        QList<qsizetype> indexes;
    };
    // An index points at the argument holding the secret: the value's own position when it is
    // separate, and the option's position when it is joined. A value that looks like an option is
    // still taken, and "--service-password" then also counts as an option, giving 1 and 2.
    // Prefixes such as --passwords or --password-file do not match.
    const Case cases[] = {
        {"separate", {"out.vej", "--service-password", "p"}, {2}},
        {"joined", {"--password=p=q", "in.vel"}, {0}},
        {"missing value", {"in.vel", "--password"}, {}},
        {"a value that looks like an option is kept secret too", {"--password", "--service-password", "p"}, {1, 2}},
        {"other options", {"--passwords", "x", "--range", "1-2", "--password-file=y"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QList<qsizetype> indexes;
        for (const auto& found : passwordArguments(c.arguments))
            indexes << found.index;
        EXPECT_EQ(indexes, c.indexes);
    }
    // Only the first '=' splits a joined argument, so the bytes keep the later one.
    const auto joined = passwordArguments({"--password=p=q"});
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined.first().option, QByteArray("--password"));
    EXPECT_EQ(joined.first().bytes, QByteArray("p=q"));
    EXPECT_TRUE(joined.first().joined);
}

} // namespace
