#include "tests/support/testenv.h"

#include "platform/platform.h"

#include <QDir>

namespace {
QMutex mutex;
QStringList caught;
QtMessageHandler chained = nullptr;
} // namespace

namespace TestEnv {

QString documentsDir() { return Platform::documentsDir(); }
QString publicDocumentsDir() { return Platform::publicDocumentsDir(); }
QString velmoraDir() { return documentsDir() + QStringLiteral("/Velmora"); }
QString userIniPath() { return velmoraDir() + QStringLiteral("/VelmoraCS.ini"); }
QString publicIniPath() { return publicDocumentsDir() + QStringLiteral("/Velmora/VelmoraCS.ini"); }
QString databasePath() { return velmoraDir() + QStringLiteral("/corvaneLite.db"); }

WarningCatcher::WarningCatcher()
{
    QMutexLocker lock(&mutex);
    caught.clear();
    previous = qInstallMessageHandler(&WarningCatcher::handler);
    chained = previous;
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous);
}

QStringList WarningCatcher::warnings() const
{
    QMutexLocker lock(&mutex);
    return caught;
}

void WarningCatcher::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&mutex);
        caught << message;
    }
    if (chained)
        chained(type, context, message);
}

} // namespace TestEnv
