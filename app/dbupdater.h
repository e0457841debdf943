#pragma once

#include <QObject>
#include <QString>

// Brings the store tables of the database file up to the program's schema.
class DbUpdater : public QObject
{
    Q_OBJECT

public:
    explicit DbUpdater(QObject *parent = nullptr);

    int targetVersion() const { return m_targetVersion; }

public slots:
    // Adds the tables and columns the file lacks, keeping its rows, and records
    // the schema version; updateSuccessfull only when that changed the file.
    void check();

signals:
    void updateSuccessfull();
    void updateError(QString str);

private:
    int m_targetVersion;
};
