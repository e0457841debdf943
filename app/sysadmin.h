#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

class QQmlEngine;

// Administration settings kept in the database (password-change interval,
// responsible person, organisation), and the interface language.
class SysAdmin : public QObject
{
    Q_OBJECT

public:
    explicit SysAdmin(QQmlEngine *engine, QObject *parent = nullptr);
    ~SysAdmin() override;

    // Days stored for an interval code of the settings page, and back.
    static int intervalDays(int code);
    static int intervalCode(int days);

    // Qt's own texts (the file dialogs) in the language, from Qt's translations
    // folder; false when it has none for the language.
    bool loadQtTranslation(const QString &language);

public slots:
    int getPwdInterval();
    bool setPwdInterval(int index);
    QString getMainUser();
    bool setMainUser(QString fio);
    void getCompanyData();
    bool setCompanyData(QString nameOrg, QString addrOrg);
    // Why the last getter could not read the store, in words for the user;
    // empty after a good read (a missing row is a good read).
    QString getReadError();
    // Why the last setter stored nothing; empty after a stored value.
    QString getWriteError();
    // Loads Language_<language>.qm beside the executable and Qt's own texts,
    // and retranslates the interface; without that file the interface shows its
    // Russian source texts. True when the interface now speaks the language.
    bool setTranslation(QString language);

signals:
    void getCompanyDataComplete(QString nameOrg, QString addrOrg);

private:
    bool store(const char *column, const QVariant &value);

    QString readError;
    QString writeError;
    QTranslator translator;
    QTranslator qtTranslator;
    // Our translation is installed: the interface shows other texts than its own.
    bool translated = false;
    QQmlEngine *engine; // not owned
};
