#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Passwords of the local accounts, kept as salted PBKDF2-SHA256 hashes in
// S_CORVANE_CREDENTIALS under the upper-cased login. A password is never
// stored, logged or returned.
namespace Credentials {

// Chosen so one check costs about a tenth of a second: guessing is slow,
// logging in is not.
inline constexpr int iterations = 100000;
inline constexpr int saltSize = 16;
inline constexpr int hashSize = 32;

struct Secret {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

// A new random salt and the hash of password with it. Costly: make it before
// opening a transaction.
Secret make(const QString &password);
QByteArray derive(const QString &password, const QByteArray &salt, int iterations);

enum class Check { Failed, NoLogin, Wrong, Right };
// Looks the login up (in any letter case) and compares the password's hash;
// Failed when it cannot be looked up, and error (when given) says why.
Check verify(QSqlDatabase db, const QString &login, const QString &password, QString *error = nullptr);

// 1 when the login has a password, 0 when not, -1 when the table cannot be read.
int exists(QSqlDatabase db, const QString &login);
bool insert(QSqlDatabase db, const QString &login, const Secret &secret);
// False when the login has no password to replace.
bool replace(QSqlDatabase db, const QString &login, const Secret &secret);
bool remove(QSqlDatabase db, const QString &login);

} // namespace Credentials
