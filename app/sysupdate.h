#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QSaveFile;

// Offers the program versions of a version list and starts the chosen
// installer, downloaded into the update folder or lying in a network folder.
class SysUpdate : public QObject
{
    Q_OBJECT

public:
    static SysUpdate *instance();

    // What ends the program once an installer has started; tests record it.
    using QuitAction = std::function<void()>;
    static void setQuitAction(QuitAction action);

    // Whether entry names the running version itself (not a longer version
    // that merely begins with it); an empty running version matches all.
    static bool namesVersion(const QString &entry, const QString &realVersion);

    // The installer file in the update folder, opened for writing; null when
    // no installer is chosen or the file cannot be created.
    std::unique_ptr<QSaveFile> openInstallerFile() const;
    // Gives a complete installer its name; an empty one is refused.
    static bool finishInstallerFile(QSaveFile &file);

    QStringList versionList() const { return versions; }
    QString installerName() const { return installer; }

public slots:
    QString createDirUpdate();
    void updateVersionList(QByteArray ba);
    void getVersionList(QString realVersion);
    void setVersion(QString ver);
    bool createFile(QByteArray ba);
    void stratUpdate();
    void getLocalVersionList(QString path, QString realVersion);
    void stratLocalUpdate(QString path, QString ver);

signals:
    void getVersionListComplete(QVector<int> vId, QVector<QString> vVersion);
    // The installer could not be started; the program keeps running.
    void updateStartFailed(QString program);

private:
    explicit SysUpdate(QObject *parent = nullptr);
    QString updateDir() const;
    void startInstaller(const QString &program);

    QStringList versions;
    QString installer;
};
