#include "cli/terminal_text.h"

#include "cli/cli_context.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cerrno>
#include <clocale>

#if !defined(_WIN32)
#include <iconv.h>
#include <langinfo.h>
#endif

namespace velx::cli {

namespace {

constexpr int kInvalidInCodesetRow = 1080;

bool sameCodesetName(const QByteArray& a, const char* b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray terminalCodeset()
{
#if defined(_WIN32)
    return QByteArrayLiteral("UTF-8");
#else
    std::setlocale(LC_CTYPE, "");
    const QByteArray codeset(nl_langinfo(CODESET));
    // The C locale's codeset is plain ASCII, of which UTF-8 is a superset.
    if (codeset.isEmpty() || sameCodesetName(codeset, "ANSI_X3.4-1968") || sameCodesetName(codeset, "ASCII"))
        return QByteArrayLiteral("UTF-8");
    return codeset;
#endif
}

std::optional<QString> decodeTerminalText(const std::string& bytes, const QByteArray& codeset)
{
#if defined(_WIN32)
    Q_UNUSED(codeset);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
#else
    const iconv_t converter = iconv_open("UTF-8", codeset.constData());
    if (converter == iconv_t(-1))
        return std::nullopt;
    // No codeset takes more than 4 bytes of UTF-8 for one of its bytes.
    std::string input = bytes;
    QByteArray output(qsizetype(input.size()) * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = std::size_t(output.size());
    // An invalid byte (EILSEQ) or a sequence cut off at the end (EINVAL) refuses the whole text:
    // a password is never guessed at.
    const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1) && inLeft == 0
                       && iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    if (!whole)
        return std::nullopt;
    output.truncate(out - output.data());
    return QString::fromUtf8(output);
#endif
}

std::optional<QString> typedText(const CliContext& context, const std::string& line)
{
    const QByteArray codeset = terminalCodeset();
    std::optional<QString> text = decodeTerminalText(line, codeset);
    if (!text)
        context.error(context.text(kInvalidInCodesetRow).arg(QString::fromLatin1(codeset)));
    return text;
}

bool isPasswordOption(QStringView name)
{
    return name == QLatin1String("--password") || name == QLatin1String("--service-password");
}

QList<PasswordArgument> passwordArguments(const QList<QByteArray>& arguments)
{
    QList<PasswordArgument> found;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        const qsizetype equals = argument.indexOf('=');
        const QByteArray name = equals < 0 ? argument : argument.left(equals);
        if (!isPasswordOption(QString::fromLatin1(name)))
            continue;
        if (equals >= 0) {
            found.append({i, name, argument.mid(equals + 1), true});
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value, even when it looks like an option: rather one
            // argument too many kept secret than a password shown.
            found.append({i + 1, name, arguments[i + 1]});
        }
    }
    return found;
}

} // namespace velx::cli
