// The administrator login: which flags each password sets, and the salted hashes behind it.

#include "session/admin_login.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velx;

namespace {

// Few rounds so that the tests stay quick; the shipped hashes use the real count.
constexpr int kQuickRounds = 10000;

TEST(AdminLogin, ShippedPasswordsGiveTheFlagsOfTheLoginTable)
{
    const AdminPasswordHashes shipped = shippedAdminPasswordHashes();
    const struct { const char* typed; LoginOutcome outcome; bool service; bool highlight; } cases[] = {
        {"t842", LoginOutcome::Service, true, false},
        {"Mapa71", LoginOutcome::Logout, false, false},
        {"9463", LoginOutcome::Logout, false, false},
        {"elun6", LoginOutcome::Highlight, false, true},
        {"T842", LoginOutcome::Wrong, false, false},   // case counts
        {"t8420", LoginOutcome::Wrong, false, false},  // the whole field counts
        {"", LoginOutcome::Wrong, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const LoginOutcome outcome = checkAdminPassword(QString::fromUtf8(c.typed), shipped);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(loginFlagsFor(outcome).serviceMode, c.service);
        EXPECT_EQ(loginFlagsFor(outcome).installerHighlight, c.highlight);
    }
    EXPECT_TRUE(isServicePassword(QStringLiteral("t842"), shipped));
    EXPECT_FALSE(isServicePassword(QStringLiteral("elun6"), shipped));
}

TEST(AdminLogin, HashesAreSaltedAndCheckedAgainstTheirOwnSaltAndRounds)
{
    const QString first = hashPassword(QStringLiteral("Zażółć 1"), kQuickRounds);
    const QString second = hashPassword(QStringLiteral("Zażółć 1"), kQuickRounds);
    EXPECT_NE(first, second); // a random salt per hash
    EXPECT_TRUE(first.startsWith(QStringLiteral("pbkdf2-sha256$10000$")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("Zażółć 1"), first));
    EXPECT_TRUE(passwordMatches(QStringLiteral("Zażółć 1"), second));
    EXPECT_FALSE(passwordMatches(QStringLiteral("Zazolc 1"), first));

    // The key of this case as Python's hashlib.pbkdf2_hmac("sha256", ...) derives it.
    EXPECT_EQ(hashPasswordWithSalt(QStringLiteral("password"), QByteArray("saltsalt"), 10000),
              QStringLiteral("pbkdf2-sha256$10000$c2FsdHNhbHQ=$") + QStringLiteral("8AsC4H/147lFlEEMCnL1JMziEIWaSGvXLB7jM4MIJaM="));
}

TEST(AdminLogin, MalformedHashesNeverMatch)
{
    const QString good = hashPasswordWithSalt(QStringLiteral("x"), QByteArray("12345678"), kQuickRounds);
    ASSERT_TRUE(passwordMatches(QStringLiteral("x"), good));
    QString shortKey = good;
    shortKey.chop(8);
    const QString cases[] = {
        QString(),
        QStringLiteral("x"),                                   // a password in clear
        QString(good).replace(QStringLiteral("sha256"), QStringLiteral("sha1")),
        QString(good).replace(QStringLiteral("$10000$"), QStringLiteral("$9999$")),   // too few rounds
        QString(good).replace(QStringLiteral("$10000$"), QStringLiteral("$99999999$")), // a login that hangs
        QString(good).replace(QStringLiteral("$10000$"), QStringLiteral("$600001$")),   // more than a second
        shortKey,
        good + QStringLiteral("$"),
    };
    for (const QString& stored : cases) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_FALSE(isPasswordHash(stored));
        EXPECT_FALSE(passwordMatches(QStringLiteral("x"), stored));
    }
    // The most rounds a hash may ask for.
    EXPECT_TRUE(isPasswordHash(QString(good).replace(QStringLiteral("$10000$"), QStringLiteral("$600000$"))));
}

TEST(AdminLogin, TheIniReplacesHashesKeyByKeyAndIgnoresValuesThatAreNoHash)
{
    const QString companyHash = hashPassword(QStringLiteral("firma-2027"), kQuickRounds);
    const IniFile ini = IniFile::fromBytes(
        QStringLiteral("[Admin]\r\nServiceHash=%1\r\nHighlightHash=elun6\r\n").arg(companyHash).toUtf8());
    QStringList ignored;
    const AdminPasswordHashes hashes = readAdminPasswordHashes(ini, &ignored);

    EXPECT_EQ(checkAdminPassword(QStringLiteral("firma-2027"), hashes), LoginOutcome::Service);
    EXPECT_EQ(checkAdminPassword(QStringLiteral("t842"), hashes), LoginOutcome::Wrong);
    // A password written in clear is not taken as a hash: the shipped one stays.
    EXPECT_EQ(ignored, QStringList{QStringLiteral("HighlightHash")});
    EXPECT_EQ(checkAdminPassword(QStringLiteral("elun6"), hashes), LoginOutcome::Highlight);
    EXPECT_EQ(checkAdminPassword(QStringLiteral("Mapa71"), hashes), LoginOutcome::Logout);
}

} // namespace
