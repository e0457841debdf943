#pragma once

#include <QObject>
#include <QVariantList>

#include <memory>

class QLockFile;
class ReadOnlyFile;
class UnreadableStore;

// The store as the settings pages' tests need it: a few accounts and sensors
// in the SQLite file, a way to log one in, and plain statements to read back
// or break what the pages write.
class SettingsFixture : public QObject
{
    Q_OBJECT

public:
    explicit SettingsFixture(QObject *parent = nullptr);
    ~SettingsFixture() override;

    // Puts the warning check in front of the test logger, which replaces the
    // runner's handler while a test case runs: call it in init(), and
    // unwatchWarnings() at the end of cleanup().
    Q_INVOKABLE void watchWarnings();
    Q_INVOKABLE void unwatchWarnings();
    // Empties the store tables and fills them with the fixture's users and sensors; false on a failure.
    Q_INVOKABLE bool fill();
    // Empties the store tables and puts back the sample data the other screens' tests share; false on a failure.
    Q_INVOKABLE bool restoreStoreData();
    // Makes the account with this login the current user; false when there is none.
    Q_INVOKABLE bool logIn(const QString &login);
    // Back to the current user that the program starts with.
    Q_INVOKABLE void restoreDefaultUser();
    // Runs one statement of the test's own; false when it failed.
    Q_INVOKABLE bool exec(const QString &statement);
    // The rows of a query, each a list of its column values.
    Q_INVOKABLE QVariantList rows(const QString &statement);
    // The event log's texts, oldest first.
    Q_INVOKABLE QStringList logTexts();

    // Makes the machine-wide settings file read-only for the program (locked
    // true) or writable again; false when this process cannot do that.
    Q_INVOKABLE bool lockPublicSettings(bool locked);
    // The same for the user's own settings file.
    Q_INVOKABLE bool lockUserSettings(bool locked);
    // The path of the machine-wide (publicFile true) or the user's settings file.
    Q_INVOKABLE QString settingsFile(bool publicFile) const;

    // Another copy of the program holds the database (held true) and the
    // program opens it again, as at a start; false gives it back.
    Q_INVOKABLE bool holdDatabaseElsewhere(bool held);

    // Every statement on the database file fails while the connection stays
    // open (unreadable true), or the file reads again; false when this process
    // cannot do that.
    Q_INVOKABLE bool makeStoreUnreadable(bool unreadable);

    // The English translation beside the program (offered true), as an installed
    // program has it, or not there (false, as the tests run otherwise).
    Q_INVOKABLE bool offerEnglish(bool offered);

private:
    bool clearStore();
    std::unique_ptr<ReadOnlyFile> readOnly;
    std::unique_ptr<QLockFile> otherCopy;
    std::unique_ptr<UnreadableStore> unreadableStore;
};
