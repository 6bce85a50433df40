/*
 * Checks typed administrator passwords against salted PBKDF2-SHA256 hash lines and makes such
 * lines. A stored line is first split and checked by parseHash; the key is then derived again from
 * the typed text through OpenSSL's libcrypto and compared in constant time. libcrypto is looked up
 * once per process and the result is shared by every later call. Shipped hashes give the start
 * values for each role, and the [Admin] INI keys can replace them one role at a time.
 */
#include "session/admin_login.h"

#include <QLibrary>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <mutex>

namespace velx {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A company's own hash may use more rounds than ours, but no more than a login can derive in
// about a second here: the check runs once per role, and a hash asking for more is malformed.
constexpr int kMinIterations = 10000;
constexpr int kMaxIterations = 600000;

// The fields are filled only after a line has passed every check in parseHash.
struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// A valid line has exactly four '$'-separated parts: the scheme, a round count from 10000 to
// 600000, a salt of at least 8 bytes, and a key of exactly 32 bytes. Strict Base64 decoding turns
// any bad character into a rejection, and so does a count such as 5000. On failure *parsed is left
// untouched.
bool parseHash(const QString& stored, ParsedHash* parsed)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kScheme))
        return false;
    bool isNumber = false;
    const int iterations = parts.at(1).toInt(&isNumber);
    if (!isNumber || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    const auto strict = QByteArray::AbortOnBase64DecodingErrors;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), strict);
    const auto key = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), strict);
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != kKeyBytes)
        return false;
    parsed->iterations = iterations;
    parsed->salt = salt.decoded;
    parsed->key = key.decoded;
    return true;
}

// PBKDF2 comes from OpenSSL's libcrypto, loaded the first time a password is checked or
// hashed: the programs start without it, and most runs never need it.
struct Pbkdf2Library {
    decltype(&PKCS5_PBKDF2_HMAC) derive = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

const Pbkdf2Library& pbkdf2Library()
{
    // Both function pointers are null until the lookup succeeds. A partial result is reset, so a
    // later caller sees either both pointers or neither.
    static Pbkdf2Library library;
    static std::once_flag loaded;
    // The lookup runs once per process. When neither candidate provides both functions, the
    // pointers stay null for the rest of the run and are not looked up again.
    std::call_once(loaded, [] {
        // A QLibrary going out of scope leaves its library loaded: the functions stay valid.
        for (const int version : {3, -1}) {
            // The versioned library name is tried before the unversioned one.
            QLibrary candidate(QStringLiteral("crypto"), version);
            library.derive = reinterpret_cast<decltype(&PKCS5_PBKDF2_HMAC)>(candidate.resolve("PKCS5_PBKDF2_HMAC"));
            library.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(candidate.resolve("EVP_sha256"));
            if (library.derive && library.sha256)
                return;
            library = {};
        }
    });
    return library;
}

// The derived key, or nothing when libcrypto is not there.
QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    const Pbkdf2Library& library = pbkdf2Library();
    if (!library.derive)
        return {};
    const QByteArray bytes = password.toUtf8();
    // PKCS5_PBKDF2_HMAC returns 1 on success. Any other result gives an empty array, and that
    // array can never equal a 32-byte stored key.
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    const int done = library.derive(bytes.constData(), static_cast<int>(bytes.size()),
                                    reinterpret_cast<const unsigned char*>(salt.constData()),
                                    static_cast<int>(salt.size()), iterations, library.sha256(), kKeyBytes,
                                    reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

// Only a difference in length returns early. For equal lengths, every byte pair is XORed and the
// results are ORed together, so the loop always runs to the end and its time does not depend on
// where the first difference is.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

// The program's own passwords, shipped as hashes only (made with `velx-cli hash-password`).
const char* const kShippedHashes[kAdminRoleCount] = {
    "pbkdf2-sha256$120000$zm3sRmMQsnHp2imTKYRMhQ==$Aj/b5WM4LgwyUfySgiEDQIruw4QW/Of+Vj1hMP7gH9Q=",
    "pbkdf2-sha256$120000$6EBlTHOavl3x+sXlg4u7QQ==$+SXtiBEoe7tYdoUuaPphJx5ZjokfizUqQI2VMGtce6Q=",
    "pbkdf2-sha256$120000$H786CJW+kiU+sEDDxAml7A==$7pDErqG1SoYozG6Y+Ric27zk+ikS6/LfQh6vpAMxHmM=",
    "pbkdf2-sha256$120000$HpMzrXPIxMtHyw5yXKCIMA==$59BaLjwQtLxny2UhIGmK25JyCJ7K6axsSg1Sgt+oseY=",
};

} // namespace

LoginFlags loginFlagsFor(LoginOutcome outcome)
{
    LoginFlags flags;
    flags.serviceMode = outcome == LoginOutcome::Service;
    flags.installerHighlight = outcome == LoginOutcome::Highlight;
    return flags;
}

QString adminHashKey(AdminRole role)
{
    switch (role) {
    case AdminRole::Service: return QStringLiteral("ServiceHash");
    case AdminRole::Logout1: return QStringLiteral("LogoutHash1");
    case AdminRole::Logout2: return QStringLiteral("LogoutHash2");
    case AdminRole::Highlight: return QStringLiteral("HighlightHash");
    }
    // Reached only for a value outside the four listed roles, and gives an empty key.
    return {};
}

bool adminRoleFromName(const QString& name, AdminRole* role)
{
    static const char* const names[kAdminRoleCount] = {"service", "logout1", "logout2", "highlight"};
    for (int i = 0; i < kAdminRoleCount; ++i) {
        // The match ignores case, so "SERVICE" selects the service role. When no name matches,
        // *role is left as it was.
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            *role = AdminRole(i);
            return true;
        }
    }
    return false;
}

AdminPasswordHashes shippedAdminPasswordHashes()
{
    AdminPasswordHashes hashes;
    for (int i = 0; i < kAdminRoleCount; ++i)
        hashes.hash[i] = QString::fromLatin1(kShippedHashes[i]);
    return hashes;
}

AdminPasswordHashes readAdminPasswordHashes(const IniFile& ini, QStringList* ignoredKeys)
{
    AdminPasswordHashes hashes = shippedAdminPasswordHashes();
    const QString section = QString::fromLatin1(kAdminSection);
    for (int i = 0; i < kAdminRoleCount; ++i) {
        const QString key = adminHashKey(AdminRole(i));
        // An absent key keeps the shipped hash without a report. A key that is present but empty
        // or malformed keeps the shipped hash and is reported.
        if (!ini.contains(section, key))
            continue;
        const QString value = ini.value(section, key);
        if (isPasswordHash(value))
            hashes.hash[i] = value;
        else if (ignoredKeys)
            ignoredKeys->append(key);
    }
    return hashes;
}

LoginOutcome checkAdminPassword(const QString& typed, const AdminPasswordHashes& hashes)
{
    // The roles are tried in a fixed order and the first match wins. If two roles share a
    // password, the earlier role is chosen. A wrong password costs four key derivations.
    if (passwordMatches(typed, hashes.of(AdminRole::Service)))
        return LoginOutcome::Service;
    if (passwordMatches(typed, hashes.of(AdminRole::Logout1))
        || passwordMatches(typed, hashes.of(AdminRole::Logout2)))
        return LoginOutcome::Logout;
    if (passwordMatches(typed, hashes.of(AdminRole::Highlight)))
        return LoginOutcome::Highlight;
    return LoginOutcome::Wrong;
}

bool isServicePassword(const QString& typed, const AdminPasswordHashes& hashes)
{
    return passwordMatches(typed, hashes.of(AdminRole::Service));
}

QString hashPasswordWithSalt(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray key = deriveKey(password, salt, iterations);
    // An empty result means libcrypto was not found or the derivation failed.
    if (key.isEmpty())
        return {};
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(key.toBase64()));
}

QString hashPassword(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words taken from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return hashPasswordWithSalt(password, salt, iterations);
}

bool isPasswordHash(const QString& stored)
{
    ParsedHash parsed;
    return parseHash(stored, &parsed);
}

bool passwordMatches(const QString& password, const QString& stored)
{
    ParsedHash parsed;
    if (!parseHash(stored, &parsed))
        return false;
    // When libcrypto is missing, deriveKey returns an empty array. Because the sizes differ,
    // equalInConstantTime then reports no match.
    return equalInConstantTime(deriveKey(password, parsed.salt, parsed.iterations), parsed.key);
}

} // namespace velx
