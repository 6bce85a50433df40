#pragma once
// The administrator login: which flags a typed password sets, and the salted password
// hashes it is checked against.
//
// The program keeps no password in clear. velx.ini may replace the shipped hashes:
//   [Admin] ServiceHash=...    service mode (texts tab, USB test page, no installer gate)
//           LogoutHash1=...    service mode off, no message
//           LogoutHash2=...    service mode off, no message
//           HighlightHash=...  the installer-password field turns green
// A hash line is what `velx-cli hash-password` prints: pbkdf2-sha256$ITERATIONS$SALT$KEY
// (salt and key in Base64; 10 000 to 600 000 rounds).

#include "common/ini_file.h"

#include <QString>

namespace velx {

enum class LoginOutcome {
    Service,   // service mode on, highlight off
    Logout,    // service mode off, highlight off, no message
    Highlight, // service mode off, highlight on
    Wrong,     // service mode off, highlight off, "Wrong password!"
};

struct LoginFlags {
    bool serviceMode = false;
    bool installerHighlight = false;
};

LoginFlags loginFlagsFor(LoginOutcome outcome);

// The four roles in the order a typed password is compared with them.
enum class AdminRole { Service, Logout1, Logout2, Highlight };
inline constexpr int kAdminRoleCount = 4;

struct AdminPasswordHashes {
    QString hash[kAdminRoleCount];
    const QString& of(AdminRole role) const { return hash[int(role)]; }
};

inline constexpr char kAdminSection[] = "Admin";
// The INI key of a role ("ServiceHash", "LogoutHash1", "LogoutHash2", "HighlightHash").
QString adminHashKey(AdminRole role);
// The role named on the command line: "service", "logout1", "logout2" or "highlight".
bool adminRoleFromName(const QString& name, AdminRole* role);

// The shipped hashes, replaced key by key by velx.ini. A value in the INI that is not a
// hash of the form above is ignored for that key (the shipped hash stays), and its key is
// added to *ignoredKeys so that the caller can say so.
AdminPasswordHashes shippedAdminPasswordHashes();
AdminPasswordHashes readAdminPasswordHashes(const IniFile& ini, QStringList* ignoredKeys = nullptr);

// Compares the whole typed text, case-sensitively, with the roles in order.
LoginOutcome checkAdminPassword(const QString& typed, const AdminPasswordHashes& hashes);
// Only the service role: the check that text transfers from the command line make.
bool isServicePassword(const QString& typed, const AdminPasswordHashes& hashes);

// Password hashing: PBKDF2-SHA256 with a random 16-byte salt, by OpenSSL's libcrypto, which
// is loaded at the first use. Without it a hash is empty and no password matches.
inline constexpr int kPasswordHashIterations = 120000;
QString hashPassword(const QString& password, int iterations = kPasswordHashIterations);
// The same with a given salt (tests, and nothing else).
QString hashPasswordWithSalt(const QString& password, const QByteArray& salt, int iterations);
// True when `stored` is a well-formed hash line.
bool isPasswordHash(const QString& stored);
// Derives the key again and compares it in constant time. A malformed `stored` never matches.
bool passwordMatches(const QString& password, const QString& stored);

} // namespace velx
