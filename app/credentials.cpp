/*
 * Keeps local account passwords as salted hashes in S_CORVANE_CREDENTIALS. make draws a random
 * salt and derives the hash, and insert or replace then stores the salt, hash and round count.
 * verify reads that row back, derives again from the stored salt and rounds, and compares the two
 * hashes. Every statement looks the row up by the upper-cased login.
 */
#include "app/credentials.h"

#include "app/storeerror.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Upper-casing makes the lookup ignore letter case. "admin" and "Admin" both become "ADMIN" and
// reach one row, so a second insert for either fails on the CRED_LOGIN primary key.
QString key(const QString &login)
{
    return login.toUpper();
}

// Takes the same time wherever the first difference lies.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Each differing byte sets bits in diff and nothing clears them, so diff stays zero only when
    // every byte matches.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

void bindSecret(QSqlQuery &q, const QString &login, const Credentials::Secret &secret)
{
    q.bindValue(QStringLiteral(":login"), key(login));
    q.bindValue(QStringLiteral(":salt"), secret.salt);
    q.bindValue(QStringLiteral(":hash"), secret.hash);
    q.bindValue(QStringLiteral(":rounds"), secret.iterations);
}

// A row with a count outside this range is damaged, not a reason to hang.
constexpr int maxIterations = 10000000;

} // namespace

namespace Credentials {

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, hashSize);
}

Secret make(const QString &password)
{
    Secret secret;
    // Four-byte words are used so that saltSize / 4 of them give exactly saltSize bytes: 16 / 4 =
    // 4 words, which is 16 bytes.
    quint32 words[saltSize / 4];
    QRandomGenerator::system()->fillRange(words);
    secret.salt = QByteArray(reinterpret_cast<const char *>(words), saltSize);
    secret.iterations = iterations;
    secret.hash = derive(password, secret.salt, secret.iterations);
    return secret;
}

Check verify(QSqlDatabase db, const QString &login, const QString &password, QString *error)
{
    QSqlQuery q(db);
    if (!db.isOpen()) {
        if (error)
            *error = StoreError::of(q);
        return Check::Failed;
    }
    q.prepare(QStringLiteral("SELECT CRED_SALT, CRED_HASH, CRED_ITERATIONS FROM S_CORVANE_CREDENTIALS"
                             " WHERE CRED_LOGIN = :login"));
    q.bindValue(QStringLiteral(":login"), key(login));
    if (!q.exec()) {
        if (error)
            *error = StoreError::of(q);
        return Check::Failed;
    }
    // No row and no error means the login is unknown. No row together with an error is a failed
    // read, not a missing login.
    if (!q.next()) {
        if (!q.lastError().isValid())
            return Check::NoLogin;
        if (error)
            *error = StoreError::of(q);
        return Check::Failed;
    }
    const QByteArray salt = q.value(0).toByteArray();
    const QByteArray hash = q.value(1).toByteArray();
    const int rounds = q.value(2).toInt();
    // A damaged row reads as a wrong password rather than a failed lookup, and it never costs a
    // derivation. Damaged means rounds of 0 or above ten million, or a hash that is not 32 bytes
    // long.
    if (rounds < 1 || rounds > maxIterations || hash.size() != hashSize)
        return Check::Wrong;
    return sameBytes(derive(password, salt, rounds), hash) ? Check::Right : Check::Wrong;
}

int exists(QSqlDatabase db, const QString &login)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM S_CORVANE_CREDENTIALS WHERE CRED_LOGIN = :login"));
    q.bindValue(QStringLiteral(":login"), key(login));
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt() > 0 ? 1 : 0;
}

bool insert(QSqlDatabase db, const QString &login, const Secret &secret)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO S_CORVANE_CREDENTIALS (CRED_LOGIN, CRED_SALT, CRED_HASH, CRED_ITERATIONS)"
                             " VALUES (:login, :salt, :hash, :rounds)"));
    bindSecret(q, login, secret);
    return q.exec();
}

bool replace(QSqlDatabase db, const QString &login, const Secret &secret)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE S_CORVANE_CREDENTIALS SET CRED_SALT = :salt, CRED_HASH = :hash,"
                             " CRED_ITERATIONS = :rounds WHERE CRED_LOGIN = :login"));
    bindSecret(q, login, secret);
    // An UPDATE that matches no row still succeeds, so only the affected-row count tells a missing
    // login apart.
    return q.exec() && q.numRowsAffected() > 0;
}

bool remove(QSqlDatabase db, const QString &login)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM S_CORVANE_CREDENTIALS WHERE CRED_LOGIN = :login"));
    q.bindValue(QStringLiteral(":login"), key(login));
    return q.exec();
}

} // namespace Credentials
