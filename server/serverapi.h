#pragma once

#include <QObject>
#include <QString>

// Client of the transport server (REST with JSON) and of the update server (FTP).
class ServerApi : public QObject
{
    Q_OBJECT

public:
    explicit ServerApi(QString host, QObject *parent = nullptr);

    QString host() const { return m_host; }

private:
    QString m_host;
};
