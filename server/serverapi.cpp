#include "server/serverapi.h"

ServerApi::ServerApi(QString host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}
